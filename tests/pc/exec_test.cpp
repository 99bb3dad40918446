/*
 * Starts a helper program through Exec and checks what comes back to the parent: the start error,
 * the exit code, text on the shared screen, bytes in shared memory and redirected output. The
 * first word of the argument line picks what the helper does, such as block, args, print or exec,
 * which starts a further program. Parent and children work on one machine, so a test sets up
 * vectors, directory or output before the call and inspects the machine after it.
 */
#include "pc/dos/exec.h"

#include <gtest/gtest.h>

#include <cstring>

#include "drive_fixture.h"
#include "pc/dos/console.h"
#include "pc/dos/dos.h"
#include "pc/machine/interrupts.h"

namespace {

using namespace pc::dos;
using pc_test::DriveTest;
using namespace std::string_literals;

class Exec : public DriveTest {
 protected:
  // SetUp calls this once root_ is known and before the machine exists. The log therefore lies on
  // the test's own drive, where Get can read it.
  void ConfigureMachine(pc::MachineOptions& o) override { o.exec_log = (root_ / "exec.log").string(); }
  // The text screen's rows that hold something.
  std::vector<std::string> ScreenLines() {
    // Blank rows are skipped, so a result gives the printed lines in order but not the rows they
    // stand on.
    std::vector<std::string> lines;
    for (int r = 0; r < pc::kTextRows; ++r)
      if (auto row = pc::TextScreenRow(pc::ThisMachine().text(), r); !row.empty()) lines.push_back(row);
    return lines;
  }
};

TEST_F(Exec, ChildWritesAFarAddressedBlockTheParentReadsBack) {
  pc::Machine& m = pc::ThisMachine();
  const pc::FarPtr block = m.ArenaAllocate(241);
  ASSERT_FALSE(block.IsNull());
  // The child is not told the address in its arguments; it reaches the block through this vector,
  // which must be set before the start.
  pc::SetDataVector(pc::kServerVector, block);
  // Inside these tests a bare Exec names the fixture class, so the function needs its namespace.
  const ExecResult r = pc::dos::Exec("TESTPROG.EXE", "block hello from the child");
  ASSERT_EQ(r.error, kOk);
  EXPECT_EQ(r.exit_code, 7);
  // The text has 20 characters and 26 are compared, so 6 zeros must follow. The s suffix keeps
  // those zeros in the literal.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(m.Resolve(block, 26)), 26), "hello from the child\0\0\0\0\0\0"s);
}

TEST_F(Exec, NamesResolveWithOrWithoutPathAndExtension) {
  struct Case {
    std::string name;
    Error error;
  };
  // The folder part need not exist: nothing was put in SYSTEM, and even a path above the root
  // starts the program. The extension matters, as .bat is not found, and wildcards are refused.
  const Case cases[] = {
      {"testprog", kOk},          {"TESTPROG.EXE", kOk},        {"C:\\SYSTEM\\testprog.com", kOk},
      {"system\\TestProg.Exe", kOk}, {"testprog.bat", kFileNotFound}, {"nosuch.exe", kFileNotFound},
      {"..\\testprog", kOk},      {"", kFileNotFound},          {"test*.exe", kFileNotFound},
  };
  for (const auto& c : cases) {
    const ExecResult r = pc::dos::Exec(c.name, "exit 4");
    EXPECT_EQ(r.error, c.error) << c.name;
    if (c.error == kOk) {
      EXPECT_EQ(r.exit_code, 4) << c.name;
    }
  }
}

TEST_F(Exec, ChildGetsArgumentsDirectoryAndTheMachinesEnvironment) {
  MakeDir("SYSTEM/res");
  ASSERT_EQ(ChangeDirectory("system\\res"), kOk);
  // Runs of blanks and tabs separate arguments, so three remain after the word args, matching the
  // exit code.
  ASSERT_EQ(pc::dos::Exec("testprog", "args  a   b2(des).tmp\t/m").exit_code, 3);
  ASSERT_EQ(pc::dos::Exec("testprog", "cwd").exit_code, 0);
  setenv("COMSPEC", "/bin/sh", 1);  // the host's value never reaches a program
  ASSERT_EQ(pc::dos::Exec("testprog", "env comspec").exit_code, 0);
  unsetenv("COMSPEC");
  // The screen is not cleared between runs, so it holds the output of all three in order.
  EXPECT_EQ(ScreenLines(), (std::vector<std::string>{"[a]", "[b2(des).tmp]", "[/m]", "C:\\SYSTEM\\RES",
                                                      "C:\\COMMAND.COM"}));
  EXPECT_EQ(GetEnv("Comspec"), "C:\\COMMAND.COM");
  EXPECT_EQ(GetEnv("path"), "C:\\;C:\\SYSTEM");
  // A host variable that the machine does not define reads as empty.
  EXPECT_EQ(GetEnv("HOME"), "");
}

TEST_F(Exec, GrandchildrenShareTheMachine) {
  pc::Machine& m = pc::ThisMachine();
  const pc::FarPtr block = m.ArenaAllocate(64);
  pc::SetDataVector(pc::kServerVector, block);
  const ExecResult r = pc::dos::Exec("testprog", "exec testprog block deep");
  ASSERT_EQ(r.error, kOk);
  // The block command ends with 7, as in the test above, and the program in between passes that on
  // as 8.
  EXPECT_EQ(r.exit_code, 8);
  EXPECT_EQ(std::memcmp(m.Resolve(block, 4), "deep", 4), 0);
  // The outer start succeeds, so the failed inner one shows up only in the exit code.
  EXPECT_EQ(pc::dos::Exec("testprog", "exec nosuch").exit_code, 102);
}

TEST_F(Exec, RuntimeErrorStopUnhooksPrintsAndExitsWithItsCode) {
  for (int code : {2, 100, 201, 203}) {
    // Without clearing, the lines of the previous code would still be on the screen and spoil the
    // comparison.
    pc::TextScreenClear(pc::ThisMachine().text());
    const ExecResult r = pc::dos::Exec("testprog", "runerror " + std::to_string(code));
    ASSERT_EQ(r.error, kOk);
    EXPECT_EQ(r.exit_code, code);
    // The order matters: the cleanup line must come before the error message.
    EXPECT_EQ(ScreenLines(), (std::vector<std::string>{"unhooked", "Runtime error " + std::to_string(code)}));
  }
}

TEST_F(Exec, FailedInputOutputAndRangeChecksStopWithTheirCodes) {
  Put("there.txt", "x");
  struct Case {
    std::string tail;
    int code;
  };
  // With 5 elements the valid indexes are 0 to 4, so 5 and -1 both stop with 201. Failed opens
  // stop with 2 for a missing file and 3 for a bad path.
  const Case cases[] = {
      {"open there.txt", 0}, {"open missing.txt", 2}, {"open nodir\\x.txt", 3}, {"open ..\\..\\x", 3},
      {"index 4 5", 0},      {"index 5 5", 201},       {"index -1 5", 201},
  };
  for (const auto& c : cases) EXPECT_EQ(pc::dos::Exec("testprog", c.tail).exit_code, c.code) << c.tail;
}

TEST_F(Exec, RedirectedChildWritesItsOutputToTheFile) {
  File out;
  ASSERT_EQ(out.Create("tempo.tmp"), kOk);
  ExecOptions options;
  // The children write through this file's own host descriptor, so the file has to stay open until
  // both have run.
  options.stdout_fd = out.native_handle();
  EXPECT_EQ(pc::dos::Exec("testprog", "print Ok!", options).exit_code, 0);
  // Its own children inherit the redirection.
  EXPECT_EQ(pc::dos::Exec("testprog", "exec testprog print nested", options).exit_code, 1);
  out.Close();
  EXPECT_EQ(Get("tempo.tmp"), "Ok!\r\nnested\r\n");
  EXPECT_TRUE(ScreenLines().empty());
  // The next child writes to the console again.
  EXPECT_EQ(pc::dos::Exec("testprog", "print back").exit_code, 0);
  EXPECT_EQ(ScreenLines(), std::vector<std::string>{"back"});
}

// The rename is done by the command interpreter, so the changed names on the drive prove that the
// line reached it.
TEST_F(Exec, SystemRunsComspecWithTheLine) {
  Put("a.txt", "x");
  EXPECT_EQ(System("ren a.txt b.txt"), 0);
  EXPECT_TRUE(Exists("b.txt"));
  EXPECT_FALSE(Exists("a.txt"));
}

TEST_F(Exec, LogsProgramArgumentsDirectoryAndExitCode) {
  pc::dos::Exec("testprog", "exit 5");
  pc::dos::Exec("nosuch.exe", "x");
  // Fields are separated by tabs: program, arguments, current directory and result. A program that
  // never started logs its error number in place of an exit code.
  EXPECT_EQ(Get("exec.log"), "testprog\texit 5\tC:\\\t5\nnosuch.exe\tx\tC:\\\terror 2\n");
}

}  // namespace
