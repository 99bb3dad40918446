// Reading and checking the solver's results.
#include "viewer/solution_records.h"

namespace viewer {
namespace {

LoadOutcome Damaged(std::string_view file, std::string what) { return {false, std::string(file), std::move(what)}; }

// Whether every 1-based name index names one of the texts (0 names none).
template <typename... Indexes>
bool WithinNames(std::size_t names, Indexes... indexes) {
  // The bound is inclusive because indexes start at 1: with 3 names, 0 to 3 pass and 4 fails. One
  // index out of range fails the whole check.
  return ((static_cast<std::size_t>(indexes) <= names) && ...);
}

}  // namespace

const std::string& LoadedSolution::Name(int index) const {
  // Static, because the function returns a reference and the empty text must outlive the call.
  static const std::string kNone;
  if (index < 1 || static_cast<std::size_t>(index) > names.size()) return kNone;
  return names[static_cast<std::size_t>(index) - 1];
}

// The byte is first reduced to 0 or 1, then 2 is added for lower case: direction 7 in lower case
// gives 1 + 2 = 3, "increase ".
std::string_view DirectionWord(std::uint8_t direction, bool upper_case) {
  return kDirectionWords[(direction != 0 ? 1u : 0u) + (upper_case ? 0u : 2u)];
}

// Only spaces at the end are cut; leading ones stay. For "AB  " the last other character is at 1,
// so the first 2 characters are kept.
std::string TrimName(std::string_view name) {
  const auto end = name.find_last_not_of(' ');
  return end == std::string_view::npos ? std::string() : std::string(name.substr(0, end + 1));
}

LoadOutcome DecodeResults(std::span<const std::uint8_t> index_bytes, std::span<const std::uint8_t> result_bytes,
                          LoadedSolution& out) {
  // Cleared before any check, so every early return leaves out empty. The accepted results are
  // built in a separate object and moved here as the last step.
  out = LoadedSolution{};
  formats::SolutionIndexFile index;
  if (!formats::DecodeSolutionIndexFile(index_bytes, index))
    return Damaged(formats::kSolutionIndexFileName, "shorter than its contradiction count");
  // The offsets are cut before the results file is decoded against them, so contradictions past
  // the first 50 are dropped and do not count as damage.
  if (index.contradiction_offsets.size() > kMaxContradictions) index.contradiction_offsets.resize(kMaxContradictions);
  formats::SolutionFile results;
  if (!formats::DecodeSolutionFile(result_bytes, index, results))
    return Damaged(formats::kSolutionFileName, "a part lies past the end of the file");

  const std::size_t names = results.texts.size();
  if (!WithinNames(names, results.title_index, results.text_index))
    return Damaged(formats::kSolutionFileName, "the task's title or text names no text");
  for (const auto& c : results.contradictions) {
    if (c.principal.size() > kMaxSolutionRecords || c.concrete.size() > kMaxSolutionRecords)
      return Damaged(formats::kSolutionFileName, "a contradiction has more than 50 solutions of a kind");
    const auto& h = c.header;
    if (!WithinNames(names, h.parameter_name, h.element_name, h.sides[0].indicator_name, h.sides[0].phase_name,
                     h.sides[1].indicator_name, h.sides[1].phase_name))
      return Damaged(formats::kSolutionFileName, "a contradiction names no text");
  }
  // Unlike surplus contradictions, too many indicators, standard references or solutions of one
  // contradiction are not cut but make the results damaged.
  if (results.indicator_names.size() > kMaxIndicators)
    return Damaged(formats::kSolutionFileName, "more than 50 indicators");
  for (const std::uint8_t name : results.indicator_names)
    if (!WithinNames(names, name)) return Damaged(formats::kSolutionFileName, "an indicator names no text");
  if (results.standard.size() > kMaxSolutionRecords)
    return Damaged(formats::kSolutionFileName, "more than 50 standard solutions");
  for (const auto& v : results.optimal_values)
    if (!WithinNames(names, v.parameter_name, v.element_name))
      return Damaged(formats::kSolutionFileName, "an optimal value names no text");

  LoadedSolution s;
  s.contradiction_offsets = index.contradiction_offsets;
  s.standard_offset = index.standard_offset;
  s.optimal_offset = index.optimal_offset;
  // Each text keeps its entry even when trimming empties it; skipping one would shift the 1-based
  // indexes checked above.
  for (const auto& text : results.texts) s.names.push_back(TrimName(text));
  // These lists are moved out of results, so their counts below are taken from s. The
  // contradictions stay in results until the summary is finished, because the loop still reads
  // them.
  s.indicator_names = std::move(results.indicator_names);
  s.standard = std::move(results.standard);
  s.optimal_values = std::move(results.optimal_values);
  SolutionSummary& m = s.summary;
  m.title_name = results.title_index;
  m.text_name = results.text_index;
  m.contradiction_count = static_cast<std::uint16_t>(results.contradictions.size());
  m.standard_count = static_cast<std::uint16_t>(s.standard.size());
  m.indicator_count = static_cast<std::uint16_t>(s.indicator_names.size());
  m.optimal_count = static_cast<std::uint16_t>(s.optimal_values.size());
  // The counts are overwritten on each pass and end with the last contradiction, while the totals
  // add up: principal lists of 3 and 2 leave a count of 2 and a total of 5. At most 50 lists of 50
  // make 2500, which fits 16 bits.
  for (const auto& c : results.contradictions) {
    m.principal_count = static_cast<std::uint16_t>(c.principal.size());
    m.concrete_count = static_cast<std::uint16_t>(c.concrete.size());
    m.principal_total = static_cast<std::uint16_t>(m.principal_total + m.principal_count);
    m.concrete_total = static_cast<std::uint16_t>(m.concrete_total + m.concrete_count);
  }
  s.contradictions = std::move(results.contradictions);
  out = std::move(s);
  return {};
}

}  // namespace viewer
