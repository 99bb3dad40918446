#include "solver/objective_optimiser.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "solver/contradictions.h"
#include "solver/evaluator.h"
#include "solver/formula_scanner.h"
#include "solver_test_task.h"

namespace {

using solver::Objective;
using solver::Outcome;
using solver::ParsedFormula;
using solver_test::MakeTask;
using solver_test::Recorder;

// The objective of the task's formulas, each parsed and appended with its
// indicator's direction and weight, then bound.
Objective BuildObjective(solver::TaskTables& task) {
  Objective objective;
  for (int i = 1; i <= task.formula_count; ++i) {
    solver::RemoveBlanks(task.Formula(i));
    ParsedFormula parsed;
    if (solver::ParseFormula(task.Formula(i), parsed).status != solver::ParseStatus::kAccepted) continue;
    const auto& indicator = task.Indicator(i);
    EXPECT_TRUE(solver::AppendObjectiveTerm(indicator.direction, indicator.weight, parsed, objective).ok());
  }
  EXPECT_TRUE(solver::BindObjectiveNames(task, objective).ok());
  return objective;
}

std::string Relation(std::string s) {
  for (char& c : s) {
    if (c == '~') c = '\xF7';
    else if (c == 'U') c = '\x18';
    else if (c == 'D') c = '\x19';
  }
  return s;
}

const std::string kStart(solver::kObjectiveStart.view());

TEST(ObjectiveOptimiser, ObjectiveTexts) {
  struct Case {
    std::vector<solver_test::Indicator> indicators;
    std::vector<std::string> formulas;
    std::string expected;  // after "П0=0"
  };
  const std::vector<Case> cases = {
      {{{1, 1}, {1, 0}}, {Relation("P1~aU,bD"), Relation("P2~cU")}, ""},
      {{{0.5f, 1}, {1, 0}}, {"P1=a*b", "P2=a+c"}, "+0.50*(a*b)-1.00*(a+c)"},
      {{{-0.5f, 1}}, {"P1=a-b"}, "+-0.50*(a-b)"},
      {{{12.5f, 0}}, {"P1 = - a"}, "-12.50*(-a)"},
      {{{1, 1}, {2, 1}}, {Relation("P1~aU"), "P2=(a+b)/c"}, "+2.00*((a+b)/c)"},
      {{{1, 1}, {1, 1}}, {"", "P2=c^2"}, "+1.00*(c^2)"},
  };
  for (const Case& c : cases) {
    auto task = MakeTask(c.indicators, {{"a", 1, 10}, {"b", 1, 10}, {"c", 1, 10}}, c.formulas);
    const Objective objective = BuildObjective(task);
    EXPECT_EQ(objective.text, kStart + c.expected);
    EXPECT_EQ(objective.empty(), c.expected.empty()) << c.expected;
    // Every objective text is itself an equation of the formula language.
    ParsedFormula parsed;
    EXPECT_EQ(solver::ParseFormula(objective.text, parsed).status, solver::ParseStatus::kAccepted) << c.expected;
  }
}

// Term by term, the objective has the value its text has when parsed and
// evaluated.
TEST(ObjectiveOptimiser, TermsEvaluateAsTheText) {
  auto task = MakeTask({{0.5f, 1}, {1.25f, 0}, {-2, 1}},
                       {{"a", 1, 10}, {"b", 2, 3}, {"c", -5, 5}},
                       {"P1=a*b-c/2", "P2=sqrt(a+b)^3", "P3=sin(c)*a-b"});
  Objective objective = BuildObjective(task);
  ParsedFormula parsed;
  ASSERT_EQ(solver::ParseFormula(objective.text, parsed).status, solver::ParseStatus::kAccepted);
  ASSERT_EQ(objective.point.formula.names.count, parsed.names.count);
  // After the first, most points move one name, as the gradient's probes do.
  const double points[][3] = {{1, 2, -5},       {3.5, 2.25, 0.125}, {3.5, 2.75, 0.125},
                              {3.5, 2.75, -1}, {10, 2.75, -1},     {10, 3, 5}};
  for (const auto& p : points) {
    for (int n = 2; n <= parsed.names.count; ++n) {
      const std::string_view name = parsed.names[n].name;
      const double v = name == "a" ? p[0] : name == "b" ? p[1] : p[2];
      parsed.names[n].value = v;
      objective.point.ranges[n].value = v;
    }
    double value = 0;
    ASSERT_TRUE(solver::EvaluateObjective(objective, value).ok());
    const solver::Evaluation text_value = solver::EvaluateFormula(parsed.tokens, parsed.names);
    ASSERT_EQ(text_value.status, solver::Evaluation::Status::kValue);
    EXPECT_EQ(value, text_value.value) << p[0];
  }
}

// Every accepted equation counts, however long the text grows; the error
// message shows its first 255 characters.
TEST(ObjectiveOptimiser, LongObjectivesKeepEveryTerm) {
  std::vector<solver_test::Indicator> indicators;
  std::vector<std::string> formulas;
  for (int i = 1; i <= 10; ++i) {
    indicators.push_back({1, 1});
    formulas.push_back("P" + std::to_string(i) + "=a+b+c+a*b+b*c+a*c+a*a+b*b+c*c+a*b*c+a/b+b/c+c/a+" + std::to_string(i));
  }
  auto task = MakeTask(indicators, {{"a", 1, 2}, {"b", 1, 2}, {"c", 1, 2}}, formulas);
  Objective objective = BuildObjective(task);
  EXPECT_EQ(objective.terms.size(), 10u);
  EXPECT_GT(objective.text.size(), 500u);
  EXPECT_EQ(objective.ShownText().view(), std::string_view(objective.text).substr(0, 255));
  for (int n = 2; n <= objective.point.formula.names.count; ++n) objective.point.ranges[n].value = 1;
  double value = 0;
  ASSERT_TRUE(solver::EvaluateObjective(objective, value).ok());
  // Each term at a = b = c = 1: 13 + i.
  EXPECT_EQ(value, 10 * 13 + 55);
}

TEST(ObjectiveOptimiser, SeedFromTheTimeOfDay) {
  EXPECT_EQ(solver::SeedFromTime(12, 34, 56, 78), (56u * 256 + 78) * 65536 + 12 * 256 + 34);
  EXPECT_EQ(solver::SeedFromTime(23, 59, 59, 99), (59u * 256 + 99) * 65536 + 23 * 256 + 59);
}

TEST(ObjectiveOptimiser, ClimbsToTheBestPointInsideTheRanges) {
  // Increased: -(a-3)^2 + b peaks at a = 3 and the top of b; decreased: c is pushed down.
  auto task = MakeTask({{1, 1}, {1, 0}}, {{"a", 0, 10}, {"b", -1, 1}, {"c", 2, 4}},
                       {"P1=-(a-3)^2+b", "P2=c"});
  Objective objective = BuildObjective(task);
  solver::RandomGenerator random;
  Recorder observer;
  solver::NameTable best;
  ASSERT_TRUE(solver::OptimiseObjective(objective, {10, 20, 30, 40}, 2, 2, random, observer, best).ok());
  ASSERT_EQ(best.count, 4);
  solver::StoreOptimisedValues(best, task);
  EXPECT_NEAR(task.Parameter(1).value, 3, 0.01);
  EXPECT_NEAR(task.Parameter(2).value, 1, 0.01);
  EXPECT_NEAR(task.Parameter(3).value, 2, 0.01);
  for (int p = 1; p <= 3; ++p) {
    EXPECT_GE(task.Parameter(p).value, task.Parameter(p).minimum);
    EXPECT_LE(task.Parameter(p).value, task.Parameter(p).maximum);
  }
  // One poll and one bar step an iteration, in the last share of the bar.
  EXPECT_EQ(observer.polls, solver::OPTIMISER_ITERATIONS);
  ASSERT_EQ(observer.progress.size(), 500u);
  EXPECT_EQ(observer.progress.front(), (std::pair<std::uint32_t, std::uint32_t>{1001, 1500}));
  EXPECT_EQ(observer.progress.back(), (std::pair<std::uint32_t, std::uint32_t>{1500, 1500}));
}

TEST(ObjectiveOptimiser, TheClockDecidesTheRun) {
  const auto run = [](solver::TimeOfDay time) {
    auto task = MakeTask({{1, 1}}, {{"a", 0, 10}, {"b", 0, 10}}, {"P1=a*b-a*a/4+sin(b)"});
    Objective objective = BuildObjective(task);
    solver::RandomGenerator random;
    solver::AnalysisObserver quiet;
    solver::NameTable best;
    EXPECT_TRUE(solver::OptimiseObjective(objective, time, 1, 1, random, quiet, best).ok());
    return std::vector<double>{best[2].value, best[3].value};
  };
  const auto first = run({9, 15, 0, 0});
  EXPECT_EQ(run({9, 15, 0, 0}), first);
  EXPECT_NE(run({9, 15, 0, 1}), first);
}

// An empty range does not move and gives no slope; the run goes on.
TEST(ObjectiveOptimiser, AnEmptyRangeStaysPut) {
  auto task = MakeTask({{1, 1}}, {{"a", 5, 5}, {"b", 0, 1}}, {"P1=a*b"});
  Objective objective = BuildObjective(task);
  EXPECT_EQ(solver::SmallestStep(objective, 500), 0);
  solver::RandomGenerator random;
  solver::AnalysisObserver quiet;
  solver::NameTable best;
  ASSERT_TRUE(solver::OptimiseObjective(objective, {}, 1, 1, random, quiet, best).ok());
  EXPECT_EQ(best[2].value, 5);
  EXPECT_EQ(objective.gradient[2], 0);
  EXPECT_FALSE(std::isnan(best[3].value));
}

TEST(ObjectiveOptimiser, GradientStepStaysInsideTheRange) {
  auto task = MakeTask({{1, 1}}, {{"a", 0, 10}}, {"P1=a"});
  Objective objective = BuildObjective(task);
  auto& a = objective.point.ranges[2];
  a.value = 9;
  double length = 0;
  ASSERT_TRUE(solver::ObjectiveGradient(objective, length).ok());
  EXPECT_NEAR(length, 1, 1e-6);
  // A step of 4 along a slope of 1 would leave the range: halfway to the top.
  ASSERT_TRUE(solver::GradientStep(objective, length, 4 / (2 / std::numbers::pi * std::atan(1.0))).ok());
  EXPECT_NEAR(a.value, 9.5, 1e-9);
  a.value = 2;
  ASSERT_TRUE(solver::GradientStep(objective, length, 1).ok());
  EXPECT_NEAR(a.value, 2 + std::atan(1.0) * 2 / std::numbers::pi, 1e-6);
}

TEST(ObjectiveOptimiser, StopsWhenAsked) {
  auto task = MakeTask({{1, 1}}, {{"a", 0, 10}}, {"P1=a"});
  Objective objective = BuildObjective(task);
  solver::RandomGenerator random;
  Recorder observer;
  observer.stop_at = 7;
  solver::NameTable best;
  const Outcome o = solver::OptimiseObjective(objective, {}, 1, 1, random, observer, best);
  EXPECT_EQ(o.kind, Outcome::Kind::kUserAbort);
  EXPECT_EQ(observer.progress.size(), 6u);
  EXPECT_EQ(best.count, 0);
}

// An evaluation error shows the objective, not the formula it came from.
TEST(ObjectiveOptimiser, ErrorsShowTheObjective) {
  auto task = MakeTask({{1, 1}}, {{"a", -1, 1}}, {"P1=ln(a)"});
  Objective objective = BuildObjective(task);
  solver::RandomGenerator random;
  solver::AnalysisObserver quiet;
  solver::NameTable best;
  const Outcome o = solver::OptimiseObjective(objective, {0, 0, 1, 0}, 1, 1, random, quiet, best);
  ASSERT_EQ(o.kind, Outcome::Kind::kFormulaError);
  EXPECT_EQ(o.error.code, solver::FormulaErrorCode::kLogArgument);
  EXPECT_EQ(o.error.formula.view(), objective.text);
}

TEST(ObjectiveOptimiser, NamesThatAreNoParameterAreError5) {
  auto task = MakeTask({{1, 1}}, {{"a", 0, 1}}, {});
  ParsedFormula parsed;
  ASSERT_EQ(solver::ParseFormula("P1=a+P1", parsed).status, solver::ParseStatus::kAccepted);
  Objective objective;
  ASSERT_TRUE(solver::AppendObjectiveTerm(1, 1, parsed, objective).ok());
  const Outcome o = solver::BindObjectiveNames(task, objective);
  ASSERT_EQ(o.kind, Outcome::Kind::kFormulaError);
  EXPECT_EQ(o.error.code, solver::FormulaErrorCode::kIncorrectName);
}

}  // namespace
