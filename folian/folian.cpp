// folian's command line: which command, its library and files, or a print job.
#include "folian/folian.h"

#include <charconv>
#include <optional>

#include "folian/screen_print.h"
#include "pc/dos/console.h"
#include "pc/dos/dos_file.h"
#include "pc/dos/dos_name.h"
#include "pc/video/program_screen.h"

namespace folian {
namespace {

// Turns the words after the program name into one job and one exit code. RunFolian chooses by the
// first word: a whole number means the print form, otherwise the word must be a library command
// letter. Both forms hand back a Result, so the console line is written in one place.
constexpr const char* kUsage =
    "Usage: folian a|e|d|m [/m] library file ... [swap]   or   folian x1 y1 x2 y2 option 10|15 dot|las";

// from_chars stops at the first character it cannot use, so the end is checked too: "12a", an
// empty word and a value beyond int give nothing, while "-5" is a number.
std::optional<int> Number(const std::string& word) {
  int value = 0;
  const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
  if (error != std::errc() || end != word.data() + word.size()) return std::nullopt;
  return value;
}

std::optional<LibraryCommand> CommandOf(const std::string& word) {
  if (word.size() != 1) return std::nullopt;
  switch (pc::dos::UpperCp866(static_cast<std::uint8_t>(word[0]))) {
    case 'A': return LibraryCommand::kAdd;
    case 'E': return LibraryCommand::kExtract;
    case 'D': return LibraryCommand::kDelete;
    case 'M': return LibraryCommand::kMove;
    default: return std::nullopt;
  }
}

bool IsSwap(const std::string& word) { return pc::dos::UpperCp866(word) == "SWAP"; }

Result Print(const std::vector<std::string>& args) {
  if (args.size() != 7) return {kBadCommandLine, kUsage};
  PrintJob job;
  // The pointers stand in the order of the words on the command line. Ranges are left to
  // PrintStream, which clips the rectangle and clamps option and carriage.
  int* numbers[] = {&job.x1, &job.y1, &job.x2, &job.y2, &job.option, &job.carriage_inches};
  for (std::size_t i = 0; i < 6; ++i) {
    const std::optional<int> n = Number(args[i]);
    if (!n) return {kBadCommandLine, "Not a number: " + args[i]};
    *numbers[i] = *n;
  }
  const std::string kind = pc::dos::UpperCp866(args[6]);
  if (kind == "DOT") job.printer = Printer::kDotMatrix;
  else if (kind == "LAS") job.printer = Printer::kLaser;
  else return {kBadCommandLine, "Printer type must be dot or las: " + args[6]};
  // From the command prompt the text screen is shown: the graphics pages
  // still hold an earlier program's picture, which is not on the screen.
  if (!pc::ThisEga().state().graphics_mode) return {kNoGraphicsScreen, "No graphics screen to print"};
  const std::vector<std::uint8_t> stream = PrintStream(pc::ThisEga(), job);
  pc::dos::File printer;
  if (printer.Append("LPT1") != pc::dos::kOk) return {kPrinterTrouble, "Printer not ready"};
  std::size_t written = 0;
  // A short write counts as a failure even when DOS reports success, and so does a failing Close.
  if (printer.Write(stream.data(), stream.size(), written) != pc::dos::kOk || written != stream.size() ||
      printer.Close() != pc::dos::kOk)
    return {kPrinterTrouble, "Printer not ready"};
  return {};
}

Result Library(std::vector<std::string> args, FileSteps& steps) {
  // args[0] exists because RunFolian deals with an empty command line first.
  const std::optional<LibraryCommand> command = CommandOf(args[0]);
  if (!command) return {kBadCommandLine, kUsage};
  std::size_t at = 1;
  while (at < args.size() && !args[at].empty() && args[at][0] == '/') ++at;  // switches
  if (at >= args.size()) return {kBadCommandLine, kUsage};
  const std::string library = args[at++];
  std::vector<std::string> files(args.begin() + static_cast<long>(at), args.end());
  // The last word is dropped only when another file remains: "d lib a swap" deletes A, but "d lib
  // swap" deletes a member called SWAP.
  if (files.size() > 1 && IsSwap(files.back())) files.pop_back();
  return RunLibraryCommand(*command, library, files, steps);
}

}  // namespace

int RunFolian(const std::vector<std::string>& args, FileSteps& steps) {
  Result r;
  if (args.empty()) r = {kBadCommandLine, kUsage};
  else if (Number(args[0])) r = Print(args);
  else r = Library(args, steps);
  if (r.outcome != kDone) pc::ConsoleWriteLine("folian: " + r.message);
  return r.outcome;
}

}  // namespace folian
