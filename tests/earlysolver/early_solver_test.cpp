#include "earlysolver/early_profile.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "formats/solution_file.h"
#include "pc/dos/exec.h"
#include "pc/video/program_screen.h"
#include "tests/solver/solver_run_fixture.h"

namespace {

namespace fs = std::filesystem;
using solver_test::SolverRunTest;

class EarlySolverTest : public SolverRunTest {
 protected:
  // Where the optimal values begin in b2.tmp.
  std::uint32_t OptimalOffset() {
    const std::string index = Get("b2(dskr).tmp");
    formats::SolutionIndexFile decoded;
    EXPECT_TRUE(formats::DecodeSolutionIndexFile(
        std::span(reinterpret_cast<const std::uint8_t*>(index.data()), index.size()), decoded));
    return decoded.optimal_offset;
  }
  int Pixel(int x, int y) { return pc::ThisEga().PixelAt(0, x, y); }
};

TEST_F(EarlySolverTest, TwoRunsGiveIdenticalFiles) {
  StartClockAt(1767349230);
  ASSERT_EQ(solver::RunSolver(earlysolver::kEarlySolver), 0);
  const std::string b2 = Get("b2.tmp"), index = Get("b2(dskr).tmp");
  StartClockAt(1767349231);  // the clock plays no part
  ASSERT_EQ(solver::RunSolver(earlysolver::kEarlySolver), 0);
  EXPECT_EQ(Get("b2.tmp"), b2);
  EXPECT_EQ(Get("b2(dskr).tmp"), index);
  EXPECT_EQ(block_->Program(2), solver_test::kViewer);
  EXPECT_EQ(Get("tones.log"), "330\t100\n392\t80\n524\t60\n330\t100\n392\t80\n524\t60\n");
}

// The same contradictions and solutions; the optimal values differ where the
// optimiser named the parameter: a and b are in contradiction and get no
// value in the earlier build, c keeps its weighted value in both.
TEST_F(EarlySolverTest, DiffersFromTheReferenceBuildOnlyInTheOptimalValues) {
  StartClockAt(1767349230);
  ASSERT_EQ(solver::RunSolver(solver::kReferenceSolver), 0);
  const std::string reference = Get("b2.tmp");
  const std::uint32_t reference_offset = OptimalOffset();
  ASSERT_EQ(solver::RunSolver(earlysolver::kEarlySolver), 0);
  const std::string early = Get("b2.tmp");
  ASSERT_EQ(OptimalOffset(), reference_offset);
  EXPECT_EQ(early.substr(0, reference_offset), reference.substr(0, reference_offset));
  EXPECT_NE(early.substr(reference_offset), reference.substr(reference_offset));
  EXPECT_EQ(static_cast<std::uint8_t>(reference[reference_offset]), 3);  // a, b, c
  EXPECT_EQ(static_cast<std::uint8_t>(early[reference_offset]), 1);      // c
}

// Bar segments reach one pixel further; the formula bar ends full at the
// last formula without an optimiser's share.
TEST_F(EarlySolverTest, TheFormulaBarHasNoOptimiserShare) {
  ASSERT_EQ(solver::RunSolver(earlysolver::kEarlySolver), 0);
  EXPECT_EQ(Pixel(529, 107), 1);
  EXPECT_EQ(Pixel(530, 107), 0);  // clamped to the frame
  EXPECT_EQ(Pixel(529, 157), 1);
}

TEST_F(EarlySolverTest, SegmentsEndOnePixelFurtherRight) {
  pc::ThisGraph().Init(pc::graph::kDriverEga, pc::graph::kModeHigh);
  toolkit::Toolkit tk(pc::ThisEga(), pc::ThisGraph());
  tk.delay = [](int) {};
  solver::StatusScreen screen(tk, earlysolver::kEarlyStatus);
  screen.Init();
  screen.Draw();
  screen.FormulaProgress(1, 2);
  EXPECT_EQ(Pixel(320, 107), 1);  // 111 + 209
  EXPECT_EQ(Pixel(321, 107), 15);
  screen.BaseProgress(0, 1, 4);
  EXPECT_EQ(Pixel(215, 157), 1);  // 111 + 104
  EXPECT_EQ(Pixel(216, 157), 15);
  // 16-bit arguments: a total beyond 32767 is negative and draws nothing.
  screen.BaseProgress(0, 40000, 40000);
  EXPECT_EQ(Pixel(300, 157), 15);
}

// A task without formulas draws no formula-bar step.
TEST_F(EarlySolverTest, NoFormulaNoFormulaBar) {
  PutTask({});
  ASSERT_EQ(solver::RunSolver(earlysolver::kEarlySolver), 0);
  for (int x = 111; x <= 529; x += 13) EXPECT_EQ(Pixel(x, 107), 15) << x;
}

TEST_F(EarlySolverTest, ErrorsShowTheOlderTexts) {
  EXPECT_EQ(earlysolver::kEarlyErrorTexts[5], "INCORECT NAME OFPAR.");
  EXPECT_EQ(earlysolver::kEarlyStatus.outer_title.size(), 39u);
  EXPECT_EQ(earlysolver::kEarlyStatus.inner_title.size(), 14u);
  EXPECT_EQ(earlysolver::kEarlyStatus.error_caption.size(), 27u);
  PutTask({"П1=a*z"_cp866.str()});
  Tap("a");
  Tap("b");
  Tap("Esc");
  EXPECT_EQ(solver::RunSolver(earlysolver::kEarlySolver), 5);
  ExpectEarlyEnd("error 5");
  ExpectLine(190, 155, "ERROR DURING ANALYSIS :    ");
  ExpectLine(190, 180, "INCORECT NAME OFPAR.");
}

// The earlier build is a program of the suite under a DOS name (8.3) that
// the suite's DOS runs: EARLYSOL, started as the server starts a program,
// writes what the earlier build writes.
TEST_F(EarlySolverTest, RunsUnderItsDosName) {
  ASSERT_EQ(solver::RunSolver(earlysolver::kEarlySolver), 0);
  const std::string in_process = Get("b2.tmp");
  fs::remove(root_ / "b2.tmp");
  for (const char* name : {"EARLYSOL.EXE", "earlysol"}) {
    std::string host_path;
    EXPECT_EQ(pc::dos::ResolveProgram(name, host_path), pc::dos::kOk) << name;
  }
  const pc::dos::ExecResult run = pc::dos::Exec("EARLYSOL.EXE", "");
  ASSERT_EQ(run.error, pc::dos::kOk);
  EXPECT_EQ(run.exit_code, 0);
  EXPECT_EQ(Get("b2.tmp"), in_process);
}

}  // namespace
