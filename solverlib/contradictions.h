// The contradiction analysis over the finished influence matrix: every
// parameter whose growth helps one indicator and harms another gives a
// contradiction per pair of indicators and per pair of their phases; every
// other parameter with a clear direction gets a value inside its range.
#pragma once

#include <array>
#include <cstdint>

#include "solverlib/bounded_list.h"
#include "solverlib/formula_tables.h"
#include "solverlib/influence_model.h"
#include "solverlib/task_tables.h"

namespace solver {

inline constexpr int kMaxContradictions = 50;
inline constexpr int kMaxOptimalValues = 10;
inline constexpr int kMaxPhasesPerIndicator = 10;

// One contradiction: the parameter, side 1 the indicator its growth worsens,
// side 2 the one it improves, each with a phase number (0: no phase).
struct Contradiction {
  std::uint8_t parameter = 0;
  std::uint8_t worsened = 0;
  std::uint8_t worsened_phase = 0;
  std::uint8_t improved = 0;
  std::uint8_t improved_phase = 0;

  friend bool operator==(const Contradiction&, const Contradiction&) = default;
};

struct OptimalValue {
  std::uint8_t parameter = 0;
  float value = 0;
};

using ContradictionList = BoundedList<Contradiction, kMaxContradictions>;
using OptimalValueList = BoundedList<OptimalValue, kMaxOptimalValues>;
// Phase numbers in ascending order.
using PhaseList = BoundedList<std::uint8_t, kMaxPhasesPerIndicator>;

struct ContradictionFindings {
  ContradictionList contradictions;
  OptimalValueList optimal_values;
  bool phase_lists_truncated = false;  // an indicator lies in more phases than a list holds
};

// Every parameter's value undefined, then the parameters named in
// best_point (names 2..) take its values. An empty table leaves all undefined.
void StoreOptimisedValues(const NameTable& best_point, TaskTables& task);
// Swaps 0 and 1 in the rows of the indicators to be decreased, so that 1
// means "growth helps" in every row.
void FlipDirections(const TaskTables& task, InfluenceMatrix& matrix);
// The phases whose items name indicator k.
PhaseList PhasesOfIndicator(const TaskTables& task, int k);
// Parameter p pulled by every indicator it affects (cells after the flip)
// to the end of its range that serves it, the middle when both directions
// were seen, in proportion to the indicators' weights.
double WeightedParameterValue(const TaskTables& task, const InfluenceMatrix& matrix, int p);

// The whole analysis: optimised values, the flip, then per parameter its
// contradictions or its weighted value, and an optimal-value record for
// every parameter with a value.
ContradictionFindings FindContradictions(TaskTables& task, InfluenceMatrix& matrix,
                                         const NameTable& best_point);

}  // namespace solver
