// The solver's results as the viewer keeps them: the summary, every name,
// the contradictions with their principal and concrete references, the
// indicator list, the standard references and the optimal values, read
// from b2(dskr).tmp and b2.tmp and checked against the viewer's bounds.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "formats/solution_file.h"

namespace viewer {

// Records the viewer has room for: contradictions, the principal and the
// concrete references of one contradiction, standard references, indicators.
inline constexpr std::size_t kMaxContradictions = 50;
inline constexpr std::size_t kMaxSolutionRecords = 50;
inline constexpr std::size_t kMaxIndicators = 50;

struct SolutionSummary {
  std::uint8_t title_name = 0;
  std::uint8_t text_name = 0;
  std::uint16_t contradiction_count = 0;  // at most 50 kept
  std::uint16_t standard_count = 0;
  std::uint16_t indicator_count = 0;
  std::uint16_t optimal_count = 0;
  std::uint16_t principal_count = 0;  // of the contradiction read last
  std::uint16_t concrete_count = 0;
  std::uint16_t principal_total = 0;
  std::uint16_t concrete_total = 0;
};

// Direction d (0 decrease, 1 increase) names upper-case word d or lower-case
// word d + 2.
inline constexpr std::array<std::string_view, 4> kDirectionWords = {"DECREASE  ", "INCREASE  ", "decrease ",
                                                                    "increase "};
// The word of an indicator's direction byte: 0 decreases, any other value
// increases.
std::string_view DirectionWord(std::uint8_t direction, bool upper_case);

struct LoadedSolution {
  SolutionSummary summary;
  std::vector<std::uint32_t> contradiction_offsets;  // of the contradictions kept
  std::uint32_t standard_offset = 0;                 // A
  std::uint32_t optimal_offset = 0;                  // B
  // Every text of the results, trailing blanks removed; name index i is entry i
  // - 1.
  std::vector<std::string> names;
  std::vector<std::uint8_t> indicator_names;
  std::vector<formats::SolutionContradiction> contradictions;
  std::vector<formats::StandardRef> standard;
  std::vector<formats::OptimalValueRecord> optimal_values;

  // The text of a 1-based name index; index 0 (no name) is the empty text.
  const std::string& Name(int index) const;
};

// What reading the results came to; the file and the part that broke a
// bound when they are damaged.
struct LoadOutcome {
  bool ok = true;
  std::string file;  // "b2.tmp" or "b2(dskr).tmp"
  std::string what;  // the part that is damaged
};

// Reads and checks both files' bytes. With more than 50 contradictions the
// first 50 are kept. A file shorter than its counts, an offset past its
// end, more records of a kind than the viewer keeps or a name index past
// the names makes the results damaged: out is then left empty.
LoadOutcome DecodeResults(std::span<const std::uint8_t> index_bytes, std::span<const std::uint8_t> result_bytes,
                          LoadedSolution& out);

// A name with its trailing blanks removed (all blanks become empty).
std::string TrimName(std::string_view name);

}  // namespace viewer
