// The principal, concrete and standard searches.
#include "solverlib/solution_search.h"

#include <algorithm>
#include <cmath>

namespace solver {
namespace {

// The knowledge-base bar: every step is kept within 0..total, and nothing is
// shown while the bases are all empty.
class BaseBar {
 public:
  BaseBar(const KnowledgeBase& kb, AnalysisObserver& observer) : total_(kb.BaseTotal()), observer_(observer) {}
  void Show(std::int64_t from, std::int64_t to) {
    if (total_ == 0) return;
    const auto clamp = [this](std::int64_t v) {
      // The clamp works on 64-bit values before narrowing, so a step that starts below zero
      // becomes 0 and not a huge unsigned number. This happens at the start of SearchPrinciples:
      // while the share is still 0, the step runs from -1 to 0 and arrives as 0 to 0.
      return static_cast<std::uint32_t>(std::clamp<std::int64_t>(v, 0, total_));
    };
    observer_.BaseProgress(clamp(from), clamp(std::max(from, to)), total_);
  }

 private:
  std::uint32_t total_;
  AnalysisObserver& observer_;
};

// The bar's position after each step of a search over every contradiction:
// the count of steps divided by the number of contradictions, kept without
// a division a step.
class StepShare {
 public:
  explicit StepShare(int contradictions) : per_(contradictions) {}
  // Returns the number of calls so far divided by per_, rounded down. With 3 contradictions six
  // calls give 0, 0, 1, 1, 1, 2. The searches call it only inside their loop over the
  // contradictions, so per_ is at least 1 by then.
  std::int64_t Next() {
    if (++remainder_ == per_) {
      remainder_ = 0;
      ++quotient_;
    }
    return quotient_;
  }

 private:
  int per_;
  int remainder_ = 0;
  std::int64_t quotient_ = 0;
};

// A term of a standard solution's score is kept within this bound, so that
// the sum over every list item and indicator never leaves 64 bits.
constexpr double kTermLimit = 0x1p50;

// One list item's share of the score, in hundredths. Number 1 with weight 0.125 gives 12.5, which
// rounds to the even 12 in the default rounding mode.
std::int64_t StandardTerm(std::uint16_t number, float weight) {
  double term = std::nearbyint(static_cast<double>(number) * static_cast<double>(weight) * 100.0);
  // NaN would pass through the clamp, and converting it to an integer is undefined, so it counts
  // as 0. Infinities need no such test because the clamp brings them to the bound.
  if (std::isnan(term)) term = 0;
  return static_cast<std::int64_t>(std::clamp(term, -kTermLimit, kTermLimit));
}

// The picture number fills the low 16 bits and the second word the high 16: picture 5 with second
// word 2 gives 0x00020005.
std::uint32_t PictureDword(std::uint16_t picture_number, std::uint16_t second_word) {
  return static_cast<std::uint32_t>(picture_number) | static_cast<std::uint32_t>(second_word) << 16;
}

int ParameterOf(const ContradictionRecord& c) { return c.header.sides[0].parameter; }

}  // namespace

// Side 0 supplies the parameter, as in ParameterOf, so the code and the concrete match speak of
// the same element. With element flag 1, task flag 0 and both sides in one phase the result is 7 -
// (4 + 0 + 1) = 2.
int ContradictionCode(const TaskTables& task, const formats::ContradictionHeader& header) {
  const int element_flag = task.ElementOfParameter(header.sides[0].parameter).element_flag;
  const int same_phase = header.sides[0].phase_name == header.sides[1].phase_name ? 1 : 0;
  return 7 - (4 * element_flag + 2 * task.task_flag + same_phase);
}

bool PrincipleHasCode(const PrmRecord& record, int code) {
  // The range is tested before the narrowing to a byte; otherwise a code such as 263 would turn
  // into 7 and match wrongly.
  if (code < 0 || code >= kContradictionCodes) return false;
  return std::find(record.list.begin(), record.list.end(), static_cast<std::uint8_t>(code)) != record.list.end();
}

// Gathers everything that depends on the contradiction alone, so that the scan over the records
// only has to compare.
ConcreteMatcher PrepareConcreteMatch(const TaskTables& task, const formats::ElcCodeGroups& groups, int code, int p) {
  ConcreteMatcher m;
  if (p < 1 || p > task.parameter_count) return m;  // no parameter: no item B fits
  // A code out of range leaves item_b_fits all false, and Matches then refuses every record
  // whatever its element or list.
  if (code >= 0 && code < kContradictionCodes)
    for (const std::uint8_t value : groups.Values(static_cast<std::size_t>(code)))
      if (value >= 1 && value <= 7) m.item_b_fits[value] = true;
  m.parameter_id = task.Parameter(p).id;
  const std::int16_t element_code = task.ElementOfParameter(p).element_code;
  m.element_code = element_code;
  m.any_item_a = element_code == kAnyRecordElementCode || element_code == kTypedElementCode;
  return m;
}

// The record must come from a successful read, since its index is used without a test. One list
// item equal to the parameter's id is enough, and an empty list never matches.
bool ConcreteMatcher::Matches(const ElcRecord& record) const {
  const formats::ElcIndexRecord& index = *record.index;
  if (!item_b_fits[index.item_b]) return false;
  const bool element_fits =
      index.item_a == formats::kAnyElementItemA || any_item_a || std::int32_t{index.item_a} == element_code;
  if (!element_fits) return false;
  for (std::size_t i = 0; i < index.list_count; ++i)
    if (std::int32_t{ElcItem(record, i)} == parameter_id) return true;
  return false;
}

// The mask may be set although the result is false: two items of number 1 with weights 0.5 and
// -0.5 add 50 and -50, so the score is 0 while both bits are on. Use the mask only after a true
// result.
bool StandardMatches(const TaskTables& task, const StdRecord& record, std::int64_t& score, std::uint32_t& mask) {
  score = 0;
  mask = 0;
  for (std::size_t j = 0; j < record.index->list_count; ++j) {
    const formats::StdListItem item = StdItem(record, j);
    // The loop goes on after a hit, so indicators that share an id each add their term and set
    // their own bit.
    for (int k = 1; k <= task.indicator_count; ++k) {
      const IndicatorEntry& indicator = task.Indicator(k);
      if (std::int32_t{indicator.id} != std::int32_t{item.entry}) continue;
      score += StandardTerm(item.number, indicator.weight);
      mask |= std::uint32_t{1} << (k - 1);
    }
  }
  // A negative sum is a match as well.
  return score != 0;
}

bool AddPrincipleRef(ResultBlock& block, const KnowledgeBase& kb, int i, std::uint32_t r) {
  PrmRecord record;
  if (!ReadPrmRecord(kb.principles, r, record)) return false;
  formats::SolutionRef ref;
  ref.text_offset = record.index->text_offset;
  ref.picture = PictureDword(record.index->picture_number, record.index->second_word);
  // Principles are cross-referenced by their record number r.
  const CrossRefPair refs = FindCrossRefs(kb.cross_references, formats::CncIndexRecord::kPrinciples, r);
  ref.first_reference = refs.first;
  ref.second_reference = refs.second;
  return block.contradictions.items[i - 1].principal.Add(ref);
}

bool AddConcreteRef(ResultBlock& block, const KnowledgeBase& kb, int i, std::uint32_t r) {
  ElcRecord record;
  if (!ReadElcRecord(kb.concrete, r, record)) return false;
  formats::SolutionRef ref;
  ref.text_offset = record.index->text_offset;
  ref.picture = PictureDword(record.index->picture_number, record.index->second_word);
  // Concrete solutions are cross-referenced by item B and not by record number, so records with
  // the same item B look up the same pair.
  const CrossRefPair refs = FindCrossRefs(kb.cross_references, formats::CncIndexRecord::kConcrete, record.index->item_b);
  ref.first_reference = refs.first;
  ref.second_reference = refs.second;
  return block.contradictions.items[i - 1].concrete.Add(ref);
}

bool AddStandardRef(ResultBlock& block, const KnowledgeBase& kb, std::uint32_t r, std::uint32_t mask) {
  StdRecord record;
  if (!ReadStdRecord(kb.standard, r, record)) return false;
  formats::StandardRef ref;
  ref.text_offset = record.index->text_offset;
  ref.picture = PictureDword(record.index->picture_number, record.index->second_word);
  ref.indicator_mask = mask;
  return block.standard.Add(ref);
}

Outcome SearchPrinciples(const TaskTables& task, const KnowledgeBase& kb, ResultBlock& block,
                         AnalysisObserver& observer, int& count) {
  BaseBar bar(kb, observer);
  count = 0;
  const int contradictions = block.contradictions.count;
  StepShare share(contradictions);
  for (int i = 1; i <= contradictions; ++i) {
    const int code = ContradictionCode(task, block.contradictions.items[i - 1].header);
    if (observer.StopRequested()) return Outcome::UserAbort();
    PrmRecord record;
    // The read that finds no record more counts as a step too.
    for (std::uint32_t r = 1;; ++r) {
      const bool found = ReadPrmRecord(kb.principles, r, record);
      // Only stored references are counted; a hit that the full list turns away leaves count
      // alone.
      if (found && PrincipleHasCode(record, code) && AddPrincipleRef(block, kb, i, r)) ++count;
      const std::int64_t q = share.Next();
      bar.Show(q - 1, q);
      if (!found) break;
    }
  }
  // Covers the whole share of the principles in one step, also when there was no contradiction and
  // the loop never ran.
  bar.Show(0, kb.principles.count());
  return Outcome::Continue();
}

Outcome SearchConcreteSolutions(const TaskTables& task, const KnowledgeBase& kb, ResultBlock& block,
                                AnalysisObserver& observer, int& count) {
  BaseBar bar(kb, observer);
  count = 0;
  // The concrete solutions' share of the bar begins where that of the principles ends.
  const std::int64_t before = kb.principles.count();
  const int contradictions = block.contradictions.count;
  StepShare share(contradictions);
  for (int i = 1; i <= contradictions; ++i) {
    const ContradictionRecord& c = block.contradictions.items[i - 1];
    const int code = ContradictionCode(task, c.header);
    if (observer.StopRequested()) return Outcome::UserAbort();
    const ConcreteMatcher matcher = PrepareConcreteMatch(task, kb.code_groups, code, ParameterOf(c));
    ElcRecord record;
    for (std::uint32_t r = 1; ReadElcRecord(kb.concrete, r, record); ++r) {
      if (matcher.Matches(record) && AddConcreteRef(block, kb, i, r)) ++count;
      // Unlike in SearchPrinciples, the read that finds nothing is no step here: 2 contradictions
      // over 50 records make 100 steps, and the share ends at 50.
      const std::int64_t q = share.Next();
      if (observer.StopRequested()) return Outcome::UserAbort();
      bar.Show(before + q - 1, before + q);
    }
  }
  bar.Show(before, before + kb.concrete.count());
  return Outcome::Continue();
}

Outcome SearchStandardSolutions(const TaskTables& task, const KnowledgeBase& kb, ResultBlock& block,
                                AnalysisObserver& observer, int& count) {
  BaseBar bar(kb, observer);
  count = 0;
  // The names go in before the scan and in indicator order, the order of the mask bits, whether or
  // not a record matches later.
  for (int k = 1; k <= task.indicator_count; ++k) AddIndicatorName(block, task, k);
  const std::int64_t before = std::int64_t{kb.principles.count()} + kb.concrete.count();
  StdRecord record;
  for (std::uint32_t r = 1; ReadStdRecord(kb.standard, r, record); ++r) {
    std::int64_t score = 0;
    std::uint32_t mask = 0;
    // The result of the add is not needed, because count is taken from the list itself after the
    // scan.
    if (StandardMatches(task, record, score, mask)) AddStandardRef(block, kb, r, mask);
    if (observer.StopRequested()) return Outcome::UserAbort();
    bar.Show(before + r - 1, before + r);
  }
  count = block.standard.count;
  bar.Show(before, before + kb.standard.count());
  return Outcome::Continue();
}

}  // namespace solver
