// Planar bitmap text through the adapter registers.
#include "toolkit/bitmap_text.h"

#include "pc/video/graph.h"

namespace toolkit {
namespace {

constexpr int kRows = pc::kScreenHeight;
constexpr int kColumns = static_cast<int>(pc::kBytesPerRow);

// The column counts bytes of eight pixels: column 3 in row 2 is 2 * 80 + 3 = 163. Negative values
// would wrap to huge offsets, so callers check the range first.
std::uint32_t Offset(int column, int y) {
  return static_cast<std::uint32_t>(y) * pc::kBytesPerRow + static_cast<std::uint32_t>(column);
}

// Each bit of b doubled: bit 7 becomes bits 15 and 14, and so on.
std::uint16_t DoubleBits(std::uint8_t b) {
  std::uint16_t v = 0;
  // The top bit goes in first and each bit adds two: 0xA0 (1010 0000) gives 0xCC00.
  for (int i = 7; i >= 0; --i) v = static_cast<std::uint16_t>(v << 2 | (((b >> i) & 1) ? 3 : 0));
  return v;
}

}  // namespace

// The register writes of the index/data port pairs, without the port decoding.
void BitmapText::Gc(pc::GraphicsRegister index, std::uint8_t value) { ega_.SetGraphics(index, value); }

void BitmapText::MapMask(std::uint8_t value) { ega_.SetMapMask(value); }

const std::uint8_t* BitmapText::Glyph(std::uint16_t glyph) const {
  return state_.font + static_cast<std::size_t>(glyph % kFontGlyphs) * static_cast<std::size_t>(state_.height);
}

// Tests the whole block, so a glyph is drawn completely or not at all: at column 79 one byte fits
// and two do not.
bool BitmapText::Fits(int column, int y, int bytes, int rows) const {
  return column >= 0 && y >= 0 && column + bytes <= kColumns && y + rows <= kRows;
}

// With the bit mask at 0 a processor write only puts the latches back, so whatever draws next has
// to set its own mask.
void BitmapText::EndWriter() {
  MapMask(15);
  Gc(pc::kGcBitMask, 0);
}

void BitmapText::DrawGlyphInk(std::int16_t x, std::int16_t y, std::uint16_t glyph) {
  // x = 13 is byte column 1 with a shift of 5, so the glyph spills into column 2 and needs two
  // bytes. With shift 0 the right byte's mask is 0 and its writes put back what was read.
  const int shift = x & 7;
  if (x < 0 || !Fits(x / 8, y, shift ? 2 : 1, state_.height)) return;
  const std::uint8_t* g = Glyph(glyph);
  std::uint32_t b = Offset(x / 8, y);
  for (int r = 0; r < state_.height; ++r, b += pc::kBytesPerRow) {
    // A row of 0xFF shifted by 3 gives 0x1FE0: 0x1F for the left byte and 0xE0 for the right.
    const std::uint16_t v = static_cast<std::uint16_t>((g[r] << 8) >> shift);
    const std::uint8_t high = static_cast<std::uint8_t>(v >> 8), low = static_cast<std::uint8_t>(v & 0xFF);
    // The glyph's pixels first become black in all planes ...
    MapMask(15);
    Gc(pc::kGcBitMask, high);
    // The value is dropped. The read loads the latches, which supply the pixels outside the bit
    // mask in the write that follows.
    ega_.Read(b);
    ega_.Write(b, 0);
    Gc(pc::kGcBitMask, low);
    ega_.Read(b + 1);
    ega_.Write(b + 1, 0);
    // ... then take the foreground's planes. Byte b's latches are loaded
    // again, so that its other pixels keep their own colours.
    MapMask(state_.foreground);
    // The latches still hold byte b + 1 from the last read, so this byte is finished before b is
    // read again.
    ega_.Write(b + 1, 255);
    Gc(pc::kGcBitMask, high);
    ega_.Read(b);
    ega_.Write(b, 255);
  }
  EndWriter();
}

void BitmapText::InvertGlyph(std::int16_t x, std::int16_t y, std::uint16_t glyph) {
  if (x < 0 || !Fits(x / 8, y, 1, kGlyphHeight)) return;
  const std::uint8_t* g = Glyph(glyph);
  std::uint32_t b = Offset(x / 8, y);
  MapMask(15);
  for (int r = 0; r < kGlyphHeight; ++r, b += pc::kBytesPerRow) {
    Gc(pc::kGcBitMask, g[r]);
    // One read serves twice: its value is inverted, and the latches it loads keep the pixels
    // outside the glyph.
    ega_.Write(b, static_cast<std::uint8_t>(~ega_.Read(b)));
  }
  EndWriter();
}

void BitmapText::DrawInvertedText(std::int16_t x, std::int16_t y, std::string_view s) {
  for (std::size_t i = 0; i < s.size(); ++i)
    InvertGlyph(static_cast<std::int16_t>(x + 8 * static_cast<int>(i)), y, static_cast<std::uint8_t>(s[i]));
}

// Starts from white and takes planes away. Ink pixels lose the planes that the foreground lacks,
// the others those that the background lacks. With foreground 4, background 1 and bits 0xF0, the
// left four pixels end as 4 and the right four as 1. Callers finish with EndWriter.
void BitmapText::OpaqueByte(std::uint32_t offset, std::uint8_t bits) {
  MapMask(15);
  Gc(pc::kGcBitMask, 255);
  ega_.Write(offset, 255);
  MapMask(static_cast<std::uint8_t>(~state_.foreground & 15));
  ega_.Write(offset, static_cast<std::uint8_t>(~bits));
  MapMask(static_cast<std::uint8_t>(~state_.background & 15));
  Gc(pc::kGcBitMask, static_cast<std::uint8_t>(~bits));
  // The latches must be loaded after the ink is written, because the last write takes the ink
  // pixels from them.
  ega_.Read(offset);
  ega_.Write(offset, 0);
}

// The ink is cleared in all planes and then set in the foreground's. One read is enough for both
// writes, as the pixels outside the mask do not change in between.
void BitmapText::TransparentByte(std::uint32_t offset, std::uint8_t bits) {
  Gc(pc::kGcBitMask, bits);
  MapMask(15);
  ega_.Read(offset);
  ega_.Write(offset, 0);
  MapMask(state_.foreground);
  ega_.Write(offset, 255);
}

void BitmapText::DrawGlyphAtColumn(std::int16_t column, std::int16_t y, std::uint16_t glyph) {
  if (!Fits(column, y, 1, state_.height)) return;
  const std::uint8_t* g = Glyph(glyph);
  for (int r = 0; r < state_.height; ++r) OpaqueByte(Offset(column, y + r), g[r]);
  EndWriter();
}

void BitmapText::DrawGlyphOpaque(std::int16_t x, std::int16_t y, std::uint16_t glyph) {
  // Division rounds towards zero, so -3 / 8 would be column 0; negative x is therefore refused
  // first. Otherwise x is rounded down to a byte: 13 draws at 8.
  if (x < 0) return;
  DrawGlyphAtColumn(static_cast<std::int16_t>(x / 8), y, glyph);
}

void BitmapText::DrawGlyphDouble(std::int16_t x, std::int16_t y, std::uint16_t glyph) {
  const int column = x / 8;
  if (x < 0 || !Fits(column, y, 2, 2 * state_.height)) return;
  const std::uint8_t* g = Glyph(glyph);
  for (int r = 0; r < state_.height; ++r) {
    const std::uint16_t v = DoubleBits(g[r]);
    for (int twice = 0; twice < 2; ++twice) {
      // Each glyph row fills two screen rows: row 3 goes to y + 6 and y + 7.
      const std::uint32_t b = Offset(column, y + 2 * r + twice);
      OpaqueByte(b, static_cast<std::uint8_t>(v >> 8));
      OpaqueByte(b + 1, static_cast<std::uint8_t>(v & 0xFF));
    }
  }
  EndWriter();
}

void BitmapText::DrawTextTransparent(std::int16_t x, std::int16_t y, std::string_view s) {
  const int first = x / 8;
  // Counting from 1 leaves the byte column of x itself free: x = 16 puts the first character at
  // column 3, pixel 24. A character that does not fit is skipped without ending the loop.
  for (std::size_t k = 1; k <= s.size(); ++k) {
    const int column = first + static_cast<int>(k);
    if (x < 0 || !Fits(column, y, 1, state_.height)) continue;
    const std::uint8_t* g = Glyph(static_cast<std::uint8_t>(s[k - 1]));
    for (int r = 0; r < state_.height; ++r) TransparentByte(Offset(column, y + r), g[r]);
  }
  EndWriter();
}

void BitmapText::DrawTextOpaque(std::int16_t x, std::int16_t y, std::string_view s) {
  const int first = x / 8;
  for (std::size_t k = 1; k <= s.size(); ++k) {
    const int column = first + static_cast<int>(k);
    if (x < 0 || !Fits(column, y, 1, state_.height)) continue;
    const std::uint8_t* g = Glyph(static_cast<std::uint8_t>(s[k - 1]));
    for (int r = 0; r < state_.height; ++r) OpaqueByte(Offset(column, y + r), g[r]);
  }
  EndWriter();
}

void BitmapText::DrawBigText(std::int16_t x, std::int16_t y, std::string_view s) {
  for (std::size_t k = 1; k <= s.size(); ++k)
    DrawGlyphDouble(static_cast<std::int16_t>(x + 16 * static_cast<int>(k)), y, static_cast<std::uint8_t>(s[k - 1]));
  // DrawGlyphDouble ends the writer for each glyph it draws; this call sets the same register
  // state when s is empty or nothing fitted.
  EndWriter();
}

void BitmapText::InvertBarInPlanes(std::int16_t x_from, std::int16_t x_to, std::int16_t y, std::uint8_t plane_mask,
                                   int rows) {
  MapMask(plane_mask);
  Gc(pc::kGcBitMask, 255);
  for (int r = y; r < y + rows; ++r) {
    if (r < 0 || r >= kRows) continue;
    // From x 0 to 639 this covers columns 1 to 78. Columns and rows off the screen are skipped one
    // by one, so a bar that sticks out is still drawn in part.
    for (int c = x_from / 8 + 1; c <= x_to / 8 - 1; ++c) {
      if (c < 0 || c >= kColumns) continue;
      const std::uint32_t b = Offset(c, r);
      ega_.Write(b, static_cast<std::uint8_t>(~ega_.Read(b)));
    }
  }
  EndWriter();
}

void BitmapText::MoveScreenRows(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2, std::int16_t n) {
  MapMask(15);
  Gc(pc::kGcBitMask, 255);
  const int c1 = x1 / 8, c2 = x2 / 8;
  const auto copy_row = [&](int r) {
    // Both the source row and its target have to be on the screen; otherwise the row is left out.
    if (r < 0 || r >= kRows || r - n < 0 || r - n >= kRows) return;
    for (int c = c1; c <= c2; ++c) {
      if (c < 0 || c >= kColumns) continue;
      ega_.Write(Offset(c, r - n), ega_.Read(Offset(c, r)));
    }
  };
  // The order keeps a source row from being overwritten before it is copied. With y1 = 20, y2 =
  // 100 and n = 10, rows 30 to 100 move to 20 to 90 from the top down; moving down starts at the
  // bottom.
  if (n > 0)
    for (int r = y1 + n; r <= y2; ++r) copy_row(r);
  else if (n < 0)
    for (int r = y2 + n; r >= y1; --r) copy_row(r);
}

void BitmapText::ScrollRect(pc::Graph& graph, std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2,
                            std::int16_t n) {
  if (n == 0) return;
  MoveScreenRows(x1, y1, x2, y2, n);
  graph.SetFillStyle(pc::graph::kSolidFill, 15);
  // The band is as high as the move: n = 3 clears y2 - 2 to y2, and n = -3 clears y1 to y1 + 2.
  if (n > 0) graph.Bar(x1, y2 - n + 1, x2, y2);
  else graph.Bar(x1, y1, x2, y1 - n - 1);
}

std::string FormatNumber(std::int32_t value, std::uint8_t width) {
  std::string digits = std::to_string(value);
  if (digits.size() < width) digits.insert(0, width - digits.size(), ' ');
  // A 32-bit number has at most 11 characters, so the cut matters only for widths above 40, and it
  // takes characters off the right end.
  if (digits.size() > 40) digits.resize(40);
  return digits;
}

}  // namespace toolkit
