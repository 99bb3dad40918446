// Codecs of the result file b2.tmp and its index b2(dskr).tmp.
#include "formats/solution_file.h"

#include <limits>

namespace formats {
namespace {

// Turns a solution into the bytes of two files that belong together, and back again. Encoding
// checks the sizes first, then fills both writers in one pass: where a contradiction or section
// starts in the result file, its position goes to the index. Decoding needs the index first,
// because what follows the leading texts and header bytes is found by seeking to its offsets. Both
// directions share one field list per record, and the three file functions fill their output only
// after the last check.
constexpr std::size_t kMaxCount = std::numeric_limits<std::uint16_t>::max();
constexpr std::size_t kMaxText = 255;

// The order of the calls is the byte order on disk, for reading and writing alike, so moving a
// line changes the format. Eight bytes a side give a contradiction header of 1 + 4 + 4 + 1 + 2 * 8
// = 26 bytes, its kSize.
constexpr auto kSideFields = [](auto& io, auto& s) {
  io(s.indicator_name);
  io(s.phase_name);
  io(s.direction);
  io(s.direction_again);
  io(s.parameter);
  io(s.worsened);
  io(s.improved);
  io(s.reserved);
};

constexpr auto kContradictionHeaderFields = [](auto& io, auto& v) {
  io(v.parameter_name);
  io(v.minimum);
  io(v.maximum);
  io(v.element_name);
  for (auto& side : v.sides) kSideFields(io, side);
};

constexpr auto kSolutionRefFields = [](auto& io, auto& v) {
  io(v.text_offset);
  io(v.picture);
  io(v.first_reference);
  io(v.second_reference);
  io(v.reserved);
};

constexpr auto kStandardRefFields = [](auto& io, auto& v) {
  io(v.text_offset);
  io(v.picture);
  io(v.indicator_mask);
};

constexpr auto kOptimalValueFields = [](auto& io, auto& v) {
  io(v.parameter_name);
  io(v.value);
  io(v.element_name);
  io(v.reserved);
};

template <typename T, typename Encode>
void EncodeCounted(const std::vector<T>& items, ByteWriter& w, Encode encode) {
  // The cast keeps the whole number because Fits has already turned down longer lists.
  w.U16(static_cast<std::uint16_t>(items.size()));
  for (const T& item : items) encode(item, w);
}

// A word count, then that many records of `size` bytes; the count is checked
// against the bytes left before anything is kept.
template <typename T, typename Decode>
std::vector<T> DecodeCounted(ByteReader& r, std::size_t size, Decode decode) {
  const std::size_t count = r.U16();
  std::vector<T> items;
  // The division bounds the reserve below by the bytes at hand: with 50 bytes left and 20-byte
  // records, a count of 2 passes and 3 fails the reader.
  if (count > r.remaining() / size) {
    r.Fail();
    return items;
  }
  items.reserve(count);
  for (std::size_t i = 0; i < count; ++i) items.push_back(decode(r));
  return items;
}

// Guards the narrowing casts of the encoder: list counts go out as 16 bits, text lengths as 8.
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
  return DecodeFields<ContradictionHeader>(r, kContradictionHeaderFields);
}
void EncodeContradictionHeader(const ContradictionHeader& v, ByteWriter& w) {
  EncodeFields(v, w, kContradictionHeaderFields);
}
SolutionRef DecodeSolutionRef(ByteReader& r) { return DecodeFields<SolutionRef>(r, kSolutionRefFields); }
void EncodeSolutionRef(const SolutionRef& v, ByteWriter& w) { EncodeFields(v, w, kSolutionRefFields); }
StandardRef DecodeStandardRef(ByteReader& r) { return DecodeFields<StandardRef>(r, kStandardRefFields); }
void EncodeStandardRef(const StandardRef& v, ByteWriter& w) { EncodeFields(v, w, kStandardRefFields); }
OptimalValueRecord DecodeOptimalValueRecord(ByteReader& r) {
  return DecodeFields<OptimalValueRecord>(r, kOptimalValueFields);
}
void EncodeOptimalValueRecord(const OptimalValueRecord& v, ByteWriter& w) {
  EncodeFields(v, w, kOptimalValueFields);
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

  // The index holds this count in 32 bits, the result file in 16.
  index.U32(static_cast<std::uint32_t>(f.contradictions.size()));
  b2.U16(static_cast<std::uint16_t>(f.contradictions.size()));
  for (const auto& c : f.contradictions) {
    // Taken before the header is written, so the offset points at its first byte.
    index.U32(static_cast<std::uint32_t>(b2.size()));
    EncodeContradictionHeader(c.header, b2);
    EncodeCounted(c.principal, b2, EncodeSolutionRef);
    EncodeCounted(c.concrete, b2, EncodeSolutionRef);
  }

  // One offset covers both lists: the standard references have none of their own and are reached
  // by reading through the indicator names.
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
  // Checked before the resize, so a wrong count cannot ask for a huge vector. The two closing
  // offsets are left to the last check: with 16 bytes after the count, a count of 4 passes here
  // and fails there, while 2 fits exactly.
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

  // The index decides how many contradictions are read; the count word after the reserved bytes of
  // the result file is passed over.
  for (const std::uint32_t offset : index.contradiction_offsets) {
    r.Seek(offset);
    SolutionContradiction c;
    c.header = DecodeContradictionHeader(r);
    c.principal = DecodeCounted<SolutionRef>(r, SolutionRef::kSize, DecodeSolutionRef);
    c.concrete = DecodeCounted<SolutionRef>(r, SolutionRef::kSize, DecodeSolutionRef);
    // Leaves before the push, so no half-read contradiction is kept.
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
