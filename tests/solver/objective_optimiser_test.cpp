#include "solverlib/objective_optimiser.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "formats/byte_codec.h"
#include "solver_test_task.h"
#include "solverlib/contradictions.h"
#include "solverlib/evaluator.h"
#include "solverlib/formula_scanner.h"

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

// The start, and with it which of the peaks the ascent reaches, comes from
// the clock.
TEST(ObjectiveOptimiser, TheClockDecidesTheRun) {
  const auto run = [](solver::TimeOfDay time) {
    auto task = MakeTask({{1, 1}}, {{"a", 0, 30}, {"b", 0, 30}}, {"P1=sin(a)+sin(b)"});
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

// An empty range does not move, gives no slope and does not hold the
// others back: b still climbs to its top.
TEST(ObjectiveOptimiser, AnEmptyRangeStaysPut) {
  auto task = MakeTask({{1, 1}}, {{"a", 5, 5}, {"b", 0, 1}}, {"P1=a*b"});
  Objective objective = BuildObjective(task);
  solver::RandomGenerator random;
  solver::AnalysisObserver quiet;
  solver::NameTable best;
  ASSERT_TRUE(solver::OptimiseObjective(objective, {}, 1, 1, random, quiet, best).ok());
  EXPECT_EQ(best[2].value, 5);
  EXPECT_EQ(objective.gradient[2], 0);
  EXPECT_FALSE(std::isnan(best[3].value));
  EXPECT_NEAR(best[3].value, 1, 0.01);
}

TEST(ObjectiveOptimiser, GradientStepStaysInsideTheRange) {
  auto task = MakeTask({{1, 1}}, {{"a", 0, 10}}, {"P1=a"});
  Objective objective = BuildObjective(task);
  auto& a = objective.point.ranges[2];
  a.value = 9;
  double length = 0, base = 0;
  ASSERT_TRUE(solver::ObjectiveGradient(objective, length, base).ok());
  EXPECT_NEAR(length, 10, 1e-5);  // a slope of 1 over a range of 10
  EXPECT_EQ(base, 9);
  EXPECT_EQ(a.value, 9);  // the probe came back
  // A step of 4 would leave the range: it stops at the top, and stays there.
  ASSERT_TRUE(solver::GradientStep(objective, 0.4).ok());
  EXPECT_EQ(a.value, 10);
  ASSERT_TRUE(solver::GradientStep(objective, 0.4).ok());
  EXPECT_EQ(a.value, 10);
  a.value = 2;
  ASSERT_TRUE(solver::GradientStep(objective, 0.1).ok());
  EXPECT_NEAR(a.value, 3, 1e-9);
}

// At the top of its range a name is probed downwards. Its way back up ends
// short of the top (halfway to the bound), so the base is taken again
// there: b's slope is measured from the point where b's probe begins.
TEST(ObjectiveOptimiser, AProbeThatEndsAwayFromItsStartMovesTheBase) {
  auto task = MakeTask({{1, 1}}, {{"a", 0, 1}, {"b", 0, 1}}, {"P1=a*10+b"});
  Objective objective = BuildObjective(task);
  objective.point.ranges[2].value = 1;
  objective.point.ranges[3].value = 0.5;
  double length = 0, base = 0;
  ASSERT_TRUE(solver::ObjectiveGradient(objective, length, base).ok());
  EXPECT_NEAR(objective.gradient[2], 10, 1e-6);
  EXPECT_NEAR(objective.gradient[3], 1, 1e-6);
  EXPECT_LT(objective.point.ranges[2].value, 1);  // a stayed a little below the top
  double here = 0;
  ASSERT_TRUE(solver::EvaluateObjective(objective, here).ok());
  EXPECT_EQ(base, here);
}

// The ascent over objectives that the fixed-size steps of a plain gradient
// ascent get wrong, from several start points each: every result is inside
// the ranges, never worse than its start, and at the optimum.
TEST(ObjectiveOptimiser, ClimbsFromEveryStartToTheOptimum) {
  struct Case {
    const char* what;
    std::vector<solver_test::Indicator> indicators;
    std::vector<solver_test::Param> params;
    std::vector<std::string> formulas;
    std::vector<std::vector<double>> starts;  // empty: each range's bottom, top, middle and a quarter
    std::vector<double> optimum;              // by parameter; NaN where any value will do
    std::vector<double> tolerance;
  };
  const double any = std::nan("");
  const std::vector<Case> cases = {
      {"a tiny slope", {{1, 1}}, {{"a", 0, 10}}, {"P1=0.001*a"}, {}, {10}, {0.01}},
      {"a narrow range beside a wide one", {{1, 1}}, {{"a", 1, 10}, {"b", 0.001f, 0.002f}}, {"P1=a*b"}, {},
       {10, 0.002}, {0.01, 0.00001}},
      {"decreased, one range a hundred times the other", {{1, 0}}, {{"a", 0, 100}, {"b", 0, 1}}, {"P1=a+b"}, {},
       {0, 0}, {1, 0.01}},
      {"a peak inside the range", {{1, 1}}, {{"a", 0, 10}}, {"P1=-(a-3)^2"}, {}, {3}, {0.1}},
      {"a steep peak near the start", {{1, 1}}, {{"a", 0, 10}}, {"P1=-1000*(a-3)^2"}, {{2.99}, {3.01}, {0}},
       {3}, {0.01}},
      {"an empty range beside a free one", {{1, 1}}, {{"a", 5, 5}, {"b", 0, 1}}, {"P1=a*b"}, {}, {5, 1}, {0, 0.01}},
      {"exp near the top of the reals", {{1, 1}}, {{"a", 3, 70}}, {"P1=exp(a)"}, {}, {70}, {0.7}},
      {"weights that sum to 0", {{1, 1}, {-1, 1}}, {{"a", 2, 8}}, {"P1=a", "P2=a"}, {}, {any}, {0}},
      {"blank weights", {{0, 1}, {0, 0}}, {{"a", 2, 8}, {"b", -1, 1}}, {"P1=a*b", "P2=b"}, {}, {any, any}, {0, 0}},
      {"a ridge held by one bound", {{1, 1}}, {{"a", 0, 1}, {"b", 0, 1}}, {"P1=a-(b-0.5)^2"}, {}, {1, 0.5},
       {0.01, 0.01}},
  };
  for (const Case& c : cases) {
    auto task = MakeTask(c.indicators, c.params, c.formulas);
    std::vector<std::vector<double>> starts = c.starts;
    if (starts.empty()) {
      for (const double share : {0.0, 1.0, 0.5, 0.25}) {
        std::vector<double> start;
        for (const auto& p : c.params) start.push_back(p.minimum + share * (p.maximum - p.minimum));
        starts.push_back(start);
      }
    }
    for (const auto& start : starts) {
      Objective objective = BuildObjective(task);
      const solver::NameTable& names = objective.point.formula.names;
      const auto parameter = [&](int n) { return solver::FindParameterByCode(task, names[n].name) - 1; };
      for (int n = 2; n <= names.count; ++n)
        objective.point.ranges[n].value = formats::RoundToReal48(start[static_cast<std::size_t>(parameter(n))]);
      const std::string what = std::string(c.what) + " from " + std::to_string(start[0]);
      double at_start = 0;
      ASSERT_TRUE(solver::EvaluateObjective(objective, at_start).ok()) << what;
      solver::AnalysisObserver quiet;
      solver::NameTable best;
      const Outcome o = solver::ClimbObjective(objective, 1, 1, quiet, best);
      ASSERT_TRUE(o.ok()) << what << ": " << o.error.Text();
      for (int n = 2; n <= names.count; ++n) objective.point.ranges[n].value = best[n].value;
      double at_best = 0;
      ASSERT_TRUE(solver::EvaluateObjective(objective, at_best).ok()) << what;
      EXPECT_GE(at_best, at_start) << what;
      for (int n = 2; n <= best.count; ++n) {
        const auto p = static_cast<std::size_t>(parameter(n));
        EXPECT_GE(best[n].value, c.params[p].minimum) << what << " " << c.params[p].code;
        EXPECT_LE(best[n].value, c.params[p].maximum) << what << " " << c.params[p].code;
        if (!std::isnan(c.optimum[p])) {
          EXPECT_NEAR(best[n].value, c.optimum[p], c.tolerance[p]) << what << " " << c.params[p].code;
        }
      }
    }
  }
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
