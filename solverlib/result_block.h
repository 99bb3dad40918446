// What the solver found, as the result files will carry it: the
// contradictions with their principal and concrete references, the indicator
// names and standard references, the optimal values, and the task's title
// and text. Every list holds what the result files hold and drops the rest.
#pragma once

#include <array>
#include <cstdint>

#include "formats/solution_file.h"
#include "solverlib/bounded_list.h"
#include "solverlib/contradictions.h"
#include "solverlib/task_tables.h"

namespace solver {

inline constexpr int kMaxSolutionRefs = 50;
inline constexpr int kMaxStandardRefs = 50;
inline constexpr int kMaxIndicatorNames = 50;

using SolutionRefList = BoundedList<formats::SolutionRef, kMaxSolutionRefs>;

struct ContradictionRecord {
  formats::ContradictionHeader header;
  SolutionRefList principal;
  SolutionRefList concrete;
};

struct OptimalValueItem {
  std::uint8_t parameter = 0;  // where the shell shows the value
  formats::OptimalValueRecord record;
};

struct ResultBlock {
  std::uint8_t title_index = 0;
  std::uint8_t text_index = 0;
  std::array<std::uint8_t, 4> reserved{};
  BoundedList<ContradictionRecord, kMaxContradictions> contradictions;
  BoundedList<std::uint8_t, kMaxIndicatorNames> indicator_names;
  BoundedList<formats::StandardRef, kMaxStandardRefs> standard;
  BoundedList<OptimalValueItem, kMaxOptimalValues> optimal_values;
};

// The header of a contradiction of parameter p between indicator k1 (side 1,
// worsened) in phase h1 and indicator k2 (side 2, improved) in phase h2;
// phase 0 is no phase.
formats::ContradictionHeader MakeContradictionHeader(const TaskTables& task, int p, int k1, int h1,
                                                     int k2, int h2);

// Each appends to its list; false when the list is full and nothing was added.
bool AddContradiction(ResultBlock& block, const TaskTables& task, const Contradiction& c);
bool AddOptimalValue(ResultBlock& block, const TaskTables& task, int p);
bool AddIndicatorName(ResultBlock& block, const TaskTables& task, int k);

// The contradictions and optimal values of the analysis, in their order.
void AddFindings(ResultBlock& block, const TaskTables& task, const ContradictionFindings& findings);
// Title and text index of the task.
void CopyTaskTextRefs(ResultBlock& block, const TaskTables& task);

// The block with the task's texts as the result files lay it out.
formats::SolutionFile ToSolutionFile(const ResultBlock& block, const StringList& strings);

}  // namespace solver
