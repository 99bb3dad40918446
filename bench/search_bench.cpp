// The solution searches of the largest task against knowledge bases of 1,000,
// 10,000 and 50,000 records in each of prm, elc, std and cnc: opening the
// bases (reading their files), the three searches, and both together.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "formats/byte_codec.h"
#include "formats/file_store.h"
#include "formats/kb_records.h"
#include "formats/record_base.h"
#include "large_bases.h"
#include "largest_task.h"
#include "solverlib/result_block.h"
#include "solverlib/solution_search.h"
#include "solverlib/task_reader.h"

namespace {

using bench::MakeBases;

// Both tables sit behind pointers, so handing a finished AnalysedTask out of the function that
// builds it moves two pointers and not the tables themselves.
struct AnalysedTask {
  std::unique_ptr<solver::TaskTables> task = std::make_unique<solver::TaskTables>();
  std::unique_ptr<solver::ResultBlock> block = std::make_unique<solver::ResultBlock>();
};

// The largest task read and analysed, its contradictions in a result block.
const AnalysedTask& LargestTask() {
  // Built on the first call and shared by later ones. The callers copy the block and read the task
  // through a const reference, so one benchmark cannot change what the next starts from.
  static const AnalysedTask analysed = [] {
    AnalysedTask a;
    solver::StringList strings;
    if (!solver::ReadTaskFile(bench::TaskFile(), *a.task, strings).ok()) std::abort();
    // The analysis state is needed just until the findings are in the block, so it is released
    // here and does not become part of the result.
    auto state = std::make_unique<solver::AnalysisState>();
    solver::AddFindings(*a.block, *a.task, bench::Analyse(*a.task, *state));
    return a;
  }();
  return analysed;
}

// Runs the three searches in turn, and the first failure keeps the later ones from running. They
// write into the block they are given, so it must already hold the task's contradictions and no
// references from an earlier pass.
void Search(const solver::KnowledgeBase& kb, solver::ResultBlock& block, benchmark::State& s) {
  solver::AnalysisObserver quiet;
  int count = 0;
  const solver::TaskTables& task = *LargestTask().task;
  if (!solver::SearchPrinciples(task, kb, block, quiet, count).ok() ||
      !solver::SearchConcreteSolutions(task, kb, block, quiet, count).ok() ||
      !solver::SearchStandardSolutions(task, kb, block, quiet, count).ok())
    s.SkipWithError("a search failed");
}

// The store is filled before the loop, so making the records is not timed. Each pass opens into a
// new KnowledgeBase, whose allocation and release are part of the figure.
void BM_OpenBases(benchmark::State& s) {
  const auto store = MakeBases(static_cast<int>(s.range(0)));
  for (auto _ : s) {
    auto kb = std::make_unique<solver::KnowledgeBase>();
    if (!solver::OpenKnowledgeBase(*store, *kb).ok()) s.SkipWithError("the bases did not open");
    benchmark::DoNotOptimize(kb);
  }
}
BENCHMARK(BM_OpenBases)->Arg(1000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);

void BM_SearchLargestTask(benchmark::State& s) {
  const auto store = MakeBases(static_cast<int>(s.range(0)));
  // One opened base serves every pass, which leaves the searches and the copying of the block as
  // the timed work.
  auto kb = std::make_unique<solver::KnowledgeBase>();
  if (!solver::OpenKnowledgeBase(*store, *kb).ok()) std::abort();
  auto block = std::make_unique<solver::ResultBlock>();
  int references = 0;
  for (auto _ : s) {
    *block = *LargestTask().block;
    // The assignment above has put the analysed block back, so references found in one pass do not
    // pile up in the next.
    Search(*kb, *block, s);
    benchmark::DoNotOptimize(*block);
  }
  // The block still holds the results of the last pass. References are summed over the
  // contradictions, while the standard solutions belong to the block as a whole and are added
  // once.
  for (const auto& c : block->contradictions) references += c.principal.count + c.concrete.count;
  s.counters["contradictions"] = block->contradictions.count;
  s.counters["references"] = references + block->standard.count;
}
BENCHMARK(BM_SearchLargestTask)->Arg(1000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);

void BM_OpenAndSearch(benchmark::State& s) {
  const auto store = MakeBases(static_cast<int>(s.range(0)));
  auto block = std::make_unique<solver::ResultBlock>();
  for (auto _ : s) {
    auto kb = std::make_unique<solver::KnowledgeBase>();
    if (!solver::OpenKnowledgeBase(*store, *kb).ok()) s.SkipWithError("the bases did not open");
    *block = *LargestTask().block;
    Search(*kb, *block, s);
    benchmark::DoNotOptimize(*block);
  }
}
BENCHMARK(BM_OpenAndSearch)->Arg(1000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
