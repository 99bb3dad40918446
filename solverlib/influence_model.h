// The influence model: for every formula, how its indicator reacts when each
// parameter grows. An equation is probed at random points of the parameter
// ranges; a relation states the reaction with arrows. The answers go into
// the 10 x 10 influence matrix, row = indicator (= formula), column = parameter.
#pragma once

#include <array>
#include <cstdint>

#include "solverlib/analysis_observer.h"
#include "solverlib/evaluator.h"
#include "solverlib/formula_parser.h"
#include "solverlib/outcome.h"
#include "solverlib/random.h"
#include "solverlib/task_tables.h"

namespace solver {

inline constexpr int SAMPLE_STEPS = 1000;
inline constexpr int SAMPLES_PER_FORMULA = 10;
inline constexpr int kRelationPauseMs = 50;

// Cell codes. After the direction flip of the contradiction analysis, 1
// means growth moves the indicator the wanted way and 0 the unwanted way.
inline constexpr std::uint8_t kFalls = 0;
inline constexpr std::uint8_t kRises = 1;
inline constexpr std::uint8_t kNoEffect = 2;
inline constexpr std::uint8_t kBothDirections = 3;

struct InfluenceMatrix {
  std::array<std::array<std::uint8_t, kMaxParameters>, kMaxIndicators> cells;

  InfluenceMatrix() { Reset(); }
  // Every cell "no effect known".
  void Reset() {
    for (auto& row : cells) row.fill(kNoEffect);
  }
  std::uint8_t& Cell(int i, int j) { return cells[i - 1][j - 1]; }
  std::uint8_t Cell(int i, int j) const { return cells[i - 1][j - 1]; }
};

// The range and current value of each name of the formula under analysis,
// by name number. Name 1, the left side, is never bound and stays 0.
struct RangeEntry {
  double minimum = 0;
  double value = 0;
  double maximum = 0;
  std::uint8_t parameter = 0;  // the parameter the name is bound to
};

struct FormulaUnderAnalysis {
  ParsedFormula formula;
  // Compiled when the names are bound: the probes move one name at a time,
  // and an evaluation works out again only the parts that read a moved one.
  FormulaProgram program;
  FormulaMemo memo;
  NameChanges changes;
  std::array<RangeEntry, kMaxNames + 1> ranges{};
  std::array<std::uint8_t, kMaxNames + 1> effect_codes{};  // of the sample being merged
};

// What the influence analysis keeps across the formulas of a run.
struct AnalysisState {
  InfluenceMatrix matrix;
  RandomGenerator random;
  FormulaUnderAnalysis current;
  // Shares of the formula bar beyond one a formula: 1 for the optimisation
  // of the combined objective, 0 in a build without it.
  std::uint32_t extra_bar_shares = 1;
};

// Binds names 2.. of the parsed formula to the parameters with those codes
// and takes their ranges, and compiles the formula. A name that is no
// parameter code is error 5.
Outcome BindFormulaNames(const TaskTables& task, FormulaUnderAnalysis& f);

// The formula's value with every name at its range entry's value.
Outcome EvaluateAtPoint(FormulaUnderAnalysis& f, double& value);
// Every name 2.. at minimum + Random(1000) / 1000 x (maximum - minimum).
Outcome PickRandomPoint(FormulaUnderAnalysis& f, RandomGenerator& random);
// Moves a value by a thousandth of its range up (+1) or down (-1); a step
// that would reach a bound goes halfway to it instead. False when the value
// cannot be stored as a real.
bool StepParameter(int direction, RangeEntry& e);
// The effect of nudging name n upwards at the current point, whose formula
// value is base: kRises, kFalls or kNoEffect.
Outcome ClassifyEffect(FormulaUnderAnalysis& f, int n, double base, std::uint8_t& code);

// Merges the sample's effect codes into row i: a new 2 or an equal code
// keeps the cell, 0 and 1 together give 3, an unknown cell takes the code.
void MergeInfluenceRow(InfluenceMatrix& matrix, int i, const FormulaUnderAnalysis& f);
// Sets row i from the arrows of a relation: the arrow right behind a
// parameter's code decides its cell; naming a parameter again is error 7.
Outcome ApplyRelationArrows(int i, const TaskTables& task, AnalysisState& state,
                            AnalysisObserver& observer);
// Analyses the parsed and bound formula i into row i of the matrix.
Outcome AnalyseFormula(int i, const TaskTables& task, AnalysisState& state,
                       AnalysisObserver& observer);

// Formula i of the task from its text: blanks removed, parsed, bound and
// analysed. accepted tells whether it parsed; a text that is no formula is
// skipped and leaves the matrix as it was.
Outcome AnalyseTaskFormula(int i, TaskTables& task, AnalysisState& state,
                           AnalysisObserver& observer, bool& accepted);

}  // namespace solver
