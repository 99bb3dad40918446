// The analysis of the largest task the solver's tables hold: 10 indicators,
// 10 parameters, 50 phases, 10 elements and 10 equations of 60 characters
// that name every parameter.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "largest_task.h"
#include "solver/contradictions.h"
#include "solver/influence_model.h"
#include "solver/task_reader.h"

namespace {

void BM_ReadTask(benchmark::State& s) {
  solver::TaskTables task;
  solver::StringList strings;
  for (auto _ : s) {
    if (!solver::ReadTaskFile(bench::TaskFile(), task, strings).ok()) std::abort();
    benchmark::DoNotOptimize(task);
  }
}
BENCHMARK(BM_ReadTask)->Unit(benchmark::kMicrosecond);

void BM_AnalyseTask(benchmark::State& s) {
  solver::TaskTables read;
  solver::StringList strings;
  if (!solver::ReadTaskFile(bench::TaskFile(), read, strings).ok()) std::abort();
  auto state = std::make_unique<solver::AnalysisState>();
  int contradictions = 0;
  for (auto _ : s) {
    solver::TaskTables task = read;
    state->matrix.Reset();
    state->random.seed = 0;
    const auto found = bench::Analyse(task, *state);
    contradictions = found.contradictions.count;
    benchmark::DoNotOptimize(found);
  }
  s.counters["contradictions"] = contradictions;
}
BENCHMARK(BM_AnalyseTask)->Unit(benchmark::kMicrosecond);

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

}  // namespace

BENCHMARK_MAIN();
