// The banded picture file (*.ima): a screen rectangle kept as image blocks
// of the graphics library, cut into horizontal bands so that each band fits
// in memory. Little-endian:
//
//   0    96 bytes  the writer's banner text, NUL-padded
//   96   U16       IMA_MAGIC, 3716
//   98   1 byte    byte 98 of the writer's banner
//   99   1 byte    0
//   100  U16       band size: the bytes of one band's slot
//   102  U16       band count n, 1..100
//   104  U16       width extent w: the picture covers columns x..x+w
//   106  U16       height extent h: the picture covers rows y..y+h
//   108  n slots   the bands top to bottom, each an image block (U16 width,
//                  U16 height, then each row's four planes of (width + 7) / 8
//                  bytes) at the start of a slot of band-size bytes
//
// Every band but the last is ceil((h + 1) / n) rows high; the last is what
// remains, so that the bands cover the rectangle's rows and no row below.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace formats {

inline constexpr std::uint16_t IMA_MAGIC = 3716;
inline constexpr std::size_t kImaHeaderSize = 108;
inline constexpr std::size_t kImaBannerBytes = 96;
inline constexpr int kMaxImaBands = 100;
inline constexpr int kImaMaxWidth = 640, kImaMaxHeight = 350;  // one screen page

struct ImaHeader {
  std::uint16_t band_size = 0;
  std::uint16_t band_count = 0;
  std::uint16_t width_extent = 0;
  std::uint16_t height_extent = 0;
};

// The bytes of a graphics-library image block of width x rows pixels.
std::uint32_t ImageBlockBytes(int width, int rows);

// Rows of the bands of a picture height_extent + 1 rows high cut into at
// most band_count bands (at least 1): every band ceil((h + 1) / n) rows, the
// last what remains. Fewer bands than asked when the last ones would be empty.
std::vector<int> BandRows(int height_extent, int band_count);

// The 108-byte header.
std::vector<std::uint8_t> EncodeImaHeader(std::string_view banner, const ImaHeader& header);

// One band of a checked file: its first row below the top, its rows, and
// its image block.
struct ImaBand {
  int top = 0;
  int rows = 0;
  std::span<const std::uint8_t> block;
};

enum class ImaCheck { kOk, kNotIma, kDamaged };

// Checks a whole file: the magic (kNotIma without it), then the header
// (1..100 bands, a rectangle within one screen page, a band size of at most
// 65535 that each slot fills), the file's length, and each band's block:
// the picture's width, at least one row, no more bytes than its slot. The
// bands must reach the picture's last row; rows past it are left out.
ImaCheck DecodeImaFile(std::span<const std::uint8_t> file, ImaHeader& header, std::vector<ImaBand>& bands);

}  // namespace formats
