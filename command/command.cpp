// The command interpreter.
#include "command/command.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "command/command_line.h"
#include "cp866/cp866.h"
#include "pc/dos/console.h"
#include "pc/dos/dos.h"
#include "pc/dos/exec.h"
#include "pc/dos/line_input.h"
#include "pc/machine/machine.h"

namespace pc::command {
namespace {

using namespace pc::dos;

// What the functions share about the line being run: EXIT sets exit_requested for the prompt loop
// to see, and RunLine sets redirect_fd for RunProgram to pass on.
struct InterpreterState {
  bool exit_requested = false;
  int redirect_fd = -1;  // output of the line being run, -1 for the console
};

InterpreterState& State() {
  static InterpreterState state;
  return state;
}

void Say(std::string_view text) { ConsoleWriteLine(text); }

// Returns the exit code of a failed built-in command, so that a command can report and leave in
// one statement.
int Fail(std::string_view message) {
  Say(message);
  return 1;
}

// Pads on the right and never cuts: a text already as wide as the column or wider comes back
// whole.
std::string Padded(std::string text, std::size_t width) {
  if (text.size() < width) text.append(width - text.size(), ' ');
  return text;
}

std::string RightAligned(const std::string& text, std::size_t width) {
  return text.size() < width ? std::string(width - text.size(), ' ') + text : text;
}

// A false answer may still leave parsed filled in, when the path is well formed but no directory
// opens there. Callers that go on after false parse the argument again, this time with the flag
// that masks need.
bool IsDirectoryPath(std::string_view path, DosPath& parsed) {
  if (ParsePath(path, CurrentParts(), false, parsed) != kOk) return false;
  UniqueFd dir;
  return OpenDirectory(parsed.parts, dir) == kOk;
}

// Clears the wildcard mark, so a caller that adds a mask as the last part and relies on the mark
// has to set it again, as FindSources does.
DosPath Child(DosPath dir, const std::string& name) {
  dir.parts.push_back(name);
  dir.wildcard_leaf = false;
  return dir;
}

// The root has no parts and is its own parent.
DosPath Parent(DosPath path) {
  if (!path.parts.empty()) path.parts.pop_back();
  path.wildcard_leaf = false;
  return path;
}

// The files a source argument names: a file, a mask, or a directory (all its files).
struct Sources {
  DosPath directory;
  std::vector<std::string> names;
  bool wildcard = false;
};

// On kOk there is at least one name. A directory is searched as if "*.*" had been typed after it,
// and so counts as a wildcard too, which makes COPY show each name.
Error FindSources(std::string_view argument, Sources& out) {
  DosPath path;
  if (IsDirectoryPath(argument, path)) {
    out.directory = path;
    path = Child(path, "*.*");
    path.wildcard_leaf = true;
  } else {
    if (const Error e = ParsePath(argument, CurrentParts(), true, path); e != kOk) return e;
    // A path without parts has no last name to search for, and Parent would give back the same
    // path.
    if (path.parts.empty()) return kFileNotFound;
    out.directory = Parent(path);
  }
  out.wildcard = path.wildcard_leaf;
  SearchRec r;
  // The whole list is gathered before any command acts on it, so files that COPY creates, DEL
  // removes or REN renames do not disturb a search still under way.
  for (Error e = FindFirst(path.Text(), 0, r); e == kOk; e = FindNext(r)) out.names.push_back(r.name);
  return out.names.empty() ? kFileNotFound : kOk;
}

// Drops the words that begin with "/", so "a /V b" gives a and b. An empty word is kept, and the
// test for it must come before a[0] is looked at.
std::vector<std::string> WithoutSwitches(const std::vector<std::string>& args) {
  std::vector<std::string> out;
  for (const auto& a : args)
    if (a.empty() || a[0] != '/') out.push_back(a);
  return out;
}

// Hands each(chunk) the bytes the file held when the reading began, and no
// more: a file that grows meanwhile (a command writing into its own source)
// cannot keep the reading going. each returns false to stop early.
template <typename Each>
Error ReadChunks(File& in, std::size_t chunk_size, Each&& each) {
  // The size is taken once and counted down. With 10,000 bytes and chunks of 4,096 the reads ask
  // for 4,096, 4,096 and 1,808.
  std::uint32_t left = 0;
  if (const Error e = in.Size(left); e != kOk) return e;
  std::vector<char> buffer(chunk_size);
  while (left > 0) {
    std::size_t got = 0;
    const std::size_t want = std::min<std::size_t>(buffer.size(), left);
    if (const Error e = in.Read(buffer.data(), want, got); e != kOk) return e;
    // The file has become shorter since its size was taken. Without this break left would stay
    // above zero and the loop would not end.
    if (got == 0) break;
    left -= static_cast<std::uint32_t>(got);
    // each reports through e why it stopped: left at kOk it is a plain early end, as in TYPE, and
    // any other value becomes the result.
    Error e = kOk;
    if (!each(std::string_view(buffer.data(), got), e)) return e;
  }
  return kOk;
}

Error CopyFile(const std::string& from, const std::string& to, bool append) {
  File in, out;
  // The source is opened first, so a source that cannot be read does not cost the target its
  // contents.
  if (const Error e = in.Open(from, OpenMode::kRead); e != kOk) return e;
  if (const Error e = append ? out.Append(to) : out.Create(to); e != kOk) return e;
  const Error e = ReadChunks(in, 32768, [&](std::string_view chunk, Error& error) {
    std::size_t written = 0;
    error = out.Write(chunk.data(), chunk.size(), written);
    // A write can report success and still take fewer bytes than asked. Turning that into an error
    // keeps a cut-off copy from counting as a good one.
    if (error == kOk && written < chunk.size()) error = kWriteFault;
    return error == kOk;
  });
  if (e != kOk) return e;
  // The result of closing is part of the result of the copy, so an error reported only then still
  // reaches the user.
  return out.Close();
}

int Copy(const CommandLine& line) {
  const auto args = WithoutSwitches(line.args);
  if (args.empty()) return Fail("Required parameter missing");
  if (args.size() > 2) return Fail("Too many parameters");
  Sources sources;
  if (FindSources(args[0], sources) != kOk) return Fail("File not found - " + args[0]);

  // The target: a directory keeps the names, a wildcard name changes them
  // by its pattern, a plain name takes every source in turn.
  const std::string target_text = args.size() > 1 ? args[1] : ".";
  DosPath target;
  // With one argument the target is ".", so the files go into the current directory under their
  // own names.
  const bool into_directory = IsDirectoryPath(target_text, target);
  if (!into_directory && ParsePath(target_text, CurrentParts(), true, target) != kOk)
    return Fail("Invalid directory");
  // Both the pattern and the plain target name need a last part, and back() on an empty list is
  // undefined.
  if (!into_directory && target.parts.empty()) return Fail("Invalid directory");
  DosName pattern;
  if (!into_directory) ParseName(target.parts.back(), true, pattern);

  int copied = 0;
  for (const auto& name : sources.names) {
    const DosPath from = Child(sources.directory, name);
    DosPath to = target;
    if (into_directory) {
      to = Child(target, name);
    } else if (target.wildcard_leaf) {
      DosName source;
      ParseName(name, false, source);
      to = Child(Parent(target), ApplyPattern(pattern, source).Text());
    }
    // Creating the target would empty the source before it was read. The texts compared are those
    // of the parsed paths, so two spellings that parse to the same path are caught. The file is
    // passed over and not counted.
    if (from.Text() == to.Text()) {
      Say("File cannot be copied onto itself");
      continue;
    }
    if (sources.wildcard) Say(name);
    // Several sources with one plain target name are joined: A, B and C copied to ALL create it
    // with A, then append B and C. With a directory or a pattern each source makes a file of its
    // own.
    const bool append = copied > 0 && !into_directory && !target.wildcard_leaf;
    if (const Error e = CopyFile(from.Text(), to.Text(), append); e != kOk) {
      Say(e == kAccessDenied ? "Access denied" : "File creation error");
      // A failed copy ends the command, but the count of those made before it is still shown, and
      // one success is enough for exit code 0.
      break;
    }
    ++copied;
  }
  Say("        " + std::to_string(copied) + " file(s) copied");
  return copied > 0 ? 0 : 1;
}

// A file that cannot be deleted is named and the rest are still tried. The exit code is 1 if one
// or more failed.
int Del(const CommandLine& line) {
  const auto args = WithoutSwitches(line.args);
  if (args.empty()) return Fail("Required parameter missing");
  if (args.size() > 1) return Fail("Too many parameters");
  Sources sources;
  if (FindSources(args[0], sources) != kOk) return Fail("File not found");
  int result = 0;
  for (const auto& name : sources.names) {
    if (Delete(Child(sources.directory, name).Text()) != kOk) {
      Say("Access denied - " + name);
      result = 1;
    }
  }
  return result;
}

int Ren(const CommandLine& line) {
  if (line.args.size() < 2) return Fail("Required parameter missing");
  if (line.args.size() > 2) return Fail("Too many parameters");
  DosName pattern;
  // The new name must be a bare name: a separator or a drive would ask for a move, and the target
  // is built in the directory of the source.
  if (line.args[1].find_first_of("\\/:") != std::string::npos || !ParseName(line.args[1], true, pattern))
    return Fail("Invalid parameter");
  Sources sources;
  if (FindSources(line.args[0], sources) != kOk) return Fail("Duplicate file name or file not found");
  int result = 0;
  for (const auto& name : sources.names) {
    DosName source;
    ParseName(name, false, source);
    const DosPath to = Child(sources.directory, ApplyPattern(pattern, source).Text());
    if (Rename(Child(sources.directory, name).Text(), to.Text()) != kOk) {
      Say("Duplicate file name or file not found");
      result = 1;
    }
  }
  return result;
}

int Type(const CommandLine& line) {
  if (line.args.empty()) return Fail("Required parameter missing");
  if (line.args.size() > 1) return Fail("Too many parameters");
  File f;
  // A mask is refused before Open is tried, so TYPE shows one file at a time.
  if (line.args[0].find_first_of("*?") != std::string::npos || f.Open(line.args[0], OpenMode::kRead) != kOk)
    return Fail("File not found - " + line.args[0]);
  ReadChunks(f, 4096, [](std::string_view chunk, Error&) {
    const auto eof = chunk.find('\x1A');  // the end-of-text mark ends the output
    // Without a mark eof is npos and substr gives the whole chunk. "AB", the mark and "CD" print
    // AB, and the false returned below stops the reading.
    ConsoleWrite(chunk.substr(0, eof));
    return eof == std::string_view::npos;
  });
  return 0;
}

int Cd(const CommandLine& line) {
  if (line.args.empty() || line.tail == "C:" || line.tail == "c:") {
    Say(CurrentDirectory());
    return 0;
  }
  if (line.args.size() > 1) return Fail("Too many parameters");
  const Error e = ChangeDirectory(line.args[0]);
  if (e == kInvalidDrive) return Fail("Invalid drive");
  return e == kOk ? 0 : Fail("Invalid directory");
}

// Unpacks the DOS form, date in the high 16 bits and time in the low. For 0x1C6F73C0 the date
// 0x1C6F holds year 14, month 3 and day 15, and the time 0x73C0 holds 14 and 30, giving "03-15-94
// 14:30". Years count from 1980, so 20 gives 100 % 100, shown as 00.
std::string DosDateTime(std::uint32_t packed) {
  const unsigned date = packed >> 16, time = packed & 0xFFFF;
  char text[32];
  std::snprintf(text, sizeof text, "%02u-%02u-%02u  %2u:%02u", (date >> 5) & 15, date & 31,
                ((date >> 9) + 80) % 100, time >> 11, (time >> 5) & 63);
  return text;
}

int Dir(const CommandLine& line) {
  const auto args = WithoutSwitches(line.args);
  if (args.size() > 1) return Fail("Too many parameters");
  DosPath path;
  std::string mask = args.empty() ? "*.*" : args[0];
  if (IsDirectoryPath(mask, path)) {
    path = Child(path, "*.*");
  } else {
    if (ParsePath(mask, CurrentParts(), true, path) != kOk || path.parts.empty()) return Fail("File not found");
    // As DIR lists it, a name without extension stands for all its extensions.
    if (path.parts.back().find('.') == std::string::npos) path.parts.back() += ".*";
  }
  // The last part is the mask by now in both cases, so Parent gives the directory that is listed.
  Say(" Directory of " + Parent(path).Text());
  Say("");
  SearchRec r;
  int files = 0;
  // Sizes are summed in 64 bits, so that many large files do not overflow the total.
  std::uint64_t bytes = 0;
  for (Error e = FindFirst(path.Text(), kDirectory, r); e == kOk; e = FindNext(r)) {
    DosName n;
    ParseName(r.name, false, n);
    const bool dir = r.attributes & kDirectory;
    // "<DIR>" is padded to nine characters, the width of the size column. Directories count as
    // entries in the closing line but add no bytes.
    const std::string size = dir ? "<DIR>    " : RightAligned(std::to_string(r.size), 9);
    Say(Padded(n.name, 8) + " " + Padded(n.ext, 3) + " " + size + " " + DosDateTime(r.time));
    ++files;
    if (!dir) bytes += r.size;
  }
  if (files == 0) return Fail("File not found");
  Say(RightAligned(std::to_string(files), 9) + " file(s) " + RightAligned(std::to_string(bytes), 10) + " bytes");
  return 0;
}

// A program gets the redirected output through its options, and -1 leaves it on the console.
// Whatever error Exec reports becomes the one message, while a program that ran gives its own exit
// code.
int RunProgram(const CommandLine& line) {
  ExecOptions options;
  options.stdout_fd = State().redirect_fd;
  const ExecResult r = Exec(line.command, line.tail, options);
  if (r.error != kOk) return Fail("Bad command or file name");
  return r.exit_code;
}

// An empty setting turns the log off. The file is opened and closed for each line, so a line is
// written out before its command starts, and a log that does not open is passed over in silence.
void LogLine(std::string_view line) {
  const char* log = ThisMachine().settings().command_log;
  if (*log == '\0') return;
  if (std::FILE* f = std::fopen(log, "a")) {
    std::fprintf(f, "%s\n", Utf8FromCp866(line).c_str());
    std::fclose(f);
  }
}

int RunParsed(const CommandLine& line) {
  // The upper-case word serves the comparisons alone; RunProgram gets the command as it was typed.
  const std::string word = UpperCp866(line.command);
  if (word.empty()) return 0;
  if (word == "EXIT") {
    State().exit_requested = true;
    return 0;
  }
  if (word == "DIR") return Dir(line);
  if (word == "CD" || word == "CHDIR") return Cd(line);
  if (word == "COPY") return Copy(line);
  if (word == "DEL" || word == "ERASE") return Del(line);
  if (word == "REN" || word == "RENAME") return Ren(line);
  if (word == "TYPE") return Type(line);
  // A drive change has nothing to do when it names the one drive there is, and fails for other
  // letters.
  if (word.size() == 2 && word[1] == ':')
    return word[0] == kDriveLetter ? 0 : Fail("Invalid drive");
  return RunProgram(line);
}

// Whether the file the line's output is redirected into is one that its
// built-in command reads: TYPE's file or one of COPY's sources.
bool ReadsItsOwnOutput(const CommandLine& line) {
  DosPath output;
  // A false here is no verdict on the name: RunLine goes on to open the file and reports the
  // failure there.
  if (ParsePath(line.redirect, CurrentParts(), false, output) != kOk) return false;
  const std::string word = UpperCp866(line.command);
  const auto args = WithoutSwitches(line.args);
  if (args.empty() || (word != "TYPE" && word != "COPY")) return false;
  DosPath path;
  if (word == "TYPE") return ParsePath(args[0], CurrentParts(), false, path) == kOk && path.Text() == output.Text();
  Sources sources;
  // With no sources there is nothing to protect, and COPY itself will report the missing file.
  if (FindSources(args[0], sources) != kOk) return false;
  for (const auto& name : sources.names)
    if (Child(sources.directory, name).Text() == output.Text()) return true;
  return false;
}

}  // namespace

// Logs the line as given, parses it and runs it, with its output sent to a file if it names one.
// Errors found before the redirection is in place go to the console.
int RunLine(std::string_view text) {
  LogLine(text);
  const CommandLine line = ParseCommandLine(text);
  if (line.bad_redirect) return Fail("File creation error");
  if (line.redirect.empty()) return RunParsed(line);
  // Checked before the redirection opens (and perhaps empties) the file.
  if (ReadsItsOwnOutput(line)) return Fail("File cannot be copied onto itself");

  File out;
  const Error e = line.append ? out.Append(line.redirect) : out.Create(line.redirect);
  if (e != kOk) return Fail("File creation error");
  InterpreterState& state = State();
  // The earlier redirection is kept and put back after the command, while out is still open, so
  // console output never points at a file that has been closed.
  const int saved_console = StdOutRedirection();
  state.redirect_fd = out.native_handle();
  RedirectStdOut(out.native_handle());
  const int code = RunParsed(line);
  RedirectStdOut(saved_console);
  state.redirect_fd = -1;
  return code;
}

int RunInteractive() {
  InterpreterState& state = State();
  // Cleared at the start, or an EXIT from an earlier line would end the prompt before it appeared.
  state.exit_requested = false;
  std::string line;
  while (!state.exit_requested) {
    ConsoleWrite("\r\n" + CurrentDirectory() + ">");
    // The end of the input leaves the loop just as EXIT does. The exit codes of the lines are not
    // kept, and the prompt returns 0.
    if (!ReadConsoleLine(line)) break;
    RunLine(line);
  }
  return 0;
}

int CommandMain(int argc, char** argv) {
  if (argc > 1 && (argv[1][0] == '/') && (argv[1][1] == 'C' || argv[1][1] == 'c')) {
    std::string line = argv[1] + 2;  // "/Ccopy ..." is "/C copy ..."
    for (int i = 2; i < argc; ++i) {
      // When "/C" stands alone the line is still empty, and no blank is put before its first word:
      // "/C", "dir", "*.*" become "dir *.*".
      if (!line.empty()) line += ' ';
      line += argv[i];
    }
    return RunLine(line);
  }
  return RunInteractive();
}

}  // namespace pc::command
