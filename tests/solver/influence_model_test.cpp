#include "solverlib/influence_model.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "solver_test_task.h"

namespace {

using solver::AnalysisState;
using solver::FormulaErrorCode;
using solver::Outcome;
using solver_test::MakeTask;
using solver_test::Recorder;

// Parses formula i of the task and analyses it into state.
Outcome Analyse(solver::TaskTables& task, AnalysisState& state, int i, solver::AnalysisObserver& observer) {
  bool accepted = false;
  const Outcome o = solver::AnalyseTaskFormula(i, task, state, observer, accepted);
  EXPECT_TRUE(accepted || !o.ok()) << task.Formula(i).view();
  return o;
}

std::vector<int> Row(const AnalysisState& state, int i, int parameters) {
  std::vector<int> row;
  for (int j = 1; j <= parameters; ++j) row.push_back(state.matrix.Cell(i, j));
  return row;
}

std::string Rel(std::string s) {
  for (char& c : s) {
    if (c == '~') c = '\xF7';
    else if (c == 'U') c = '\x18';
    else if (c == 'D') c = '\x19';
    else if (c == 'B') c = '\x12';
  }
  return s;
}

TEST(InfluenceModel, MatrixStartsUnknown) {
  solver::InfluenceMatrix m;
  for (int i = 1; i <= 10; ++i)
    for (int j = 1; j <= 10; ++j) ASSERT_EQ(m.Cell(i, j), solver::kNoEffect);
}

// a*b - c on [1, 10]: growth of a or b raises it (the other factor is at
// least 1), growth of c lowers it, at every point.
TEST(InfluenceModel, ProductMinusParameter) {
  auto task = MakeTask({{1, 1}}, {{"a", 1, 10}, {"b", 1, 10}, {"c", 1, 10}}, {"P1 = a*b - c"});
  AnalysisState state;
  solver::AnalysisObserver quiet;
  ASSERT_TRUE(Analyse(task, state, 1, quiet).ok());
  EXPECT_EQ(Row(state, 1, 3), (std::vector<int>{1, 1, 0}));
  EXPECT_EQ(task.Formula(1), "P1=a*b-c");  // blanks removed in place
  // Ten samples of three names: thirty draws of the generator.
  solver::RandomGenerator fresh;
  for (int d = 0; d < 30; ++d) fresh.Random(1000);
  EXPECT_EQ(state.random.seed, fresh.seed);
}

// The same on [0, 10]: at the first point a = 0, and its probe moves it.
TEST(InfluenceModel, ProductMinusParameterFromZero) {
  auto task = MakeTask({{1, 1}}, {{"a", 0, 10}, {"b", 0, 10}, {"c", 0, 10}}, {"y=a*b-c"});
  AnalysisState state;
  solver::AnalysisObserver quiet;
  ASSERT_TRUE(Analyse(task, state, 1, quiet).ok());
  EXPECT_EQ(Row(state, 1, 3), (std::vector<int>{1, 1, 0}));
}

// (a-5)^2 on [0, 10] with the draws 0, 31, 861, ...: the samples at a = 0 and
// a = 0.31 see it fall, the one at a = 8.61 sees it rise.
TEST(InfluenceModel, SquareSeenFallingThenRising) {
  auto task = MakeTask({{1, 1}}, {{"a", 0, 10}}, {"y=(a-5)^2"});
  AnalysisState state;
  ASSERT_EQ(solver::ParseFormula(task.Formula(1), state.current.formula).status,
            solver::ParseStatus::kAccepted);
  ASSERT_TRUE(solver::BindFormulaNames(task, state.current).ok());
  solver::RangeEntry& a = state.current.ranges[2];
  EXPECT_EQ(a.parameter, 1);

  ASSERT_TRUE(solver::PickRandomPoint(state.current, state.random).ok());
  EXPECT_EQ(a.value, 0);
  double base = 0;
  ASSERT_TRUE(solver::EvaluateAtPoint(state.current, base).ok());
  EXPECT_EQ(base, 25);
  std::uint8_t code = 9;
  ASSERT_TRUE(solver::ClassifyEffect(state.current, 2, base, code).ok());
  EXPECT_EQ(code, solver::kFalls);
  // Up by a thousandth of the range and back: near the start, not beyond it.
  EXPECT_GE(a.value, 0);
  EXPECT_LT(a.value, 1e-9);

  ASSERT_TRUE(solver::PickRandomPoint(state.current, state.random).ok());
  EXPECT_NEAR(a.value, 0.31, 1e-12);
  ASSERT_TRUE(solver::PickRandomPoint(state.current, state.random).ok());
  EXPECT_NEAR(a.value, 8.61, 1e-11);

  // The whole analysis: stopped before the third sample the cell is 0,
  // after all ten samples 3.
  auto task2 = task;
  AnalysisState two;
  Recorder stop_third;
  stop_third.stop_at = 5;  // two polls per sample
  EXPECT_EQ(Analyse(task2, two, 1, stop_third).kind, Outcome::Kind::kUserAbort);
  EXPECT_EQ(two.matrix.Cell(1, 1), solver::kFalls);

  AnalysisState all;
  solver::AnalysisObserver quiet;
  ASSERT_TRUE(Analyse(task, all, 1, quiet).ok());
  EXPECT_EQ(all.matrix.Cell(1, 1), solver::kBothDirections);
}

TEST(InfluenceModel, StepParameterBounds) {
  struct Case { int direction; double minimum, value, maximum, expected; };
  const Case cases[] = {
      {+1, 0, 5, 10, 5.01},      {-1, 0, 5, 10, 4.99},
      {+1, 0, 10, 10, 10},       {+1, 0, 9.995, 10, 9.9975},  // reaching the bound: halfway
      {-1, 0, 0.005, 10, 0.0025}, {+1, 5, 5, 5, 5},            // an empty range stays put
      {+1, 10, 5, 0, 7.5},                                      // a reversed range: no crash
  };
  for (const auto& c : cases) {
    solver::RangeEntry e{c.minimum, c.value, c.maximum, 1};
    ASSERT_TRUE(solver::StepParameter(c.direction, e));
    EXPECT_NEAR(e.value, c.expected, 1e-11) << c.value;
  }
}

// The first sample draws 0: a stands at its minimum, and its probe ends
// halfway between the minimum and the upward step. That move must not count
// as an effect of the names classified after a.
TEST(InfluenceModel, CellsOfVariablesWithoutEffect) {
  auto task = MakeTask({{1, 1}, {1, 1}}, {{"a", 1, 10}, {"b", 1, 10}}, {"y=a+b*0", "a=a*b"});
  AnalysisState state;
  solver::AnalysisObserver quiet;
  ASSERT_TRUE(Analyse(task, state, 1, quiet).ok());
  ASSERT_TRUE(Analyse(task, state, 2, quiet).ok());
  EXPECT_EQ(Row(state, 1, 2), (std::vector<int>{1, 2}));
  // The left side a counts as 0 on the right side and is never sampled.
  EXPECT_EQ(Row(state, 2, 2), (std::vector<int>{2, 2}));
}

TEST(InfluenceModel, RelationArrows) {
  struct Case { std::string formula; std::vector<int> row; };
  const Case cases[] = {
      {Rel("y~aU,bD,cB"), {1, 0, 3}},
      {Rel("y~(a+b)U,c"), {2, 2, 2}},  // only an arrow right behind a code counts
      {Rel("y~a,bDU,"), {2, 0, 2}},
      {Rel("y~a,aU"), {1, 2, 2}},      // no arrow at the first a: no conflict
      {Rel("y~cU"), {2, 2, 1}},        // an arrow at the last token
  };
  for (const auto& c : cases) {
    auto task = MakeTask({{1, 1}}, {{"a", 0, 1}, {"b", 0, 1}, {"c", 0, 1}}, {c.formula});
    AnalysisState state;
    solver::AnalysisObserver quiet;
    ASSERT_TRUE(Analyse(task, state, 1, quiet).ok()) << c.formula;
    EXPECT_EQ(Row(state, 1, 3), c.row) << c.formula;
    EXPECT_EQ(state.random.seed, 0u);  // relations draw nothing
  }
}

// A parameter line without a code gives an empty code; number tokens have
// an empty text too, and must not be taken for that parameter.
TEST(InfluenceModel, EmptyCodeMatchesNoNumber) {
  auto task = MakeTask({{1, 1}}, {{"", 0, 1}, {"b", 0, 1}}, {Rel("y~5U,bD")});
  AnalysisState state;
  solver::AnalysisObserver quiet;
  ASSERT_TRUE(Analyse(task, state, 1, quiet).ok());
  EXPECT_EQ(Row(state, 1, 2), (std::vector<int>{2, 0}));
}

TEST(InfluenceModel, ErrorsOfBindingAndAnalysis) {
  struct Case { std::string formula; FormulaErrorCode code; };
  const Case cases[] = {
      {"y=a+x", FormulaErrorCode::kIncorrectName},
      {Rel("y~zU"), FormulaErrorCode::kIncorrectName},  // relations are bound too
      {"y=sina", FormulaErrorCode::kIncorrectName},
      {"y=abcdefghij", FormulaErrorCode::kIncorrectName},
      {Rel("y~aU,aD"), FormulaErrorCode::kLogicalInconsistency},
      {"y=1/(a-a)", FormulaErrorCode::kDivisionByZero},
      {"y=ln(a-1)", FormulaErrorCode::kLogArgument},
      {"y=b", FormulaErrorCode::kOverflow},  // b's range is beyond the stored real
      {"y=a*", FormulaErrorCode::kInvalidSyntax},
  };
  for (const auto& c : cases) {
    auto task = MakeTask({{1, 1}}, {{"a", 0, 1}, {"b", 0, 3e38f}}, {c.formula});
    AnalysisState state;
    solver::AnalysisObserver quiet;
    const Outcome o = Analyse(task, state, 1, quiet);
    ASSERT_EQ(o.kind, Outcome::Kind::kFormulaError) << c.formula;
    EXPECT_EQ(o.error.code, c.code) << c.formula;
    EXPECT_EQ(o.ExitCode(), static_cast<int>(c.code));
    EXPECT_EQ(o.error.formula, c.formula);
  }
}

TEST(InfluenceModel, TextsThatAreNoFormulaAreSkipped) {
  for (const char* text : {"", "   ", "5=a", "a+b"}) {
    auto task = MakeTask({{1, 1}}, {{"a", 0, 1}}, {text});
    AnalysisState state;
    Recorder recorder;
    bool accepted = true;
    EXPECT_TRUE(solver::AnalyseTaskFormula(1, task, state, recorder, accepted).ok());
    EXPECT_FALSE(accepted) << text;
    EXPECT_EQ(state.matrix.Cell(1, 1), solver::kNoEffect);
    EXPECT_TRUE(recorder.progress.empty());  // the run paints this formula's step
  }
}

TEST(InfluenceModel, ProgressAndStopPolls) {
  auto task = MakeTask({{1, 1}, {1, 1}}, {{"a", 0, 1}, {"b", 0, 1}}, {Rel("y~aU,bD"), "y=a+b"});
  AnalysisState state;
  Recorder relation;
  ASSERT_TRUE(Analyse(task, state, 1, relation).ok());
  // Seven tokens: steps 7 x (i - 1) + t - 1 of 7 x (F + 1), 50 ms each, then i of F + 1.
  std::vector<std::pair<std::uint32_t, std::uint32_t>> expected;
  for (std::uint32_t t = 2; t <= 7; ++t) expected.emplace_back(t - 1, 21);
  expected.emplace_back(1, 3);
  EXPECT_EQ(relation.progress, expected);
  EXPECT_EQ(relation.paused_ms, 6 * 50);
  EXPECT_EQ(relation.polls, 0);

  Recorder equation;
  ASSERT_TRUE(Analyse(task, state, 2, equation).ok());
  expected.clear();
  for (std::uint32_t s = 1; s <= 10; ++s) expected.emplace_back(10 + s, 30);
  expected.emplace_back(2, 3);
  EXPECT_EQ(equation.progress, expected);
  EXPECT_EQ(equation.polls, 20);  // before each sample and before merging it

  Recorder stop_first;
  stop_first.stop_at = 1;
  AnalysisState fresh;
  const Outcome o = Analyse(task, fresh, 2, stop_first);
  EXPECT_EQ(o.kind, Outcome::Kind::kUserAbort);
  EXPECT_EQ(o.ExitCode(), solver::EXIT_USER_ABORT);
  EXPECT_EQ(fresh.random.seed, 0u);
}

TEST(InfluenceModel, SameTaskSameMatrix) {
  const std::vector<std::string> formulas = {"y=sin(a)*b-c/(a+1)", "y=(a-0.5)^2+ln(b+1)", "y=exp(c)-a*b"};
  std::array<solver::InfluenceMatrix, 2> results;
  for (auto& result : results) {
    auto task = MakeTask({{1, 1}, {1, 0}, {2, 1}}, {{"a", 0, 1}, {"b", 0, 2}, {"c", -1, 1}}, formulas);
    AnalysisState state;
    solver::AnalysisObserver quiet;
    for (int i = 1; i <= 3; ++i) ASSERT_TRUE(Analyse(task, state, i, quiet).ok());
    result = state.matrix;
  }
  EXPECT_EQ(results[0].cells, results[1].cells);
  EXPECT_EQ(results[0].Cell(3, 3), solver::kRises);
  EXPECT_EQ(results[0].Cell(2, 1), solver::kBothDirections);
}

TEST(InfluenceModel, MergeRules) {
  solver::InfluenceMatrix m;
  solver::FormulaUnderAnalysis f;
  f.formula.names.count = 3;
  f.ranges[2].parameter = 1;
  f.ranges[3].parameter = 2;
  struct Step { std::uint8_t code_a, code_b, cell_a, cell_b; };
  const Step steps[] = {
      {2, 1, 2, 1},  // 2 leaves a cell alone; an unknown cell takes the code
      {0, 1, 0, 1},
      {0, 0, 0, 3},  // 1 then 0: both directions
      {1, 2, 3, 3},
      {0, 1, 3, 3},  // 3 stays
  };
  for (const auto& s : steps) {
    f.effect_codes[2] = s.code_a;
    f.effect_codes[3] = s.code_b;
    solver::MergeInfluenceRow(m, 4, f);
    EXPECT_EQ(m.Cell(4, 1), s.cell_a);
    EXPECT_EQ(m.Cell(4, 2), s.cell_b);
  }
  EXPECT_EQ(m.Cell(3, 1), solver::kNoEffect);  // other rows untouched
}

}  // namespace
