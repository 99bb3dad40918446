// PCX pictures: the 128-byte header and the run-length coded planes. The
// kit reads the pictures of the 16-colour screen, one to four planes of one
// bit a pixel (plane p gives bit p of a pixel's colour), and those other
// programs write: one plane of 2 or 4 bits a pixel (a colour index each),
// one plane of 8 bits with a 256-colour palette after the data (the byte 12,
// then 256 red, green, blue triples closing the file), and three planes of
// 8 bits (red, green, blue). Pictures of more than 16 colours come out as
// the nearest of the screen's 16 colours. It writes four planes of one bit.
//
//   offset 0   U8   manufacturer, 10
//          1   U8   version: 0 and 3 hold no palette (the adapter's default
//                   colours), the others do
//          2   U8   encoding, 1: run-length
//          3   U8   bits per pixel: 1, 2, 4 or 8
//          4   U16  window x min, y min, x max, y max (bounds included)
//         12   U16  horizontal and vertical resolution
//         16   48   16 palette entries of red, green, blue bytes
//         64   U8   reserved, 0
//         65   U8   planes: 1..4 of 1 bit, 1 of 2, 4 or 8 bits, 3 of 8 bits
//         66   U16  bytes a plane takes of each row (even, at least the row)
//         68   U16  palette type, 1: colour
//         70   58   zeros
// Each row holds its planes in turn; a byte of the coded data 0xC0 + n
// repeats the next byte n times (n = 1..63), any other byte stands for itself.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <vector>

namespace imaging {

inline constexpr std::size_t kPcxHeaderSize = 128;
inline constexpr std::uint8_t kPcxManufacturer = 10;
inline constexpr std::uint8_t kPcxPaletteMark = 12;  // opens the 256-colour palette
inline constexpr std::size_t kPcxLongPaletteSize = 1 + 256 * 3;

// 16 colours as 0xRRGGBB; the colours of the screen a picture goes to.
using ScreenColours = std::array<std::uint32_t, 16>;
// The adapter's default colours.
ScreenColours DefaultScreenColours();
// The index of the colour nearest to rgb (the least sum of squared channel
// differences; the lowest index among equals).
std::uint8_t NearestColour(const ScreenColours& colours, std::uint32_t rgb);

struct PcxHeader {
  std::uint8_t version = 5;
  std::uint8_t encoding = 1;
  std::uint8_t bits_per_pixel = 1;
  std::uint16_t x_min = 0, y_min = 0, x_max = 0, y_max = 0;
  std::uint16_t h_resolution = 640, v_resolution = 350;
  std::array<std::uint8_t, 48> palette{};
  std::uint8_t planes = 4;
  std::uint16_t bytes_per_line = 0;
  std::uint16_t palette_type = 1;

  int width() const { return x_max - x_min + 1; }
  int height() const { return y_max - y_min + 1; }
  // More than 16 colours: 8 bits a pixel; its colours are matched to the screen's.
  bool IsTrueColour() const { return bits_per_pixel == 8; }
  // Whether the 16 header colours are the picture's (none in versions 0 and
  // 3, nor in pictures of more than 16 colours).
  bool HasPalette() const { return version != 0 && version != 3 && !IsTrueColour(); }
  // The 24-bit colour 0xRRGGBB of palette entry i.
  std::uint32_t PaletteRgb(int i) const;
};

// The header of a picture this kit can show: manufacturer 10, run-length
// coding, one of the kinds above, a window with x max >= x min and y max >=
// y min, and rows long enough for it; nothing otherwise.
std::optional<PcxHeader> DecodePcxHeader(std::span<const std::uint8_t> bytes);
std::array<std::uint8_t, kPcxHeaderSize> EncodePcxHeader(const PcxHeader& header);

// A picture as colours, one byte a pixel, row by row.
struct PcxPixels {
  int width = 0, height = 0;
  std::vector<std::uint8_t> colours;
  std::uint8_t At(int x, int y) const { return colours[static_cast<std::size_t>(y) * width + x]; }
};

// Hands the rows of a file in turn to a visitor (y, one colour byte a
// pixel) until it answers false; pictures of more than 16 colours give the
// nearest of the screen's colours. False when the header is refused, a
// 256-colour picture has no palette, or the coded data ends before a row
// the visitor wanted.
bool VisitPcxRows(std::span<const std::uint8_t> file,
                  const std::function<bool(int y, std::span<const std::uint8_t> colours)>& visit,
                  const ScreenColours& screen = DefaultScreenColours());

// The pixels of a whole file; nothing when the header is refused or the
// coded data ends before the last row.
std::optional<PcxPixels> DecodePcx(std::span<const std::uint8_t> file,
                                   const ScreenColours& screen = DefaultScreenColours());

// A file of four planes holding the pixels, with the given 16 colours
// (0xRRGGBB) as its palette.
std::vector<std::uint8_t> EncodePcx(const PcxPixels& pixels, const std::array<std::uint32_t, 16>& palette);

}  // namespace imaging
