#include "solverlib/contradictions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cp866/cp866.h"
#include "solver_test_task.h"
#include "solverlib/task_reader.h"

namespace {

using solver::Contradiction;
using solver::InfluenceMatrix;
using solver::UNDEFINED_VALUE;
using solver_test::AddPhase;
using solver_test::MakeTask;

// A matrix from rows of cells, indicator by indicator.
InfluenceMatrix Matrix(const std::vector<std::vector<int>>& rows) {
  InfluenceMatrix m;
  for (std::size_t i = 0; i < rows.size(); ++i)
    for (std::size_t j = 0; j < rows[i].size(); ++j)
      m.Cell(static_cast<int>(i + 1), static_cast<int>(j + 1)) = static_cast<std::uint8_t>(rows[i][j]);
  return m;
}

std::vector<Contradiction> Records(const solver::ContradictionFindings& f) {
  return {f.contradictions.items.begin(), f.contradictions.items.begin() + f.contradictions.count};
}

const solver::NameTable kNoBestPoint{};

// Indicator 1 is to be increased, indicator 2 to be decreased; a raises both.
TEST(Contradictions, GrowthThatRaisesBothSidesOfOppositeWishes) {
  auto task = MakeTask({{1, 1}, {1, 0}}, {{"a", 0, 10}});
  auto m = Matrix({{1}, {1}});
  const auto found = solver::FindContradictions(task, m, kNoBestPoint);
  // The flip: indicator 2's rise is unwanted.
  EXPECT_EQ(m.Cell(2, 1), 0);
  EXPECT_EQ(Records(found), (std::vector<Contradiction>{{1, 2, 0, 1, 0}}));
  EXPECT_EQ(found.optimal_values.count, 0);
  EXPECT_EQ(task.Parameter(1).value, UNDEFINED_VALUE);
}

TEST(Contradictions, OneRecordPerPhasePair) {
  // k1 = 1 lies in phases 1 and 2, k2 = 2 in phase 3 only.
  auto task = MakeTask({{1, 1}, {1, 1}}, {{"a", 0, 10}});
  AddPhase(task, {1});
  AddPhase(task, {1, 3});
  AddPhase(task, {2});
  auto m = Matrix({{1}, {0}});
  const auto found = solver::FindContradictions(task, m, kNoBestPoint);
  EXPECT_EQ(Records(found), (std::vector<Contradiction>{{1, 2, 3, 1, 1}, {1, 2, 3, 1, 2}}));

  // Without a phase on either side: one record with phases 0 and 0.
  auto one_side = MakeTask({{1, 1}, {1, 1}}, {{"a", 0, 10}});
  AddPhase(one_side, {2});
  auto m2 = Matrix({{0}, {1}});
  EXPECT_EQ(Records(solver::FindContradictions(one_side, m2, kNoBestPoint)),
            (std::vector<Contradiction>{{1, 1, 0, 2, 0}}));
}

TEST(Contradictions, PairsInIndicatorOrder) {
  auto task = MakeTask({{1, 1}, {1, 1}, {1, 1}, {1, 1}}, {{"a", 0, 1}, {"b", 0, 1}});
  auto m = Matrix({{0, 1}, {1, 2}, {0, 3}, {3, 0}});
  const auto found = solver::FindContradictions(task, m, kNoBestPoint);
  EXPECT_EQ(Records(found), (std::vector<Contradiction>{
                                {1, 1, 0, 2, 0},  // parameter a: (1, 2), then (2, 3)
                                {1, 3, 0, 2, 0},
                                {2, 4, 0, 1, 0},  // parameter b: (1, 4)
                            }));
}

TEST(Contradictions, WeightedValues) {
  struct Case { std::vector<int> column; std::vector<float> weights; float expected; };
  const Case cases[] = {
      {{1, 1}, {1, 2}, 10},           // both served by growth: the maximum
      {{0, 0}, {1, 3}, 2},            // both by shrinking: the minimum
      {{1, 2}, {1, 5}, 10},           // an unaffected indicator does not pull
      {{3, 1}, {1, 1}, (6 + 10) / 2.0f},  // both directions pull to the middle
      // Weights adding up to 0 count as 1, or pull past a bound: every value
      // stays inside the range.
      {{1, 1}, {1, -1}, 2},           // 10 - 10 = 0: the bottom
      {{1, 1}, {0, 0}, 2},            // blank weights
      {{1, 3}, {3, -1}, 10},          // (30 - 6) / 2 = 12: the top
      {{0, 3}, {3, -1}, 2},           // (6 - 6) / 2 = 0
      {{0, 1}, {1, 1}, 0},            // in contradiction: no weighted value
  };
  for (const auto& c : cases) {
    auto task = MakeTask({{c.weights[0], 1}, {c.weights[1], 1}}, {{"a", 2, 10}});
    auto m = Matrix({{c.column[0]}, {c.column[1]}});
    const auto found = solver::FindContradictions(task, m, kNoBestPoint);
    if (c.column == std::vector<int>{0, 1}) {
      EXPECT_EQ(found.optimal_values.count, 0);
      continue;
    }
    ASSERT_EQ(found.optimal_values.count, 1) << c.column[0] << c.column[1];
    EXPECT_EQ(found.optimal_values.items[0].parameter, 1);
    EXPECT_FLOAT_EQ(found.optimal_values.items[0].value, c.expected);
    EXPECT_FLOAT_EQ(task.Parameter(1).value, c.expected);
  }
}

TEST(Contradictions, OptimisedValuesStand) {
  auto task = MakeTask({{1, 1}, {1, 1}}, {{"a", 0, 10}, {"b", 0, 10}, {"c", 0, 10}, {"d", 0, 10}});
  task.Parameter(4).value = 7;  // left from before: cleared by the analysis
  solver::NameTable best;
  best.count = 3;
  best[1] = solver::FormulaName{std::string_view("y"), 99};
  best[2] = solver::FormulaName{std::string_view("a"), 4.5};
  best[3] = solver::FormulaName{std::string_view("c"), 1.25};
  // a is in contradiction, c has both directions only, b one direction, d none.
  auto m = Matrix({{1, 1, 3, 2}, {0, 2, 3, 2}});
  const auto found = solver::FindContradictions(task, m, best);
  EXPECT_EQ(found.contradictions.count, 1);
  ASSERT_EQ(found.optimal_values.count, 3);
  EXPECT_EQ(found.optimal_values.items[0].parameter, 1);
  EXPECT_EQ(found.optimal_values.items[0].value, 4.5f);
  EXPECT_EQ(found.optimal_values.items[1].parameter, 2);
  EXPECT_EQ(found.optimal_values.items[1].value, 10.0f);
  EXPECT_EQ(found.optimal_values.items[2].parameter, 3);
  EXPECT_EQ(found.optimal_values.items[2].value, 1.25f);
  EXPECT_EQ(task.Parameter(4).value, UNDEFINED_VALUE);
}

// A value given from outside the range is written at its nearest bound.
TEST(Contradictions, OptimisedValuesStayInsideTheRanges) {
  auto task = MakeTask({{1, 1}}, {{"a", 0, 10}, {"b", -5, -1}});
  solver::NameTable best;
  best.count = 3;
  best[2] = solver::FormulaName{std::string_view("a"), 12};
  best[3] = solver::FormulaName{std::string_view("b"), -0.5};
  auto m = Matrix({{1, 0}});
  const auto found = solver::FindContradictions(task, m, best);
  ASSERT_EQ(found.optimal_values.count, 2);
  EXPECT_EQ(found.optimal_values.items[0].value, 10.0f);
  EXPECT_EQ(found.optimal_values.items[1].value, -1.0f);
  EXPECT_EQ(task.Parameter(2).value, -1.0f);
}

TEST(Contradictions, ListsStopAtTheirCapacity) {
  // Indicators 1 and 2 each lie in 12 phases: 10 x 10 pairs for one parameter.
  auto task = MakeTask({{1, 1}, {1, 1}}, {{"a", 0, 1}, {"b", 0, 1}});
  for (int h = 0; h < 24; ++h) AddPhase(task, {h % 2 + 1});
  const solver::PhaseList phases = solver::PhasesOfIndicator(task, 2);
  EXPECT_EQ(phases.count, 10);
  EXPECT_TRUE(phases.truncated);
  EXPECT_EQ(phases.items[0], 2);
  EXPECT_EQ(phases.items[9], 20);

  auto m = Matrix({{1, 1}, {0, 0}});
  const auto found = solver::FindContradictions(task, m, kNoBestPoint);
  EXPECT_EQ(found.contradictions.count, solver::kMaxContradictions);
  EXPECT_TRUE(found.contradictions.truncated);
  EXPECT_TRUE(found.phase_lists_truncated);
  // The 50th pair: indicator 1's fifth phase (9) with indicator 2's tenth (20).
  EXPECT_EQ(found.contradictions.items[49], (Contradiction{1, 2, 20, 1, 9}));
  EXPECT_EQ(found.optimal_values.count, 0);
}

TEST(Contradictions, PhaseListsAreAscendingWithoutRepeats) {
  auto task = MakeTask({{1, 1}, {1, 1}, {1, 1}}, {{"a", 0, 1}});
  AddPhase(task, {2, 3});
  AddPhase(task, {3, 3});
  AddPhase(task, {1});
  AddPhase(task, {3});
  const auto list = solver::PhasesOfIndicator(task, 3);
  EXPECT_EQ(std::vector<int>(list.items.begin(), list.items.begin() + list.count), (std::vector<int>{1, 2, 4}));
  EXPECT_EQ(solver::PhasesOfIndicator(task, 4).count, 0);
}

// A whole task through the reader, the influence model and the analysis:
// Speed (to be increased, in phases 1 and 2) = a*b - c, Mass (to be
// decreased, weight 2, in phase 3) = a + c, every range [1, 10].
TEST(Contradictions, TwoIndicatorTaskWithPhases) {
  const std::vector<std::string> lines = {
      "0", "Title", "Text",
      "2  {Всего показателей}", "1 1 1 Speed", "2 2 0 Mass",
      "3  {Всего параметров}", "1 1 10 A Length", "2 1 10 B Width", "3 1 10 C Depth",
      "3  {Всего  фаз}", "1 1 Start", "1 1 Run", "1 2 Stop",
      "0  {Всего элементов}",
      "2  {Всего Формул=показателей}", "П1=a*b-c", "П2=a+c"};
  std::string file;
  for (const auto& l : lines) file += pc::Cp866FromUtf8(l) + "\r\n";
  solver::TaskTables task;
  solver::StringList strings;
  ASSERT_TRUE(solver::ReadTaskFile(file, task, strings).ok());

  solver::AnalysisState state;
  solver::AnalysisObserver quiet;
  for (int i = 1; i <= task.formula_count; ++i) {
    bool accepted = false;
    ASSERT_TRUE(solver::AnalyseTaskFormula(i, task, state, quiet, accepted).ok());
    ASSERT_TRUE(accepted);
  }
  const auto found = solver::FindContradictions(task, state.matrix, kNoBestPoint);
  // After the flip: a helps Speed and harms Mass (a contradiction); b helps
  // Speed alone (its maximum); c harms both (its minimum).
  EXPECT_EQ(state.matrix.Cell(1, 1), 1);
  EXPECT_EQ(state.matrix.Cell(2, 1), 0);
  EXPECT_EQ(Records(found), (std::vector<Contradiction>{{1, 2, 3, 1, 1}, {1, 2, 3, 1, 2}}));
  ASSERT_EQ(found.optimal_values.count, 2);
  EXPECT_EQ(found.optimal_values.items[0].parameter, 2);
  EXPECT_EQ(found.optimal_values.items[0].value, 10.0f);
  EXPECT_EQ(found.optimal_values.items[1].parameter, 3);
  EXPECT_EQ(found.optimal_values.items[1].value, 1.0f);  // (1 x 1 + 1 x 2) / 3
  EXPECT_EQ(task.ElementOfParameter(1).name_index, 0);   // no element entries
}

}  // namespace
