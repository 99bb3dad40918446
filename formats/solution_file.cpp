// Codecs of the result file b2.tmp and its index b2(dskr).tmp.
#include "formats/solution_file.h"

#include <limits>

namespace formats {
namespace {

constexpr std::size_t kMaxCount = std::numeric_limits<std::uint16_t>::max();
constexpr std::size_t kMaxText = 255;

ContradictionSide DecodeSide(ByteReader& r) {
  ContradictionSide s;
  s.indicator_name = r.U8();
  s.phase_name = r.U8();
  s.direction = r.U8();
  s.direction_again = r.U8();
  s.parameter = r.U8();
  s.worsened = r.U8();
  s.improved = r.U8();
  s.reserved = r.U8();
  return s;
}

void EncodeSide(const ContradictionSide& s, ByteWriter& w) {
  w.U8(s.indicator_name);
  w.U8(s.phase_name);
  w.U8(s.direction);
  w.U8(s.direction_again);
  w.U8(s.parameter);
  w.U8(s.worsened);
  w.U8(s.improved);
  w.U8(s.reserved);
}

template <typename T, typename Encode>
void EncodeCounted(const std::vector<T>& items, ByteWriter& w, Encode encode) {
  w.U16(static_cast<std::uint16_t>(items.size()));
  for (const T& item : items) encode(item, w);
}

// A word count, then that many records of `size` bytes; the count is checked
// against the bytes left before anything is kept.
template <typename T, typename Decode>
std::vector<T> DecodeCounted(ByteReader& r, std::size_t size, Decode decode) {
  const std::size_t count = r.U16();
  std::vector<T> items;
  if (count > r.remaining() / size) {
    r.Fail();
    return items;
  }
  items.reserve(count);
  for (std::size_t i = 0; i < count; ++i) items.push_back(decode(r));
  return items;
}

bool Fits(const SolutionFile& f) {
  if (f.texts.size() > kMaxCount || f.contradictions.size() > kMaxCount ||
      f.indicator_names.size() > kMaxCount || f.standard.size() > kMaxCount ||
      f.optimal_values.size() > kMaxCount)
    return false;
  for (const auto& text : f.texts)
    if (text.size() > kMaxText) return false;
  for (const auto& c : f.contradictions)
    if (c.principal.size() > kMaxCount || c.concrete.size() > kMaxCount) return false;
  return true;
}

}  // namespace

ContradictionHeader DecodeContradictionHeader(ByteReader& r) {
  ContradictionHeader v;
  v.parameter_name = r.U8();
  v.minimum = r.F32();
  v.maximum = r.F32();
  v.element_name = r.U8();
  for (auto& side : v.sides) side = DecodeSide(r);
  return v;
}

void EncodeContradictionHeader(const ContradictionHeader& v, ByteWriter& w) {
  w.U8(v.parameter_name);
  w.F32(v.minimum);
  w.F32(v.maximum);
  w.U8(v.element_name);
  for (const auto& side : v.sides) EncodeSide(side, w);
}

SolutionRef DecodeSolutionRef(ByteReader& r) {
  SolutionRef v;
  v.text_offset = r.U32();
  v.picture = r.U32();
  v.first_reference = r.I32();
  v.second_reference = r.I32();
  v.reserved = r.U32();
  return v;
}

void EncodeSolutionRef(const SolutionRef& v, ByteWriter& w) {
  w.U32(v.text_offset);
  w.U32(v.picture);
  w.I32(v.first_reference);
  w.I32(v.second_reference);
  w.U32(v.reserved);
}

StandardRef DecodeStandardRef(ByteReader& r) {
  StandardRef v;
  v.text_offset = r.U32();
  v.picture = r.U32();
  v.indicator_mask = r.U32();
  return v;
}

void EncodeStandardRef(const StandardRef& v, ByteWriter& w) {
  w.U32(v.text_offset);
  w.U32(v.picture);
  w.U32(v.indicator_mask);
}

OptimalValueRecord DecodeOptimalValueRecord(ByteReader& r) {
  OptimalValueRecord v;
  v.parameter_name = r.U8();
  v.value = r.F32();
  v.element_name = r.U8();
  v.reserved = r.U32();
  return v;
}

void EncodeOptimalValueRecord(const OptimalValueRecord& v, ByteWriter& w) {
  w.U8(v.parameter_name);
  w.F32(v.value);
  w.U8(v.element_name);
  w.U32(v.reserved);
}

bool EncodeSolutionFiles(const SolutionFile& f, EncodedSolution& out) {
  if (!Fits(f)) return false;
  ByteWriter b2, index;
  b2.U16(static_cast<std::uint16_t>(f.texts.size()));
  for (const auto& text : f.texts) {
    b2.U8(static_cast<std::uint8_t>(text.size()));
    b2.Bytes(text);
  }
  b2.U8(f.title_index);
  b2.U8(f.text_index);
  for (auto b : f.reserved) b2.U8(b);

  index.U32(static_cast<std::uint32_t>(f.contradictions.size()));
  b2.U16(static_cast<std::uint16_t>(f.contradictions.size()));
  for (const auto& c : f.contradictions) {
    index.U32(static_cast<std::uint32_t>(b2.size()));
    EncodeContradictionHeader(c.header, b2);
    EncodeCounted(c.principal, b2, EncodeSolutionRef);
    EncodeCounted(c.concrete, b2, EncodeSolutionRef);
  }

  index.U32(static_cast<std::uint32_t>(b2.size()));
  EncodeCounted(f.indicator_names, b2, [](std::uint8_t b, ByteWriter& w) { w.U8(b); });
  EncodeCounted(f.standard, b2, EncodeStandardRef);

  index.U32(static_cast<std::uint32_t>(b2.size()));
  EncodeCounted(f.optimal_values, b2, EncodeOptimalValueRecord);

  out.solution = b2.Take();
  out.index = index.Take();
  return true;
}

bool DecodeSolutionIndexFile(std::span<const std::uint8_t> bytes, SolutionIndexFile& out) {
  ByteReader r(bytes);
  const std::uint32_t count = r.U32();
  if (!r.ok() || count > (r.remaining() / 4)) return false;
  SolutionIndexFile index;
  index.contradiction_offsets.resize(count);
  for (auto& offset : index.contradiction_offsets) offset = r.U32();
  index.standard_offset = r.U32();
  index.optimal_offset = r.U32();
  if (!r.ok()) return false;
  out = std::move(index);
  return true;
}

bool DecodeSolutionFile(std::span<const std::uint8_t> bytes, const SolutionIndexFile& index,
                        SolutionFile& out) {
  ByteReader r(bytes);
  SolutionFile f;
  const std::size_t texts = r.U16();
  if (texts > r.remaining()) return false;  // every text takes at least its length byte
  for (std::size_t i = 0; i < texts && r.ok(); ++i) {
    const std::size_t length = r.U8();
    f.texts.push_back(r.Bytes(length));
  }
  f.title_index = r.U8();
  f.text_index = r.U8();
  for (auto& b : f.reserved) b = r.U8();

  for (const std::uint32_t offset : index.contradiction_offsets) {
    r.Seek(offset);
    SolutionContradiction c;
    c.header = DecodeContradictionHeader(r);
    c.principal = DecodeCounted<SolutionRef>(r, SolutionRef::kSize, DecodeSolutionRef);
    c.concrete = DecodeCounted<SolutionRef>(r, SolutionRef::kSize, DecodeSolutionRef);
    if (!r.ok()) return false;
    f.contradictions.push_back(std::move(c));
  }

  r.Seek(index.standard_offset);
  f.indicator_names = DecodeCounted<std::uint8_t>(r, 1, [](ByteReader& rr) { return rr.U8(); });
  f.standard = DecodeCounted<StandardRef>(r, StandardRef::kSize, DecodeStandardRef);
  r.Seek(index.optimal_offset);
  f.optimal_values = DecodeCounted<OptimalValueRecord>(r, OptimalValueRecord::kSize, DecodeOptimalValueRecord);
  if (!r.ok()) return false;
  out = std::move(f);
  return true;
}

}  // namespace formats
