#include "solver/solver_run.h"

#include <gtest/gtest.h>

#include "solver_run_fixture.h"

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

TEST_F(SolverRunTest, WithAFixedClockTheRunIsRepeatable) {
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
