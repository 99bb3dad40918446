/*
 * Runs the program server against stub programs and checks the order and surroundings in which it
 * starts them. A test may write stub.txt on the DOS drive to script which request a stub pushes on
 * its n-th run, then calls RunProgramServer. The result is read from two records: exec.log, kept
 * by the machine for the programs it started, and stublog.txt, where each stub notes what it saw
 * itself. Both must be read before TearDown removes the folders.
 */
#include "server/program_server.h"

#include "pc/dos/dos.h"
#include "pc/machine/interrupts.h"
#include "tests/pc/drive_fixture.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

namespace fs = std::filesystem;

class ProgramServerTest : public pc_test::DriveTest {
 protected:
  void ConfigureMachine(pc::MachineOptions& options) override {
    // The folder lies beside the drive's root, not in it, so the links and exec.log do not show up
    // as files on the DOS drive.
    stubs_ = root_.parent_path() / (root_.filename().string() + "-programs");
    fs::create_directories(stubs_);
    // One binary serves for all four programs: it takes the last part of argv[0] as its name, so
    // the link's name decides which lines of stub.txt it obeys.
    for (const char* name : {"qtx1", "solver", "taverlin", "command"}) fs::create_symlink(SERVER_STUB, stubs_ / name);
    options.program_folder = stubs_.string();
    options.exec_log = (stubs_ / "exec.log").string();
  }
  void SetUp() override {
    DriveTest::SetUp();
    // The server runs its programs in C:\SYSTEM and exits with code 3 if the directory is missing.
    MakeDir("system");
  }
  void TearDown() override {
    DriveTest::TearDown();
    fs::remove_all(stubs_);
  }
  std::vector<std::string> ExecLog() const {
    std::ifstream in(stubs_ / "exec.log");
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }
  // What each stub logged: name, arguments, DOS directory, block hex, parameters.
  std::vector<std::vector<std::string>> StubLog() const {
    std::istringstream in(Get("stublog.txt"));
    std::vector<std::vector<std::string>> rows;
    for (std::string line; std::getline(in, line);) {
      std::vector<std::string> fields;
      std::istringstream f(line);
      for (std::string field; std::getline(f, field, '\t');) fields.push_back(field);
      // Pads a short line, so that the tests can index fields 0 to 4 without a check.
      fields.resize(5);
      rows.push_back(fields);
    }
    return rows;
  }
  // Two hex digits a byte: offset 2 reads characters 4 and 5. A stub that found no block logs "-",
  // which makes this throw.
  static int BlockByte(const std::string& hex, int offset) { return std::stoi(hex.substr(2 * offset, 2), nullptr, 16); }

  fs::path stubs_;
};

const std::string kOpening = "taverlin.exe\tswap show add.ima\tC:\\SYSTEM\t0";
const std::string kClosing = "taverlin.exe\tswap show pic2.ima\tC:\\SYSTEM\t0";

TEST_F(ProgramServerTest, AShellThatPushesNothingEndsTheRun) {
  EXPECT_EQ(server::RunProgramServer(""), 0);
  EXPECT_EQ(ExecLog(), (std::vector<std::string>{kOpening, "qtx1.exe\t\tC:\\SYSTEM\t0", kClosing}));
  EXPECT_EQ(pc::dos::CurrentDirectory(), "C:\\");
  EXPECT_TRUE(pc::GetDataVector(pc::kServerVector).IsNull());
}

TEST_F(ProgramServerTest, TheTypicalChainThroughSolverAndViewer) {
  // A positive request runs a program above the caller, which runs again afterwards; a negative
  // one puts the program in the caller's own place. So the shell follows the viewer directly, and
  // its second run, having no line here, pushes nothing and ends the chain.
  Put("stub.txt", "qtx1 2\nsolver -3\n");
  EXPECT_EQ(server::RunProgramServer(""), 0);
  EXPECT_EQ(ExecLog(), (std::vector<std::string>{kOpening, "qtx1.exe\t\tC:\\SYSTEM\t0", "solver.exe\t\tC:\\SYSTEM\t0",
                                                 "taverlin.exe\tswap swap /m\tC:\\SYSTEM\t0", "qtx1.exe\t\tC:\\SYSTEM\t0",
                                                 kClosing}));
  const auto log = StubLog();
  ASSERT_EQ(log.size(), 6u);
  // The solver runs at position 2 of three live ones: Count 2, Program[2] = 2.
  EXPECT_EQ(log[2][0], "solver");
  EXPECT_EQ(BlockByte(log[2][3], 0), 2);
  EXPECT_EQ(BlockByte(log[2][3], 2), 2);
  // The viewer replaced it there.
  EXPECT_EQ(log[3][0], "taverlin");
  EXPECT_EQ(log[3][1], "swap swap /m");
  EXPECT_EQ(BlockByte(log[3][3], 0), 2);
  EXPECT_EQ(BlockByte(log[3][3], 2), 3);
  EXPECT_EQ(BlockByte(log[4][3], 0), 1);
  for (const auto& row : log) EXPECT_EQ(row[2], "C:\\SYSTEM");
}

TEST_F(ProgramServerTest, TheInitialBlockByteForByte) {
  const std::string argument(40, 'a');
  server::RunProgramServer(argument);
  const auto log = StubLog();
  ASSERT_GE(log.size(), 2u);
  const std::string& hex = log[1][3];  // as the shell sees it
  ASSERT_EQ(hex.size(), 2u * 241);
  std::vector<int> expected(241, 0);
  expected[0] = 1;
  expected[1] = 1;
  // Strings are a length byte and then the characters, in slots of 31 bytes, so 30 of the 40
  // characters fit. The viewer's tail has its length, 12, at 31 + 31 * 3 = 124; the signature
  // fills 217 to 240, the block's end.
  expected[31] = 30;
  for (int i = 0; i < 30; ++i) expected[32 + i] = 'a';
  const std::string viewer = "swap swap /m";
  expected[31 + 31 * 3] = static_cast<int>(viewer.size());
  for (std::size_t i = 0; i < viewer.size(); ++i) expected[31 + 31 * 3 + 1 + i] = viewer[i];
  const std::string signature = "Program_Server_Ver_1.00";
  expected[217] = 23;
  for (std::size_t i = 0; i < signature.size(); ++i) expected[218 + i] = signature[i];
  for (int i = 0; i < 241; ++i) EXPECT_EQ(BlockByte(hex, i), expected[static_cast<std::size_t>(i)]) << "offset " << i;
  // The opening picture ran with the block already published.
  EXPECT_EQ(log[0][0], "taverlin");
  EXPECT_NE(log[0][3], "-");
}

TEST_F(ProgramServerTest, CancelSkipsThePositionBelow) {
  // Request 127 from the solver drops the shell waiting below it, so the closing picture comes
  // next without a second shell run.
  Put("stub.txt", "qtx1 2\nsolver 127\n");
  server::RunProgramServer("");
  EXPECT_EQ(ExecLog(), (std::vector<std::string>{kOpening, "qtx1.exe\t\tC:\\SYSTEM\t0", "solver.exe\t\tC:\\SYSTEM\t0", kClosing}));
}

TEST_F(ProgramServerTest, AMissingProgramIsSkippedAndTheShellRunsAgain) {
  // Only the link goes, so the request itself is still valid and the failure comes at the start of
  // the program.
  fs::remove(stubs_ / "solver");
  Put("stub.txt", "qtx1 2\n");
  testing::internal::CaptureStderr();
  EXPECT_EQ(server::RunProgramServer(""), 0);
  const std::string errors = testing::internal::GetCapturedStderr();
  EXPECT_NE(errors.find("cannot start 'solver.exe'"), std::string::npos) << errors;
  const auto log = StubLog();
  ASSERT_EQ(log.size(), 4u);  // opening, shell, shell again, closing
  EXPECT_EQ(log[1][0], "qtx1");
  EXPECT_EQ(log[2][0], "qtx1");
}

TEST_F(ProgramServerTest, TheCommandInterpreterRunsWithAnEmptyTailAndParametersReachTheirPosition) {
  Put("stub.txt", "qtx1 4 38 0 43 0 0\n");
  server::RunProgramServer("");
  const auto log = StubLog();
  ASSERT_EQ(log.size(), 5u);
  EXPECT_EQ(log[2][0], "command");
  EXPECT_EQ(log[2][1], "");
  // The stub presets all six values to 9, so a 9 marks one that was not written: the zeros pushed
  // for P[2], P[4] and P[5] leave it standing.
  EXPECT_EQ(log[2][4], "3,38,9,43,9,9,");  // ReadOwnParams: P[0] = 3, P[2], P[4], P[5] unchanged
  EXPECT_EQ(log[1][4], "9,9,9,9,9,9,");    // the shell's own position has no parameters
  EXPECT_EQ(log[3][0], "qtx1");
}

TEST_F(ProgramServerTest, ProgramTableTakesTheInterpreterFromComspec) {
  const server::ProgramTable table = server::MakeProgramTable();
  EXPECT_EQ(table[server::PROG_SHELL], "qtx1.exe");
  EXPECT_EQ(table[server::PROG_VIEWER], "taverlin.exe");
  EXPECT_EQ(table[server::PROG_COMMAND], "C:\\COMMAND.COM");
  EXPECT_TRUE(table[5].empty());
}

TEST_F(ProgramServerTest, WithoutSystemTheRunStopsBeforeAnyProgram) {
  fs::remove_all(root_ / "system");
  // The server ends the process here, so it runs in a child; exec.log is a host file, so the
  // parent would see any start the child had logged.
  EXPECT_EXIT(server::RunProgramServer(""), ::testing::ExitedWithCode(3), "");
  EXPECT_TRUE(ExecLog().empty());
}

}  // namespace
