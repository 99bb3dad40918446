// Index records and list items of the four knowledge-base record bases
// (principles prm, concrete solutions elc, standard solutions std, cross
// references cnc) and the code groups in the elc header, byte for byte.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "formats/byte_codec.h"

namespace formats {

// Every index record begins with the byte offset of its list in the .tst file
// and, where the base has texts, the offset of its text(s) in the .txt file.
inline constexpr std::size_t kListOffsetAt = 0;
inline constexpr std::size_t kTextOffsetAt = 4;
// List items are counted by a byte.
inline constexpr std::size_t kMaxListItems = 255;
// Item B is stored as its dictionary entry number minus this base.
inline constexpr int kItemBEntryBase = 909;
// Item A of an elc record that fits every element.
inline constexpr std::uint16_t kAnyElementItemA = 787;

struct ElcIndexRecord {
  static constexpr std::size_t kSize = 20;
  std::uint32_t list_offset = 0;
  std::uint32_t text_offset = 0;
  std::uint16_t picture_number = 0;
  std::uint16_t second_word = 0;
  std::uint32_t reserved = 0;
  std::uint16_t item_a = 0;      // dictionary entry number
  std::uint8_t item_b = 0;       // dictionary entry number - 909
  std::uint8_t list_count = 0;   // 0 marks an empty record
  friend bool operator==(const ElcIndexRecord&, const ElcIndexRecord&) = default;
};

struct StdIndexRecord {
  static constexpr std::size_t kSize = 17;
  std::uint32_t list_offset = 0;
  std::uint32_t text_offset = 0;  // the first of two texts back to back
  std::uint16_t picture_number = 0;
  std::uint16_t second_word = 0;
  std::uint32_t reserved = 0;
  std::uint8_t list_count = 0;    // 0 marks a blank record
  friend bool operator==(const StdIndexRecord&, const StdIndexRecord&) = default;
};

struct StdListItem {
  static constexpr std::size_t kSize = 4;
  std::uint16_t entry = 0;   // dictionary entry number of an indicator
  std::uint16_t number = 0;  // weight factor, 0 when none
  friend bool operator==(const StdListItem&, const StdListItem&) = default;
};

struct PrmIndexRecord {
  static constexpr std::size_t kSize = 17;
  std::uint32_t list_offset = 0;
  std::uint32_t text_offset = 0;   // in prm.txt
  std::uint16_t picture_number = 0;
  std::uint16_t second_word = 0;
  std::uint32_t reserved = 0;
  std::uint8_t item_count = 0;     // the list: contradiction codes 0..7, a byte each
  friend bool operator==(const PrmIndexRecord&, const PrmIndexRecord&) = default;
};

struct CncIndexRecord {
  static constexpr std::size_t kSize = 14;
  static constexpr std::uint8_t kPrinciples = 'P';  // items are prm record numbers
  static constexpr std::uint8_t kConcrete = 'S';    // items are elc item-B values
  std::uint32_t list_offset = 0;
  std::array<std::uint8_t, 8> unused{};
  std::uint8_t type = 0;
  std::uint8_t item_count = 0;
  friend bool operator==(const CncIndexRecord&, const CncIndexRecord&) = default;
};

// Eight groups of five item-B values, group c for contradiction code c; a 0
// ends a group early. At offset 256 of elc.blc.
struct ElcCodeGroups {
  static constexpr std::size_t kSize = 40;
  static constexpr std::size_t kOffset = 256;
  static constexpr std::size_t kGroups = 8;
  static constexpr std::size_t kGroupSize = 5;
  std::array<std::array<std::uint8_t, kGroupSize>, kGroups> groups{};
  // The values of group c before its first 0.
  std::span<const std::uint8_t> Values(std::size_t c) const;
  friend bool operator==(const ElcCodeGroups&, const ElcCodeGroups&) = default;
};

ElcIndexRecord DecodeElcIndexRecord(ByteReader& r);
void EncodeElcIndexRecord(const ElcIndexRecord& v, ByteWriter& w);
StdIndexRecord DecodeStdIndexRecord(ByteReader& r);
void EncodeStdIndexRecord(const StdIndexRecord& v, ByteWriter& w);
StdListItem DecodeStdListItem(ByteReader& r);
void EncodeStdListItem(const StdListItem& v, ByteWriter& w);
PrmIndexRecord DecodePrmIndexRecord(ByteReader& r);
void EncodePrmIndexRecord(const PrmIndexRecord& v, ByteWriter& w);
CncIndexRecord DecodeCncIndexRecord(ByteReader& r);
void EncodeCncIndexRecord(const CncIndexRecord& v, ByteWriter& w);
ElcCodeGroups DecodeElcCodeGroups(ByteReader& r);
void EncodeElcCodeGroups(const ElcCodeGroups& v, ByteWriter& w);

}  // namespace formats
