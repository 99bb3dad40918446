// Stamp sets (*.fon of the picture editor): one-colour bitmaps of one size
// typed like characters, after a glyph-set header.
//
//   0    90 bytes  banner text of the writer
//   90   U16       zero
//   92   U16       number of the stamp last edited (0..255)
//   94   U16       MEMBER_MAGIC, 3706
//   96   U16       stamp width w, 4..48
//   98   U16       stamp height h, 5..27
//   100  ...       stamp n at 100 + n * rb * h: h rows of rb = (w - 1) / 8 + 1
//                  bytes; bit b of row byte k is column 8k + b (bit 0 is the
//                  leftmost pixel); bits of columns >= w are 0.
// A new set holds stamp 0 alone as (w / 8 + 1) * h zero bytes; the others
// are added as they are written.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "formats/glyph_set.h"

namespace formats {

inline constexpr int kStampMinWidth = 4;
inline constexpr int kStampMaxWidth = 48;
inline constexpr int kStampMinHeight = 5;
inline constexpr int kStampMaxHeight = 27;
inline constexpr int kStampCount = 256;
inline constexpr std::size_t kStampBannerSize = 90;
inline constexpr std::size_t kLastStampOffset = 92;
inline constexpr std::size_t kStampDataOffset = kGlyphSetHeaderSize;

struct StampSetHeader {
  std::uint16_t last_stamp = 0;  // the stamp last edited
  std::uint16_t magic = MEMBER_MAGIC;
  std::uint16_t width = 0;
  std::uint16_t height = 0;
};

enum class StampSetProblem {
  kNone,
  kNoHeader,     // shorter than the 100-byte header
  kNotStampSet,  // the magic is not MEMBER_MAGIC
  kBadSize,      // width or height out of range
  kTooShort,     // not even stamp 0 is whole
  kTooLong,      // more bytes than 256 stamps take
};

// Bytes of one stamp row and of one stamp.
inline int StampRowBytes(int width) { return GlyphRowBytes(width); }
inline std::size_t StampBytes(int width, int height) {
  return static_cast<std::size_t>(StampRowBytes(width)) * static_cast<std::size_t>(height < 0 ? 0 : height);
}
// File offset of stamp n (the low byte of n) of a set of that size.
std::uint32_t StampOffset(int width, int height, int n);

// Reads the header from the first 100 bytes (fewer: kNoHeader in `problem`).
StampSetHeader DecodeStampSetHeader(std::span<const std::uint8_t> bytes, StampSetProblem& problem);
// Checks a decoded header against the length of its file.
StampSetProblem CheckStampSet(const StampSetHeader& h, std::uint64_t file_size);
bool ValidStampSize(int width, int height);

// The bytes of a new set: the banner's first 90 bytes, zero, stamp 0 as
// last edited, the magic, the size, and stamp 0 blank. The size must be valid.
std::vector<std::uint8_t> NewStampSet(std::string_view banner, int width, int height);

// One stamp row from its rb bytes: pixel c of the row set or not (c < w).
inline bool StampPixel(std::span<const std::uint8_t> row, int column) {
  const auto k = static_cast<std::size_t>(column / 8);
  return k < row.size() && (row[k] >> (column % 8) & 1) != 0;
}

}  // namespace formats
