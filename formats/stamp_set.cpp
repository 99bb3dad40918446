// Stamp-set headers: read, checked against the file length, and written new.
#include "formats/stamp_set.h"

#include <algorithm>

namespace formats {

std::uint32_t StampOffset(int width, int height, int n) {
  return static_cast<std::uint32_t>(kStampDataOffset + static_cast<std::size_t>(n & 0xFF) * StampBytes(width, height));
}

bool ValidStampSize(int width, int height) {
  return width >= kStampMinWidth && width <= kStampMaxWidth && height >= kStampMinHeight && height <= kStampMaxHeight;
}

StampSetHeader DecodeStampSetHeader(std::span<const std::uint8_t> bytes, StampSetProblem& problem) {
  StampSetHeader h;
  ByteReader r(bytes.first(std::min(bytes.size(), kGlyphSetHeaderSize)));
  r.Seek(kLastStampOffset);
  h.last_stamp = r.U16();
  h.magic = r.U16();
  h.width = r.U16();
  h.height = r.U16();
  problem = r.ok() ? StampSetProblem::kNone : StampSetProblem::kNoHeader;
  return h;
}

StampSetProblem CheckStampSet(const StampSetHeader& h, std::uint64_t file_size) {
  if (file_size < kStampDataOffset) return StampSetProblem::kNoHeader;
  if (h.magic != MEMBER_MAGIC) return StampSetProblem::kNotStampSet;
  if (!ValidStampSize(h.width, h.height)) return StampSetProblem::kBadSize;
  const std::uint64_t stamp = StampBytes(h.width, h.height);
  const std::uint64_t data = file_size - kStampDataOffset;
  if (data < stamp) return StampSetProblem::kTooShort;
  // A new set whose width is a multiple of 8 holds one row more than a
  // stamp takes; no writer makes a set longer than its 256 stamps.
  if (data > std::max<std::uint64_t>(stamp * kStampCount, (h.width / 8 + 1) * static_cast<std::uint64_t>(h.height)))
    return StampSetProblem::kTooLong;
  return StampSetProblem::kNone;
}

std::vector<std::uint8_t> NewStampSet(std::string_view banner, int width, int height) {
  ByteWriter w;
  GlyphSetHeader g;
  g.text = std::string(banner.substr(0, kStampBannerSize));
  g.width = static_cast<std::uint16_t>(width);
  g.height = static_cast<std::uint16_t>(height);
  EncodeGlyphSetHeader(g, w);
  w.Fill(static_cast<std::size_t>((width / 8 + 1) * height));
  return w.Take();
}

}  // namespace formats
