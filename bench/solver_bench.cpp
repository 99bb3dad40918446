// The analysis of the largest task the solver's tables hold: 10 indicators,
// 10 parameters, 50 phases, 10 elements and 10 equations of 60 characters
// that name every parameter.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "largest_task.h"
#include "solverlib/contradictions.h"
#include "solverlib/influence_model.h"
#include "solverlib/objective_optimiser.h"
#include "solverlib/task_reader.h"

namespace {

// The tables and the string list are made once and filled again by every pass, so their
// construction stays out of the figure.
void BM_ReadTask(benchmark::State& s) {
  solver::TaskTables task;
  solver::StringList strings;
  for (auto _ : s) {
    if (!solver::ReadTaskFile(bench::TaskFile(), task, strings).ok()) std::abort();
    benchmark::DoNotOptimize(task);
  }
}
BENCHMARK(BM_ReadTask)->Unit(benchmark::kMicrosecond);

// The task is read once, outside the timing. Each pass then works on its own copy, because Analyse
// takes the tables by a reference it may write through.
void BM_AnalyseTask(benchmark::State& s) {
  solver::TaskTables read;
  solver::StringList strings;
  if (!solver::ReadTaskFile(bench::TaskFile(), read, strings).ok()) std::abort();
  auto state = std::make_unique<solver::AnalysisState>();
  int contradictions = 0;
  for (auto _ : s) {
    solver::TaskTables task = read;
    // The matrix and the seed outlive a pass inside the state. Without these two resets a pass
    // would start from what the one before it left, and the passes would not do equal work.
    state->matrix.Reset();
    state->random.seed = 0;
    const auto found = bench::Analyse(task, *state);
    contradictions = found.contradictions.count;
    benchmark::DoNotOptimize(found);
  }
  s.counters["contradictions"] = contradictions;
}
BENCHMARK(BM_AnalyseTask)->Unit(benchmark::kMicrosecond);

// Needs no spare copy of the tables, since each pass reads the text into them again before
// analysing. The state is still reset by hand.
void BM_ReadAndAnalyseTask(benchmark::State& s) {
  auto task = std::make_unique<solver::TaskTables>();
  auto strings = std::make_unique<solver::StringList>();
  auto state = std::make_unique<solver::AnalysisState>();
  for (auto _ : s) {
    if (!solver::ReadTaskFile(bench::TaskFile(), *task, *strings).ok()) std::abort();
    state->matrix.Reset();
    state->random.seed = 0;
    benchmark::DoNotOptimize(bench::Analyse(*task, *state));
  }
}
BENCHMARK(BM_ReadAndAnalyseTask)->Unit(benchmark::kMicrosecond);

// The optimiser's 500 gradient steps over the objective of the ten equations.
void BM_OptimiseObjective(benchmark::State& s) {
  solver::TaskTables task;
  solver::StringList strings;
  if (!solver::ReadTaskFile(bench::TaskFile(), task, strings).ok()) std::abort();
  auto state = std::make_unique<solver::AnalysisState>();
  // The objective is assembled once here and never handed to the optimiser, which gets a copy
  // renewed at each pass.
  auto built = std::make_unique<solver::Objective>();
  solver::AnalysisObserver quiet;
  for (int i = 1; i <= task.formula_count; ++i) {
    bool accepted = false;
    if (!solver::AnalyseTaskFormula(i, task, *state, quiet, accepted).ok() || !accepted) std::abort();
    const solver::IndicatorEntry& indicator = task.Indicator(i);
    // Takes the formula from state->current, so it must follow the analysis of the same formula,
    // before the loop goes on to the next one.
    if (!solver::AppendObjectiveTerm(indicator.direction, indicator.weight, state->current.formula, *built).ok())
      std::abort();
  }
  // Names are bound once, after the terms of all the formulas have been appended.
  if (!solver::BindObjectiveNames(task, *built).ok()) std::abort();
  auto objective = std::make_unique<solver::Objective>();
  solver::NameTable best;
  for (auto _ : s) {
    *objective = *built;
    // A new generator in each pass keeps one run from going on with the random sequence of the run
    // before.
    solver::RandomGenerator random;
    if (!solver::OptimiseObjective(*objective, {12, 30, 15, 50}, 10, 10, random, quiet, best).ok()) std::abort();
    benchmark::DoNotOptimize(best);
  }
}
BENCHMARK(BM_OptimiseObjective)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
