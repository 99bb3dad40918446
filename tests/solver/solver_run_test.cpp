#include "solverlib/solver_run.h"

#include <gtest/gtest.h>

#include "pc/dos/run_error.h"
#include "solver_run_fixture.h"
#include "solverlib/exit_codes.h"

namespace {

namespace fs = std::filesystem;
using solver_test::kShell;
using solver_test::kSolver;
using solver_test::kViewer;
using solver_test::SolverRunTest;

TEST_F(SolverRunTest, ANormalRunWritesTheResultsPlaysTheTonesAndQueuesTheViewer) {
  const std::uint64_t start = pc::clock::Milliseconds();
  ASSERT_EQ(solver::RunSolver(solver::kReferenceSolver), 0);
  EXPECT_TRUE(Exists("b2.tmp"));
  EXPECT_TRUE(Exists("b2(dskr).tmp"));
  EXPECT_EQ(block_->Program(2), kViewer);
  EXPECT_EQ(block_->Program(1), kShell);
  EXPECT_EQ(Get("tones.log"), "330\t100\n392\t80\n524\t60\n");
  // The tones and the closing pause, besides the bar steps.
  EXPECT_GE(pc::clock::Milliseconds() - start, 240u + 3000u);
}

TEST_F(SolverRunTest, AMissingFileEndsWith101) {
  const std::vector<std::string> files = {"b1.tmp",       "DATA/prm.blc", "DATA/prm.tst", "DATA/elc.blc", "DATA/elc.tst",
                                          "DATA/std.blc", "DATA/std.tst", "DATA/cnc.blc", "DATA/cnc.tst"};
  for (const std::string& f : files) {
    const std::string kept = Get(f);
    fs::remove(root_ / f);
    EXPECT_EQ(solver::RunSolver(solver::kReferenceSolver), 101) << f;
    ExpectEarlyEnd(f);
    Put(f, kept);
  }
}

TEST_F(SolverRunTest, EscOrALeftClickOnStopEndsWith102) {
  struct Case {
    const char* what;
    const char* key;  // or a mouse button held at (x, y)
    int x, y, button;
    int code;
  };
  const Case cases[] = {
      {"Esc", "Esc", 0, 0, -1, 102},
      {"left on STOP", nullptr, 300, 285, 0, 102},
      {"right on STOP", nullptr, 300, 285, 1, 0},
      {"left beside STOP", nullptr, 200, 285, 0, 0},
      {"a letter", "a", 0, 0, -1, 0},
  };
  for (const Case& c : cases) {
    fs::remove(root_ / "b2.tmp");
    fs::remove(root_ / "b2(dskr).tmp");
    block_->SetProgram(2, kSolver);
    if (c.key != nullptr) Tap(c.key);
    if (c.button >= 0) {
      Move(c.x, c.y);
      Button(c.button, true);
    }
    EXPECT_EQ(solver::RunSolver(solver::kReferenceSolver), c.code) << c.what;
    if (c.code == 102) ExpectEarlyEnd(c.what);
    Button(0, false);
    Button(1, false);
  }
}

// Each formula error ends the run with its code, after its window was
// acknowledged; error 0 gives the code of success but writes nothing.
TEST_F(SolverRunTest, FormulaErrorsEndWithTheirCode) {
  struct Case {
    std::string formula;
    int code;
  };
  const std::string p1 = "П1"_cp866.str();
  const std::vector<Case> cases = {
      {p1 + "=a*(b", 0},       {p1 + "=a/(b-b)", 1}, {p1 + "=exp(a*100)", 2},
      {p1 + "=sqrt(0-a)", 3},  {p1 + "=ln(a-a)", 4}, {p1 + "=a+z", 5},
      {p1 + "\xF7,,", 6},      {p1 + "\xF7" "a\x18,a\x19", 7},
  };
  for (const Case& c : cases) {
    PutTask({c.formula});
    // The run's first poll takes a, the first sample's poll (errors 1 to 4)
    // or the error window's first poll takes b, the window then takes Esc.
    Tap("a");
    Tap("b");
    Tap("Esc");
    EXPECT_EQ(solver::RunSolver(solver::kReferenceSolver), c.code) << c.formula;
    ExpectEarlyEnd(c.formula);
    // The message window at (180, 120): caption, error text, formula.
    ExpectLine(190, 155, " ERROR  DURING  ANALYSIS :");
    ExpectLine(190, 180, solver::FormulaErrorTexts[static_cast<std::size_t>(c.code)]);
    ExpectLine(190, 200, c.formula);
  }
}

// The file that stopped the run, in the message window at (180, 120): the
// caption, the file, then the problem broken into lines.
// A task that cannot be read is shown in the message window, acknowledged,
// and ends the run with its own code; nothing is written.
TEST_F(SolverRunTest, AnUnreadableTaskIsShownAndEndsWith110) {
  std::string task = Read(solver_test::SmallTaskPath());
  task.replace(task.find("1 1 1 Load"), 5, "1 x 1");
  Put("b1.tmp", task);
  Tap("Esc");
  EXPECT_EQ(solver::RunSolver(solver::kReferenceSolver), solver::EXIT_INPUT_UNREADABLE);
  ExpectEarlyEnd("unreadable task");
  ExpectLine(190, 155, solver::kFileErrorCaption);
  ExpectLine(190, 180, "b1.tmp line 5:");
  ExpectLine(190, 200, "the indicator weight is not a");
  ExpectLine(190, 215, "number");
}

// A result file that cannot be written has a code of its own, apart from
// the 101 of a missing input file; the window names the file.
TEST_F(SolverRunTest, AResultFileThatCannotBeWrittenIsShownAndEndsWith111) {
  fs::create_directory(root_ / "b2(dskr).tmp");  // a folder where the index is due
  const std::jthread user = EscWhenIdle();
  EXPECT_EQ(solver::RunSolver(solver::kReferenceSolver), solver::EXIT_RESULT_UNWRITABLE);
  EXPECT_EQ(block_->Program(2), kSolver);  // the viewer is not queued
  EXPECT_TRUE(fs::is_directory(root_ / "b2(dskr).tmp"));
  ExpectLine(190, 155, solver::kFileErrorCaption);
  ExpectLine(190, 180, "b2(dskr).tmp");
  ExpectLine(190, 200, "could not be written");
}

// A base cut in the middle of a record is the read-error stop, after the
// window has shown which file and where.
TEST_F(SolverRunTest, ADamagedBaseIsShownAndStopsWithTheReadError) {
  // The shipped base's records, then the start of one more.
  const std::string whole = Get("DATA/std.blc");
  const std::string cut_record = std::to_string((whole.size() - 256) / 17 + 1);
  Put("DATA/std.blc", whole + std::string(5, '\0'));
  Tap("Esc");
  // The stop's line goes to standard output, which the death test does not read.
  EXPECT_EXIT(solver::RunSolver(solver::kReferenceSolver), testing::ExitedWithCode(pc::kRunReadError), "");
  ExpectEarlyEnd("damaged base");
  // The child drew on the machine the test shares with it.
  ExpectLine(190, 155, solver::kFileErrorCaption);
  ExpectLine(190, 180, "DATA\\std.blc");
  ExpectLine(190, 200, "is damaged: it ends in the");
  ExpectLine(190, 215, "middle of record " + cut_record);
}

// Slopes near the top of the reals (exp(70) and more) are no formula
// values: the optimiser works them out without an overflow, and the run
// ends normally. Should it raise one, the error window takes the Esc.
TEST_F(SolverRunTest, AnObjectiveNearTheTopOfTheRealsIsOptimised) {
  PutTask({"П1"_cp866.str() + "=exp(a*7)"});
  const std::jthread user = EscWhenIdle();
  EXPECT_EQ(solver::RunSolver(solver::kReferenceSolver), 0);
  EXPECT_TRUE(Exists("b2.tmp"));
}

// The optimiser's start comes from the clock; on an objective of many
// peaks the start decides which one the optimal values come from.
TEST_F(SolverRunTest, WithAFixedClockTheRunIsRepeatable) {
  PutTask({"П1"_cp866.str() + "=sin(a*3)+sin(b*3)"});
  StartClockAt(1767349230);
  ASSERT_EQ(solver::RunSolver(solver::kReferenceSolver), 0);
  const std::string first = Get("b2.tmp");
  StartClockAt(1767349230);
  ASSERT_EQ(solver::RunSolver(solver::kReferenceSolver), 0);
  EXPECT_EQ(Get("b2.tmp"), first);
  StartClockAt(1767349231);
  ASSERT_EQ(solver::RunSolver(solver::kReferenceSolver), 0);
  EXPECT_NE(Get("b2.tmp"), first);
}

}  // namespace
