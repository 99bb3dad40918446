/*
 * Turns the loaded results into flat lists of strings in which a value's position alone decides
 * the field it fills, so adding, dropping or reordering one shifts those after it. Indexes count
 * from 0 while the numbers shown count from 1. Lookups by contradiction go through HeaderOf and
 * lookups of a single solution through SolutionAt, and a place that names nothing gives an empty
 * list. MakeFieldValues then packs a finished list into the form the toolkit takes.
 */
#include "viewer/view_values.h"

#include "viewer/format_real.h"

namespace viewer {
namespace {

// The sign is tested before the cast, because a negative index would turn into a huge unsigned
// one. The pointer refers into the results' vector, so it holds only while that vector is left
// unchanged.
const formats::ContradictionHeader* HeaderOf(const LoadedSolution& r, int i) {
  return i >= 0 && static_cast<std::size_t>(i) < r.contradictions.size() ? &r.contradictions[static_cast<std::size_t>(i)].header
                                                                          : nullptr;
}

const std::string& Title(const LoadedSolution& r) { return r.Name(r.summary.title_name); }
const std::string& TaskText(const LoadedSolution& r) { return r.Name(r.summary.text_name); }

}  // namespace

Values SummaryValues(const LoadedSolution& r) {
  const SolutionSummary& s = r.summary;
  Values v = {std::to_string(s.contradiction_count), std::to_string(s.standard_count), std::to_string(s.principal_total),
              std::to_string(s.concrete_total),      std::to_string(s.optimal_count),  Title(r),
              TaskText(r)};
  // The names come last because their number varies: three indicators make a list of 7 + 3 = 10
  // values.
  for (const std::uint8_t name : r.indicator_names) v.push_back(r.Name(name));
  return v;
}

Values ContradictionValues(const LoadedSolution& r, int i) {
  const formats::ContradictionHeader* h = HeaderOf(r, i);
  // This test also covers the direct indexing of the same vector below.
  if (!h) return {};
  const formats::SolutionContradiction& c = r.contradictions[static_cast<std::size_t>(i)];
  const std::string& parameter = r.Name(h->parameter_name);
  const std::string& element = r.Name(h->element_name);
  Values v = {std::to_string(i + 1), std::to_string(r.summary.contradiction_count), Title(r), TaskText(r),
              std::to_string(c.principal.size()), std::to_string(c.concrete.size())};
  // Side 0 is paired with the minimum and side 1 with the maximum. Each side adds five values, so
  // the whole list has 6 + 10 + 4 = 20.
  const float bounds[2] = {h->minimum, h->maximum};
  for (int side = 0; side < 2; ++side) {
    const formats::ContradictionSide& s = h->sides[static_cast<std::size_t>(side)];
    for (const std::string& t : {parameter, element, FormatReal(bounds[side]), std::string(DirectionWord(s.direction, false)),
                                 r.Name(s.indicator_name)})
      v.push_back(t);
  }
  for (const std::string& t : {parameter, element, FormatReal(h->minimum), FormatReal(h->maximum)}) v.push_back(t);
  return v;
}

const formats::SolutionRef* SolutionAt(const LoadedSolution& r, const ConceptPlace& p) {
  // HeaderOf serves here purely as the range check of the contradiction index. The upper bound of
  // the position waits until the principal or concrete list is chosen, as their lengths can
  // differ.
  if (!HeaderOf(r, p.contradiction) || p.position < 0) return nullptr;
  const formats::SolutionContradiction& c = r.contradictions[static_cast<std::size_t>(p.contradiction)];
  const auto& list = p.principal ? c.principal : c.concrete;
  return static_cast<std::size_t>(p.position) < list.size() ? &list[static_cast<std::size_t>(p.position)] : nullptr;
}

bool HasSecondPage(const formats::SolutionRef& ref) { return ref.second_reference != 0; }

int ConceptPattern(const formats::SolutionRef& ref, bool second_page) {
  // The pattern number is the low 16 bits of the page's reference: 0x00020004 gives pattern 4.
  const auto word = second_page ? static_cast<std::uint32_t>(ref.second_reference) : static_cast<std::uint32_t>(ref.first_reference);
  return static_cast<int>(word & 0xFFFFu);
}

// Drops everything above the low 16 bits of the picture field, as ConceptPattern does with the
// references.
int SolutionNumber(const formats::SolutionRef& ref) { return static_cast<int>(ref.picture & 0xFFFFu); }

std::string ConceptLabel(const ConceptPlace& p) {
  // Both numbers are raised by one: contradiction 2, position 0, concrete, second page gives
  // "3.1c+".
  return std::to_string(p.contradiction + 1) + "." + std::to_string(p.position + 1) + (p.principal ? "p" : "c") +
         (p.second_page ? "+" : "");
}

Values ConceptValues(const LoadedSolution& r, const ConceptPlace& p) {
  const formats::SolutionRef* ref = SolutionAt(r, p);
  if (!ref) return {};
  // The dereference needs no test of its own: SolutionAt has returned a record, which it does only
  // when HeaderOf found this contradiction.
  const formats::ContradictionHeader& h = *HeaderOf(r, p.contradiction);
  const std::string& parameter = r.Name(h.parameter_name);
  const std::string& element = r.Name(h.element_name);
  Values v = {ConceptLabel(p)};
  // Whatever the pattern, the label and then a direction and an indicator for each side come
  // first.
  for (const formats::ContradictionSide& s : h.sides) {
    v.emplace_back(DirectionWord(s.direction, true));
    v.push_back(r.Name(s.indicator_name));
  }
  const int pattern = ConceptPattern(*ref, p.second_page);
  // What follows depends on the pattern. Numbers up to 3 add the element alone, 4 adds eight
  // values and 6 adds five; 5 and those above 6 add nothing more.
  if (pattern <= 3) {
    v.push_back(element);
  } else if (pattern == 4) {
    // The parameter's name is repeated because each phase is followed by its own parameter and
    // bound: first phase with the minimum, second with the maximum.
    for (const std::string& t : {parameter, element, r.Name(h.sides[0].phase_name), parameter, FormatReal(h.minimum),
                                 r.Name(h.sides[1].phase_name), parameter, FormatReal(h.maximum)})
      v.push_back(t);
  } else if (pattern == 6) {
    for (const std::string& t : {parameter, element, parameter, FormatReal(h.minimum), FormatReal(h.maximum)}) v.push_back(t);
  }
  return v;
}

Values PrincipalTextValues(const LoadedSolution& r, int i, int n) {
  const formats::ContradictionHeader* h = HeaderOf(r, i);
  if (!h) return {};
  const std::string& parameter = r.Name(h->parameter_name);
  const std::string minimum = FormatReal(h->minimum), maximum = FormatReal(h->maximum);
  const std::string& phase1 = r.Name(h->sides[0].phase_name);
  const std::string& phase2 = r.Name(h->sides[1].phase_name);
  // These four values open the list for every n; the switch only chooses the tail that follows
  // them.
  Values v = {r.Name(h->element_name), parameter, minimum, maximum};
  Values more;
  switch (n) {
    // Cases 6, 8 and 11 differ from 7 only in where the parameter stands: after the two phases
    // here, before them there. The lists are equally long, so a mix-up would show as wrong text
    // and not as a missing value.
    case 6: case 8: case 11: more = {phase1, phase2, parameter, minimum, maximum}; break;
    case 7: more = {parameter, phase1, phase2, minimum, maximum}; break;
    case 9: more = {parameter, minimum, parameter, r.Name(h->element_name), maximum}; break;
    case 12: case 15: more = {parameter, minimum, parameter, maximum}; break;
    default:
      // Takes n up to 5 as well as 10, 13 and 14. From 16 on the tail stays empty and the list
      // ends after its first four values.
      if (n < 6 || n == 10 || n == 13 || n == 14) more = {parameter, minimum, maximum};
      break;
  }
  v.insert(v.end(), more.begin(), more.end());
  return v;
}

std::vector<std::pair<int, int>> ElementNamePoints(int n) {
  // The four corners of a grid, 126 apart across and 77 apart down.
  const std::pair<int, int> top_left{280, 107}, top_right{406, 107}, low_left{280, 184}, low_right{406, 184};
  switch (n) {
    case 6: return {top_left, top_right, low_left, low_right};
    case 7: case 8: return {top_left, top_right};
    case 11: return {top_left, top_right, low_left};
    case 10: case 12: return {top_left};
    // Numbers below 5 get one name; 5, 9 and those from 13 on get two, one above the other on the
    // left.
    default: return n < 5 ? std::vector{top_left} : std::vector{top_left, low_left};
  }
}

Values OptimalValues(const LoadedSolution& r) {
  Values v;
  // Three values per record with no count in front, so record k starts at position 3k.
  for (const formats::OptimalValueRecord& o : r.optimal_values)
    for (const std::string& t : {r.Name(o.parameter_name), r.Name(o.element_name), FormatReal(o.value)}) v.push_back(t);
  return v;
}

Values StandardHeadValues(const LoadedSolution& r, int standard_index) {
  return {Title(r), TaskText(r), std::to_string(standard_index + 1)};
}

std::vector<std::string> ServedIndicators(const LoadedSolution& r, int standard_index) {
  std::vector<std::string> names;
  if (standard_index < 0 || static_cast<std::size_t>(standard_index) >= r.standard.size()) return names;
  const std::uint32_t mask = r.standard[static_cast<std::size_t>(standard_index)].indicator_mask;
  // Bit i of the mask stands for the indicator at position i, so mask 5 (bits 0 and 2) gives the
  // first and third names. The limit of 32 keeps the shift within the mask's width.
  for (std::size_t i = 0; i < r.indicator_names.size() && i < 32; ++i)
    if (mask & (1u << i)) names.push_back(r.Name(r.indicator_names[i]));
  return names;
}

pictoolkit::FieldValueList MakeFieldValues(const Values& values) {
  pictoolkit::FieldValueList list;
  // Stops at the first value refused and does not skip it: a later, shorter value might still fit
  // and would then land in the wrong field.
  for (const std::string& value : values)
    if (!pictoolkit::AppendFieldValue(list, value)) break;
  // Splitting comes after the loop, once all the values that went in are in the list.
  pictoolkit::SplitFieldValues(list);
  return list;
}

}  // namespace viewer
