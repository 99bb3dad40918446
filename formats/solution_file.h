// The solver's results as the viewer reads them: b2.tmp (`SolutionFile`:
// the task's texts, the contradictions with their solution references, the
// standard references and the optimal values) and b2(dskr).tmp
// (`SolutionIndexFile`: where each contradiction and section begins).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "formats/byte_codec.h"

namespace formats {

inline constexpr std::string_view kSolutionFileName = "b2.tmp";
inline constexpr std::string_view kSolutionIndexFileName = "b2(dskr).tmp";

// One side of a contradiction, with the numbers that both sides repeat.
struct ContradictionSide {
  std::uint8_t indicator_name = 0;   // name index
  std::uint8_t phase_name = 0;       // name index, 0: no phase
  std::uint8_t direction = 0;        // 0: to be decreased
  std::uint8_t direction_again = 0;  // the direction byte once more
  std::uint8_t parameter = 0;        // parameter number
  std::uint8_t worsened = 0;         // side-1 indicator number
  std::uint8_t improved = 0;         // side-2 indicator number
  std::uint8_t reserved = 0;
  friend bool operator==(const ContradictionSide&, const ContradictionSide&) = default;
};

struct ContradictionHeader {
  static constexpr std::size_t kSize = 26;
  std::uint8_t parameter_name = 0;
  float minimum = 0;
  float maximum = 0;
  std::uint8_t element_name = 0;  // 0 for a parameter without an element
  // [0] the indicator the parameter's growth worsens, [1] the one it improves.
  std::array<ContradictionSide, 2> sides{};
  friend bool operator==(const ContradictionHeader&, const ContradictionHeader&) = default;
};

// A principal or concrete solution: the base record's dwords at its offsets
// 4 and 8, and the first two cross-reference records that name it.
struct SolutionRef {
  static constexpr std::size_t kSize = 20;
  std::uint32_t text_offset = 0;
  std::uint32_t picture = 0;  // picture number (low word) and the second word
  std::int32_t first_reference = 0;   // cnc record number, 0 when none
  std::int32_t second_reference = 0;
  std::uint32_t reserved = 0;
  friend bool operator==(const SolutionRef&, const SolutionRef&) = default;
};

struct StandardRef {
  static constexpr std::size_t kSize = 12;
  std::uint32_t text_offset = 0;
  std::uint32_t picture = 0;
  std::uint32_t indicator_mask = 0;  // bit k - 1: indicator k made the record match
  friend bool operator==(const StandardRef&, const StandardRef&) = default;
};

struct OptimalValueRecord {
  static constexpr std::size_t kSize = 10;
  std::uint8_t parameter_name = 0;
  float value = 0;
  std::uint8_t element_name = 0;
  std::uint32_t reserved = 0;
  friend bool operator==(const OptimalValueRecord&, const OptimalValueRecord&) = default;
};

ContradictionHeader DecodeContradictionHeader(ByteReader& r);
void EncodeContradictionHeader(const ContradictionHeader& v, ByteWriter& w);
SolutionRef DecodeSolutionRef(ByteReader& r);
void EncodeSolutionRef(const SolutionRef& v, ByteWriter& w);
StandardRef DecodeStandardRef(ByteReader& r);
void EncodeStandardRef(const StandardRef& v, ByteWriter& w);
OptimalValueRecord DecodeOptimalValueRecord(ByteReader& r);
void EncodeOptimalValueRecord(const OptimalValueRecord& v, ByteWriter& w);

struct SolutionContradiction {
  ContradictionHeader header;
  std::vector<SolutionRef> principal;
  std::vector<SolutionRef> concrete;
  friend bool operator==(const SolutionContradiction&, const SolutionContradiction&) = default;
};

struct SolutionFile {
  std::vector<std::string> texts;  // title, task text, then the names; at most 255 bytes each
  std::uint8_t title_index = 0;
  std::uint8_t text_index = 0;
  std::array<std::uint8_t, 4> reserved{};
  std::vector<SolutionContradiction> contradictions;
  std::vector<std::uint8_t> indicator_names;  // name indexes in indicator order
  std::vector<StandardRef> standard;
  std::vector<OptimalValueRecord> optimal_values;
  friend bool operator==(const SolutionFile&, const SolutionFile&) = default;
};

struct SolutionIndexFile {
  std::vector<std::uint32_t> contradiction_offsets;  // of each header in b2.tmp
  std::uint32_t standard_offset = 0;                 // of the indicator-name count
  std::uint32_t optimal_offset = 0;                  // of the optimal-value count
  friend bool operator==(const SolutionIndexFile&, const SolutionIndexFile&) = default;
};

struct EncodedSolution {
  std::vector<std::uint8_t> solution;  // b2.tmp
  std::vector<std::uint8_t> index;     // b2(dskr).tmp
};

// Both files in the order they are laid out: texts, header, contradictions,
// the indicator and standard section, the optimal values. False, with out
// untouched, when a text is longer than 255 bytes or a list longer than a
// word can count.
bool EncodeSolutionFiles(const SolutionFile& file, EncodedSolution& out);

// The index file; false when it is shorter than its count says.
bool DecodeSolutionIndexFile(std::span<const std::uint8_t> bytes, SolutionIndexFile& out);
// The result file read the way the viewer reads it: the texts and the header
// from the start, everything else at the offsets of the index. False when a
// part runs past the end of the file.
bool DecodeSolutionFile(std::span<const std::uint8_t> bytes, const SolutionIndexFile& index,
                        SolutionFile& out);

}  // namespace formats
