/*
 * Exercises the command interpreter at three levels: the parser alone, single lines through
 * RunLine, and whole sessions, either in this process or as the COMMAND.COM program. Each fixture
 * test starts in C:\SYSTEM on a freshly filled drive and judges a line by its exit code, the files
 * on the host and the text screen. Output redirected to a file must leave the screen empty, which
 * is why many tests check both. The screen accumulates between lines, so tests clear it before
 * comparing.
 */
#include "command/command.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <deque>

#include "command/command_line.h"
#include "cp866/cp866.h"
#include "drive_fixture.h"
#include "pc/dos/console.h"
#include "pc/dos/dos.h"
#include "pc/dos/exec.h"
#include "pc/dos/line_input.h"

namespace {

using namespace pc::dos;
using pc::command::RunLine;
using pc_test::DriveTest;

// A drive laid out as an installation, run from SYSTEM, with a program
// folder that holds the interpreter, the test program and a stand-in for
// folian that reports its arguments.
class Command : public DriveTest {
 protected:
  // The program folder and the command log lie beside the drive's root, not inside it, so
  // directory listings and wildcards on the drive don't meet them. The same test program is linked
  // under two names; it prints each argument in brackets and exits with their number.
  void ConfigureMachine(pc::MachineOptions& o) override {
    programs_ = root_.string() + "-programs";
    pc_test::fs::create_directory(programs_);
    const std::string bin = std::string(QUARTEX_BUILD_DIR) + "/bin/";
    pc_test::fs::create_symlink(bin + "testprog", programs_ + "/testprog");
    pc_test::fs::create_symlink(bin + "testprog", programs_ + "/folian");
    pc_test::fs::create_symlink(bin + "command", programs_ + "/command");
    o.program_folder = programs_;
    o.command_log = root_.string() + "-command.log";
  }
  void SetUp() override {
    DriveTest::SetUp();
    Put("SYSTEM/t1.qtx", "archive one");
    Put("SYSTEM/b2(des).tmp", "descriptions");
    Put("SYSTEM/1.des", "d1");
    Put("SYSTEM/2.des", "d2");
    Put("SYSTEM/1.ds", "s1");
    Put("SYSTEM/task/a.id", "task a");
    Put("SYSTEM/task/b.id", "task b");
    MakeDir("SYSTEM/res");
    // Relative names in the tests resolve against this folder, so it is entered only after the
    // files above have created it.
    ASSERT_EQ(ChangeDirectory("C:\\SYSTEM"), kOk);
  }
  void TearDown() override {
    // The interactive test installs a source that refers to a local variable of the test, so it
    // must be gone before anything else could read a line.
    pc::SetLineSource(nullptr);
    DriveTest::TearDown();
    // These two are outside the drive's root and are therefore removed separately.
    pc_test::fs::remove_all(programs_);
    pc_test::fs::remove(root_.string() + "-command.log");
  }
  // Collects the non-empty rows from top to bottom. Blank rows are dropped, so the result shows
  // the order of the text but not its row numbers.
  std::vector<std::string> Screen() {
    std::vector<std::string> lines;
    for (int r = 0; r < pc::kTextRows; ++r)
      if (auto row = pc::TextScreenRow(pc::ThisMachine().text(), r); !row.empty()) lines.push_back(row);
    return lines;
  }
  void ClearScreen() { pc::TextScreenClear(pc::ThisMachine().text()); }
  std::string programs_;
};

// The table covers the places where words are not parted by blanks: around ">" and ">>", and
// between "cd" and a following dot or backslash. A redirection may also stand before the
// arguments, as in "type > out.txt a.txt", and must leave them intact.
TEST(CommandLine, SplitsWordsAndTakesOutRedirection) {
  struct Case {
    std::string line, command;
    std::vector<std::string> args;
    std::string redirect;
    bool append;
  };
  const Case cases[] = {
      {"copy t1.qtx C:\\SYSTEM\\res\\*.qtx > tempo.tmp", "copy", {"t1.qtx", "C:\\SYSTEM\\res\\*.qtx"}, "tempo.tmp", false},
      {"del t1.qtx >tempo.tmp", "del", {"t1.qtx"}, "tempo.tmp", false},
      {"dir>>list.txt", "dir", {}, "list.txt", true},
      {"folian a /m t1.qtx b2(des).tmp swap", "folian", {"a", "/m", "t1.qtx", "b2(des).tmp", "swap"}, "", false},
      {"  cd..", "cd", {".."}, "", false},
      {"cd\\system", "cd", {"\\system"}, "", false},
      {"type > out.txt a.txt", "type", {"a.txt"}, "out.txt", false},
  };
  for (const auto& c : cases) {
    const auto p = pc::command::ParseCommandLine(c.line);
    EXPECT_EQ(p.command, c.command) << c.line;
    EXPECT_EQ(p.args, c.args) << c.line;
    EXPECT_EQ(p.redirect, c.redirect) << c.line;
    EXPECT_EQ(p.append, c.append) << c.line;
  }
  // A redirection without a file name is reported by a flag instead of passing for a plain "dir".
  EXPECT_TRUE(pc::command::ParseCommandLine("dir >").bad_redirect);
}

TEST_F(Command, CopiesAnArchiveIntoTheSolutionsFolderKeepingItsName) {
  EXPECT_EQ(RunLine("copy t1.qtx C:\\SYSTEM\\res\\*.qtx > tempo.tmp"), 0);
  EXPECT_EQ(Get("SYSTEM/res/t1.qtx"), "archive one");
  // The copy message follows the redirection, so the file gets it and the screen stays empty.
  EXPECT_EQ(Get("SYSTEM/tempo.tmp"), "        1 file(s) copied\r\n");
  EXPECT_TRUE(Screen().empty());
  EXPECT_EQ(RunLine("del t1.qtx > tempo.tmp"), 0);
  EXPECT_FALSE(Exists("SYSTEM/t1.qtx"));
  // DEL prints nothing on success, and ">" empties the file, so the message of the earlier COPY
  // must be gone.
  EXPECT_EQ(Get("SYSTEM/tempo.tmp"), "");
  // Back again: one argument copies into the current folder.
  EXPECT_EQ(RunLine("copy C:\\SYSTEM\\RES\\t1.qtx > tempo.tmp"), 0);
  EXPECT_EQ(Get("SYSTEM/t1.qtx"), "archive one");
}

TEST_F(Command, RunsAProgramOfTheSuiteWithItsArgumentVector) {
  // The exit code of the program comes back as the result of RunLine: five arguments, so 5.
  // Parentheses and the leading slash must reach the program unchanged.
  EXPECT_EQ(RunLine("folian a /m t1.qtx b2(des).tmp swap"), 5);
  EXPECT_EQ(Screen(), (std::vector<std::string>{"[a]", "[/m]", "[t1.qtx]", "[b2(des).tmp]", "[swap]"}));
  ClearScreen();
  // The program is found whatever the case of its name and with or without ".exe". Both runs
  // append to one file, so their six arguments follow each other there.
  EXPECT_EQ(RunLine("Folian e /m C:\\SYSTEM\\IMAGES\\elc_12.lib k_1234.pcc swap >> out.tmp"), 5);
  EXPECT_EQ(RunLine("folian.exe d >> out.tmp"), 1);
  EXPECT_EQ(Get("SYSTEM/out.tmp"),
            "[e]\r\n[/m]\r\n[C:\\SYSTEM\\IMAGES\\elc_12.lib]\r\n[k_1234.pcc]\r\n[swap]\r\n[d]\r\n");
  EXPECT_TRUE(Screen().empty());
  EXPECT_EQ(RunLine("nosuch a b"), 1);
  EXPECT_EQ(Screen(), std::vector<std::string>{"Bad command or file name"});
}

TEST_F(Command, CopyWithWildcardsAndItsFailures) {
  struct Case {
    std::string line;
    int code;
    std::vector<std::string> files;  // host files that must hold their source's bytes
  };
  const Case cases[] = {
      {"copy task\\*.id res", 0, {"SYSTEM/res/a.id", "SYSTEM/res/b.id"}},
      {"copy b2(des).tmp res\\*.bak", 0, {"SYSTEM/res/b2(des).bak"}},
      {"copy task res\\", 0, {"SYSTEM/res/a.id", "SYSTEM/res/b.id"}},
      {"copy /b t1.qtx res\\renamed.qtx", 0, {"SYSTEM/res/renamed.qtx"}},
      {"copy missing.qtx res", 1, {}},
      {"copy t1.qtx", 1, {}},  // onto itself
      {"copy", 1, {}},
  };
  for (const auto& c : cases) {
    // The target folder is emptied before each case, so a copy made by an earlier case can't
    // satisfy a later one.
    pc_test::fs::remove_all(root_ / "SYSTEM/res");
    MakeDir("SYSTEM/res");
    EXPECT_EQ(RunLine(c.line), c.code) << c.line;
    for (const auto& f : c.files) EXPECT_FALSE(Get(f).empty()) << c.line << " " << f;
  }
  EXPECT_EQ(RunLine("copy /b t1.qtx res\\renamed.qtx"), 0);
  EXPECT_EQ(Get("SYSTEM/res/renamed.qtx"), "archive one");
  ClearScreen();
  RunLine("copy t1.qtx");
  EXPECT_EQ(Screen(), (std::vector<std::string>{"File cannot be copied onto itself", "        0 file(s) copied"}));
  ClearScreen();
  RunLine("copy *.des all.txt");  // several sources into one file follow each other
  // "d1" and "d2" joined in name order, without a separator or an end-of-file mark.
  EXPECT_EQ(Get("SYSTEM/all.txt"), "d1d2");
  EXPECT_EQ(Screen(), (std::vector<std::string>{"1.DES", "2.DES", "        2 file(s) copied"}));
}

TEST_F(Command, DelRenAndType) {
  EXPECT_EQ(RunLine("del *.des"), 0);
  EXPECT_FALSE(Exists("SYSTEM/1.des"));
  EXPECT_FALSE(Exists("SYSTEM/2.des"));
  EXPECT_TRUE(Exists("SYSTEM/1.ds"));
  // ERASE is another name for DEL; with the files already deleted nothing matches, and that is a
  // failure.
  EXPECT_EQ(RunLine("erase *.des"), 1);

  EXPECT_EQ(RunLine("ren 1.ds one.ds"), 0);
  EXPECT_EQ(Get("SYSTEM/one.ds"), "s1");
  EXPECT_EQ(RunLine("ren one.ds t1.qtx"), 1);  // the target exists: nothing changes
  EXPECT_EQ(Get("SYSTEM/one.ds"), "s1");
  EXPECT_EQ(Get("SYSTEM/t1.qtx"), "archive one");
  // Wildcards in the target keep the matching part of each source name: A.ID becomes A.OLD.
  EXPECT_EQ(RunLine("ren task\\*.id *.old"), 0);
  EXPECT_TRUE(Exists("SYSTEM/task/a.old"));
  EXPECT_TRUE(Exists("SYSTEM/task/b.old"));
  // The new name may not carry a path, so REN can't move a file to another folder.
  EXPECT_EQ(RunLine("ren t1.qtx ..\\t1.qtx"), 1);

  // The byte 0x1A marks the end of a text file for TYPE; what follows it must not appear.
  Put("SYSTEM/text.txt", std::string("line one\r\nline two\r\n\x1A" "hidden"));
  ClearScreen();
  EXPECT_EQ(RunLine("type text.txt"), 0);
  EXPECT_EQ(Screen(), (std::vector<std::string>{"line one", "line two"}));
  EXPECT_EQ(RunLine("type nothing.txt"), 1);
}

// A command that read the file its own output goes into would never end
// (each chunk it writes is read again) or would empty the file first.
TEST_F(Command, ACommandWhoseSourceIsItsOwnOutputIsRefusedAndTheFileKept) {
  Put("SYSTEM/a.txt", "alpha\r\n");
  Put("SYSTEM/b.txt", "beta\r\n");
  // The same file is named in several ways: in other case, by its full path, through "res\..", by
  // a wildcard and by its folder. The check must therefore compare resolved paths, not the typed
  // words.
  const char* lines[] = {
      "type a.txt >> a.txt", "type a.txt > a.txt", "TYPE C:\\SYSTEM\\A.TXT>>a.txt", "type res\\..\\a.txt >A.TXT",
      "copy a.txt res >> a.txt", "copy *.txt res > b.txt", "copy . res >> A.TXT",
  };
  for (const char* line : lines) {
    ClearScreen();
    EXPECT_EQ(RunLine(line), 1) << line;
    EXPECT_EQ(Screen(), std::vector<std::string>{"File cannot be copied onto itself"}) << line;
    // With ">" the refusal has to come before the output file is opened, since opening it would
    // already have emptied the source.
    EXPECT_EQ(Get("SYSTEM/a.txt"), "alpha\r\n") << line;
    EXPECT_EQ(Get("SYSTEM/b.txt"), "beta\r\n") << line;
    // Nothing is copied at all: "copy *.txt res > b.txt" is refused as a whole, although A.TXT
    // alone would have been a valid source.
    EXPECT_FALSE(Exists("SYSTEM/res/a.txt")) << line;
  }
  // Into another file the same lines work.
  EXPECT_EQ(RunLine("type a.txt >> b.txt"), 0);
  EXPECT_EQ(Get("SYSTEM/b.txt"), "beta\r\nalpha\r\n");
  // The copy's own message goes to the end of B.TXT, while the copied file holds only the source's
  // bytes.
  EXPECT_EQ(RunLine("copy a.txt res >> b.txt"), 0);
  EXPECT_EQ(Get("SYSTEM/res/a.txt"), "alpha\r\n");
}

// A second (hard-linked) name of the same host file escapes the name check; the reading
// still ends at the size the file had when it began.
TEST_F(Command, TypeAndCopyReadNoMoreThanTheSourceHeldAtTheStart) {
  Put("SYSTEM/a.txt", "alpha\r\n");
  pc_test::fs::create_hard_link(root_ / "SYSTEM/a.txt", root_ / "SYSTEM/link.txt");
  EXPECT_EQ(RunLine("type link.txt >> a.txt"), 0);
  // The source had 7 bytes at the start, so exactly 7 are appended, giving 14. Reading until the
  // end of the file would chase its own output.
  EXPECT_EQ(Get("SYSTEM/a.txt"), "alpha\r\nalpha\r\n");
  // A.TXT, ALL.TXT (skipped: the target itself) and Z.TXT, which is ALL.TXT
  // under another name, appended to ALL.TXT.
  Put("SYSTEM/sub/a.txt", "alpha");
  Put("SYSTEM/sub/all.txt", "old");
  pc_test::fs::create_hard_link(root_ / "SYSTEM/sub/all.txt", root_ / "SYSTEM/sub/z.txt");
  EXPECT_EQ(RunLine("copy sub\\*.txt sub\\all.txt"), 0);
  // A.TXT replaces "old" with "alpha". Z.TXT, being the same host file, now also holds these 5
  // bytes, and just these 5 are appended once more.
  EXPECT_EQ(Get("SYSTEM/sub/all.txt"), "alphaalpha");
}

TEST_F(Command, CdAndDir) {
  ClearScreen();
  EXPECT_EQ(RunLine("cd"), 0);
  EXPECT_EQ(RunLine("cd task"), 0);
  EXPECT_EQ(CurrentDirectory(), "C:\\SYSTEM\\TASK");
  EXPECT_EQ(RunLine("cd.."), 0);
  EXPECT_EQ(CurrentDirectory(), "C:\\SYSTEM");
  EXPECT_EQ(RunLine("cd nodir"), 1);
  // From C:\SYSTEM the first ".." reaches the root and the second would leave the drive, so the
  // command fails and the directory stays as it was.
  EXPECT_EQ(RunLine("cd ..\\.."), 1);
  EXPECT_EQ(RunLine("cd\\"), 0);
  EXPECT_EQ(CurrentDirectory(), "C:\\");
  // Only the bare CD prints the directory; successful changes are silent, and the two failures
  // give one message each.
  EXPECT_EQ(Screen(), (std::vector<std::string>{"C:\\SYSTEM", "Invalid directory", "Invalid directory"}));

  ClearScreen();
  EXPECT_EQ(RunLine("dir system\\task"), 0);
  const auto lines = Screen();
  // A heading, the "." and ".." entries, the two files and the totals. The dot entries count as
  // files, hence 4, while the 12 bytes are the two 6-byte task files.
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_EQ(lines[0], " Directory of C:\\SYSTEM\\TASK");
  // Only the first 22 characters, name and size columns, are compared; the rest of the row is left
  // open.
  EXPECT_EQ(lines[1].substr(0, 22), ".            <DIR>    ");
  EXPECT_EQ(lines[3].substr(0, 22), "A        ID          6");
  EXPECT_EQ(lines[5], "        4 file(s)         12 bytes");
  EXPECT_EQ(RunLine("dir system\\*.zzz"), 1);
}

TEST_F(Command, LogsEveryLineItRuns) {
  RunLine("cd task");
  RunLine("copy a.id ..\\res > ..\\tempo.tmp");
  // Get takes names relative to the drive's root, so the path first steps out of it. Each line is
  // logged as typed, with its redirection.
  EXPECT_EQ(Get("../" + root_.filename().string() + "-command.log"),
            "cd task\ncopy a.id ..\\res > ..\\tempo.tmp\n");
}

TEST_F(Command, InteractivePromptRunsLinesUntilExit) {
  std::deque<std::string> script = {"cd res", "copy ..\\t1.qtx", "exit", "del ..\\t1.qtx"};
  // Stands in for the keyboard: it hands out one line per call and returns false when the script
  // is used up.
  pc::SetLineSource([&](std::string& line) {
    if (script.empty()) return false;
    line = script.front();
    script.pop_front();
    return true;
  });
  ClearScreen();
  EXPECT_EQ(pc::command::RunInteractive(), 0);
  // The DEL after EXIT must stay in the script; the archive still existing below confirms it was
  // not run.
  EXPECT_EQ(script.size(), 1u);  // nothing is read after EXIT
  EXPECT_TRUE(Exists("SYSTEM/t1.qtx"));
  EXPECT_EQ(Get("SYSTEM/res/t1.qtx"), "archive one");
  // The prompt is followed by the line read, and it shows the new directory straight after CD.
  EXPECT_EQ(Screen(), (std::vector<std::string>{"C:\\SYSTEM>cd res", "C:\\SYSTEM\\RES>copy ..\\t1.qtx",
                                                "        1 file(s) copied", "C:\\SYSTEM\\RES>exit"}));
}

TEST_F(Command, InterpreterProgramWithoutATailReadsTheHostsStandardInput) {
  Put("SYSTEM/res/файл.txt", "содержимое\r\n"_cp866.str());  // host name UTF-8, content code page 866
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  // The typed text is UTF-8 with both kinds of line end, so the interpreter must accept either and
  // convert the names to the code page.
  const std::string typed = "cd res\r\ntype файл.txt\nexit\ndel файл.txt\n";
  ASSERT_EQ(write(fds[1], typed.data(), typed.size()), static_cast<ssize_t>(typed.size()));
  // The whole script is written before the interpreter starts, which works because it is short
  // enough for the pipe's buffer. Closing the writing end lets a reader see the end of input
  // instead of waiting.
  close(fds[1]);
  const int saved = dup(STDIN_FILENO);
  // The pipe takes the place of descriptor 0 so that the program started by Exec inherits it; the
  // saved copy is put back before any check can end the test.
  dup2(fds[0], STDIN_FILENO);
  close(fds[0]);
  const ExecResult r = pc::dos::Exec("C:\\COMMAND.COM", "");
  dup2(saved, STDIN_FILENO);
  close(saved);
  EXPECT_EQ(r.error, kOk);
  EXPECT_EQ(r.exit_code, 0);
  EXPECT_TRUE(Exists("SYSTEM/res/файл.txt"));
  EXPECT_EQ(CurrentDirectory(), "C:\\SYSTEM");  // the interpreter's CD was its own
  EXPECT_EQ(Screen(), (std::vector<std::string>{"C:\\SYSTEM>cd res", "C:\\SYSTEM\\RES>type файл.txt"_cp866.str(),
                                                "содержимое"_cp866.str(), "C:\\SYSTEM\\RES>exit"}));
}

TEST_F(Command, InterpreterProgramRunsOneLineWithSlashC) {
  // System hands the line to the interpreter program, and the exit code of the command inside has
  // to come through both layers.
  EXPECT_EQ(System("copy t1.qtx C:\\SYSTEM\\res\\*.qtx > tempo.tmp"), 0);
  EXPECT_EQ(Get("SYSTEM/res/t1.qtx"), "archive one");
  EXPECT_EQ(System("folian a /m t1.qtx b2(des).tmp swap"), 5);
  // The command may follow /C without a blank.
  EXPECT_EQ(pc::dos::Exec("C:\\COMMAND.COM", "/Cdel t1.qtx").exit_code, 0);
  EXPECT_FALSE(Exists("SYSTEM/t1.qtx"));
}

}  // namespace
