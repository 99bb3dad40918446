// Codecs of the knowledge-base index records, list items and code groups.
#include "formats/kb_records.h"

namespace formats {

// Converts the knowledge-base index records, the std list items and the elc code groups between
// structs and bytes. Each record type has one field list, a generic lambda that visits its fields
// in stored order, and the decoder and the encoder are both handed that same list, so the two
// directions stay in step. Records that begin alike run the shared head list first and then add
// their own tail.
std::span<const std::uint8_t> ElcCodeGroups::Values(std::size_t c) const {
  if (c >= kGroups) return {};
  const auto& g = groups[c];
  std::size_t n = 0;
  while (n < kGroupSize && g[n] != 0) ++n;
  return {g.data(), n};
}

namespace {

// The head that the index records of prm, elc and std share.
constexpr auto kIndexHead = [](auto& io, auto& v) {
  // The order of the calls is the file layout. This head takes 4 + 4 + 2 + 2 + 4 = 16 bytes, so
  // the count of a std or prm record lies at byte 16.
  io(v.list_offset);
  io(v.text_offset);
  io(v.picture_number);
  io(v.second_word);
  io(v.reserved);
};

constexpr auto kElcIndexFields = [](auto& io, auto& v) {
  kIndexHead(io, v);
  // Items A and B take bytes 16 to 18, which puts the list count at byte 19, the last of the 20.
  io(v.item_a);
  io(v.item_b);
  io(v.list_count);
};

constexpr auto kStdIndexFields = [](auto& io, auto& v) {
  kIndexHead(io, v);
  io(v.list_count);
};

constexpr auto kPrmIndexFields = [](auto& io, auto& v) {
  kIndexHead(io, v);
  io(v.item_count);
};

constexpr auto kStdListFields = [](auto& io, auto& v) {
  io(v.entry);
  io(v.number);
};

constexpr auto kCncIndexFields = [](auto& io, auto& v) {
  io(v.list_offset);
  io(v.unused);
  io(v.type);
  io(v.item_count);
};

}  // namespace

ElcIndexRecord DecodeElcIndexRecord(ByteReader& r) { return DecodeFields<ElcIndexRecord>(r, kElcIndexFields); }
void EncodeElcIndexRecord(const ElcIndexRecord& v, ByteWriter& w) { EncodeFields(v, w, kElcIndexFields); }
StdIndexRecord DecodeStdIndexRecord(ByteReader& r) { return DecodeFields<StdIndexRecord>(r, kStdIndexFields); }
void EncodeStdIndexRecord(const StdIndexRecord& v, ByteWriter& w) { EncodeFields(v, w, kStdIndexFields); }
StdListItem DecodeStdListItem(ByteReader& r) { return DecodeFields<StdListItem>(r, kStdListFields); }
void EncodeStdListItem(const StdListItem& v, ByteWriter& w) { EncodeFields(v, w, kStdListFields); }
PrmIndexRecord DecodePrmIndexRecord(ByteReader& r) { return DecodeFields<PrmIndexRecord>(r, kPrmIndexFields); }
void EncodePrmIndexRecord(const PrmIndexRecord& v, ByteWriter& w) { EncodeFields(v, w, kPrmIndexFields); }
CncIndexRecord DecodeCncIndexRecord(ByteReader& r) { return DecodeFields<CncIndexRecord>(r, kCncIndexFields); }
void EncodeCncIndexRecord(const CncIndexRecord& v, ByteWriter& w) { EncodeFields(v, w, kCncIndexFields); }

// Reads from where the reader stands; seeking to kOffset first is left to the caller.
ElcCodeGroups DecodeElcCodeGroups(ByteReader& r) {
  ElcCodeGroups v;
  FieldReader in(r);
  for (auto& g : v.groups) in(g);
  return v;
}

void EncodeElcCodeGroups(const ElcCodeGroups& v, ByteWriter& w) {
  FieldWriter out(w);
  for (const auto& g : v.groups) out(g);
}

}  // namespace formats
