// The searches of the knowledge base after the contradiction analysis: for
// every contradiction the principles that resolve its kind of contradiction
// and the concrete solutions that fit its parameter, kind and element; for
// the task the standard solutions that concern its indicators. Each hit
// becomes a reference in the result block.
#pragma once

#include <array>
#include <cstdint>

#include "solverlib/analysis_observer.h"
#include "solverlib/kb_readers.h"
#include "solverlib/outcome.h"
#include "solverlib/result_block.h"
#include "solverlib/task_tables.h"

namespace solver {

inline constexpr int kContradictionCodes = 8;
// Element codes of a task element that fits every concrete solution.
// So does kTypedElementCode (-1), which also stands in for a parameter
// without an element entry.
inline constexpr std::int16_t kAnyRecordElementCode = 786;

// 7 - (4 x element flag + 2 x task flag + same phase): bit 2 set when the
// parameter's element flag is clear, bit 1 when the task flag is clear, bit 0
// when the two sides lie in different phases. Flags other than 0 and 1 can
// give a code outside 0..7, which no principle and no concrete solution
// matches.
int ContradictionCode(const TaskTables& task, const formats::ContradictionHeader& header);

// The principle's list holds the code.
bool PrincipleHasCode(const PrmRecord& record, int code);

// What a concrete solution must have to fit contradiction code `code` of
// parameter p: the parameter's id among its list items, an item B of the
// code's group (values 1..7 only), and an item A that fits the parameter's
// element (equal to its code, or 787 for every element, or any item A when
// the element code is 786 or -1, as it is for a parameter without an element).
struct ConcreteMatcher {
  std::array<bool, 256> item_b_fits{};
  std::int32_t parameter_id = 0;
  bool any_item_a = false;
  std::int32_t element_code = 0;

  bool Matches(const ElcRecord& record) const;
};

ConcreteMatcher PrepareConcreteMatch(const TaskTables& task, const formats::ElcCodeGroups& groups, int code, int p);
inline bool ConcreteMatches(const TaskTables& task, const formats::ElcCodeGroups& groups,
                            const ElcRecord& record, int code, int p) {
  return PrepareConcreteMatch(task, groups, code, p).Matches(record);
}

// Sums Round(number x weight x 100) (ties to even) over the list items and
// the indicators whose id equals the item's entry, setting bit k - 1 of the
// mask for each such indicator k. The record matches when the sum is not 0.
bool StandardMatches(const TaskTables& task, const StdRecord& record, std::int64_t& score,
                     std::uint32_t& mask);

// New references at the end of contradiction i's lists (1-based) or of the
// standard list; false when the list is full.
bool AddPrincipleRef(ResultBlock& block, const KnowledgeBase& kb, int i, std::uint32_t r);
bool AddConcreteRef(ResultBlock& block, const KnowledgeBase& kb, int i, std::uint32_t r);
bool AddStandardRef(ResultBlock& block, const KnowledgeBase& kb, std::uint32_t r, std::uint32_t mask);

// The three searches, in this order, each scanning its base from record 1
// to the end and moving the knowledge-base bar over its share of the base
// total. count receives the number of references stored. A stop by the user
// ends a search with Outcome::UserAbort.
Outcome SearchPrinciples(const TaskTables& task, const KnowledgeBase& kb, ResultBlock& block,
                         AnalysisObserver& observer, int& count);
Outcome SearchConcreteSolutions(const TaskTables& task, const KnowledgeBase& kb, ResultBlock& block,
                                AnalysisObserver& observer, int& count);
Outcome SearchStandardSolutions(const TaskTables& task, const KnowledgeBase& kb, ResultBlock& block,
                                AnalysisObserver& observer, int& count);

}  // namespace solver
