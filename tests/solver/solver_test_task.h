// Small tasks built in code for the analysis tests.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "solverlib/analysis_observer.h"
#include "solverlib/task_tables.h"

namespace solver_test {

// Fills solver::TaskTables directly from short lists, with no task file and no string list, and
// provides an observer that keeps what it is told. MakeTask sets the indicators, parameters and
// formulas and returns the task by value; AddPhase then appends phases to that task. The lists
// must fit the fixed tables, because sizes are only narrowed to a byte here.
struct Param {
  const char* code;
  float minimum;
  float maximum;
};

struct Indicator {
  float weight;
  int direction;  // 0: to be decreased
};

inline solver::TaskTables MakeTask(const std::vector<Indicator>& indicators,
                                   const std::vector<Param>& params,
                                   const std::vector<std::string>& formulas = {}) {
  solver::TaskTables task;
  task.indicator_count = static_cast<std::uint8_t>(indicators.size());
  for (std::size_t k = 0; k < indicators.size(); ++k) {
    task.indicators[k].weight = indicators[k].weight;
    task.indicators[k].direction = static_cast<std::uint8_t>(indicators[k].direction);
    // Name indexes start at 3 because a task read from a file stores its title and text first; no
    // strings stand behind them here.
    task.indicators[k].name_index = static_cast<std::uint8_t>(3 + k);
  }
  task.parameter_count = static_cast<std::uint8_t>(params.size());
  for (std::size_t p = 0; p < params.size(); ++p) {
    task.parameters[p].code = params[p].code;
    task.parameters[p].minimum = params[p].minimum;
    task.parameters[p].maximum = params[p].maximum;
  }
  task.formula_count = static_cast<std::uint8_t>(formulas.size());
  for (std::size_t i = 0; i < formulas.size(); ++i) task.formulas[i] = formulas[i];
  return task;
}

// Adds a phase whose items are the given indicators.
inline void AddPhase(solver::TaskTables& task, const std::vector<int>& indicators) {
  solver::PhaseEntry& e = task.phases[task.phase_count++];
  e.item_count = static_cast<std::uint8_t>(indicators.size());
  // Items are indicator numbers counted from 1, not array positions.
  for (std::size_t t = 0; t < indicators.size(); ++t) e.items[t] = static_cast<std::uint8_t>(indicators[t]);
}

// Records what the analysis reports; asks to stop at poll number stop_at.
struct Recorder : solver::AnalysisObserver {
  int stop_at = 0;
  int polls = 0;
  int paused_ms = 0;
  std::vector<std::pair<std::uint32_t, std::uint32_t>> progress;

  // Counting comes before comparing, so stop_at 1 stops the first poll and the default 0 matches
  // none. Only the one poll says stop: with stop_at 3 the answers are false, false, true, false.
  bool StopRequested() override { return ++polls == stop_at; }
  void FormulaProgress(std::uint32_t step, std::uint32_t steps) override { progress.emplace_back(step, steps); }
  void Pause(int ms) override { paused_ms += ms; }
};

}  // namespace solver_test
