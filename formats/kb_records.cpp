// Codecs of the knowledge-base index records, list items and code groups.
#include "formats/kb_records.h"

namespace formats {

std::span<const std::uint8_t> ElcCodeGroups::Values(std::size_t c) const {
  if (c >= kGroups) return {};
  const auto& g = groups[c];
  std::size_t n = 0;
  while (n < kGroupSize && g[n] != 0) ++n;
  return {g.data(), n};
}

ElcIndexRecord DecodeElcIndexRecord(ByteReader& r) {
  ElcIndexRecord v;
  v.list_offset = r.U32();
  v.text_offset = r.U32();
  v.picture_number = r.U16();
  v.second_word = r.U16();
  v.reserved = r.U32();
  v.item_a = r.U16();
  v.item_b = r.U8();
  v.list_count = r.U8();
  return v;
}

void EncodeElcIndexRecord(const ElcIndexRecord& v, ByteWriter& w) {
  w.U32(v.list_offset);
  w.U32(v.text_offset);
  w.U16(v.picture_number);
  w.U16(v.second_word);
  w.U32(v.reserved);
  w.U16(v.item_a);
  w.U8(v.item_b);
  w.U8(v.list_count);
}

StdIndexRecord DecodeStdIndexRecord(ByteReader& r) {
  StdIndexRecord v;
  v.list_offset = r.U32();
  v.text_offset = r.U32();
  v.picture_number = r.U16();
  v.second_word = r.U16();
  v.reserved = r.U32();
  v.list_count = r.U8();
  return v;
}

void EncodeStdIndexRecord(const StdIndexRecord& v, ByteWriter& w) {
  w.U32(v.list_offset);
  w.U32(v.text_offset);
  w.U16(v.picture_number);
  w.U16(v.second_word);
  w.U32(v.reserved);
  w.U8(v.list_count);
}

StdListItem DecodeStdListItem(ByteReader& r) {
  StdListItem v;
  v.entry = r.U16();
  v.number = r.U16();
  return v;
}

void EncodeStdListItem(const StdListItem& v, ByteWriter& w) {
  w.U16(v.entry);
  w.U16(v.number);
}

PrmIndexRecord DecodePrmIndexRecord(ByteReader& r) {
  PrmIndexRecord v;
  v.list_offset = r.U32();
  v.text_offset = r.U32();
  v.picture_number = r.U16();
  v.second_word = r.U16();
  v.unused = r.U32();
  v.item_count = r.U8();
  return v;
}

void EncodePrmIndexRecord(const PrmIndexRecord& v, ByteWriter& w) {
  w.U32(v.list_offset);
  w.U32(v.text_offset);
  w.U16(v.picture_number);
  w.U16(v.second_word);
  w.U32(v.unused);
  w.U8(v.item_count);
}

CncIndexRecord DecodeCncIndexRecord(ByteReader& r) {
  CncIndexRecord v;
  v.list_offset = r.U32();
  for (auto& b : v.unused) b = r.U8();
  v.type = r.U8();
  v.item_count = r.U8();
  return v;
}

void EncodeCncIndexRecord(const CncIndexRecord& v, ByteWriter& w) {
  w.U32(v.list_offset);
  for (auto b : v.unused) w.U8(b);
  w.U8(v.type);
  w.U8(v.item_count);
}

ElcCodeGroups DecodeElcCodeGroups(ByteReader& r) {
  ElcCodeGroups v;
  for (auto& g : v.groups)
    for (auto& b : g) b = r.U8();
  return v;
}

void EncodeElcCodeGroups(const ElcCodeGroups& v, ByteWriter& w) {
  for (const auto& g : v.groups)
    for (auto b : g) w.U8(b);
}

}  // namespace formats
