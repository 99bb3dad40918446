// Text of the shell and solver screens, written straight into video memory
// through the adapter's map mask, bit mask and latches, in the program's own
// 8x10 code-page-866 font; also the row mover used for scrolling, the
// plane-inverting highlight bar and the number formatter.
#pragma once

#include "pc/video/ega.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace pc { class Graph; }

namespace toolkit {

inline constexpr int kGlyphHeight = 10;
inline constexpr int kFontGlyphs = 512;  // face 0 regular, face 1 bold with the symbols
// The font block: glyph g at 10 * g, one byte a row, top row first.
extern const std::uint8_t kFont8x10[kFontGlyphs * kGlyphHeight];

// Glyph indexes of the shell's symbols.
inline constexpr std::uint16_t kGlyphCheckedLeft = 403;
inline constexpr std::uint16_t kGlyphCheckedRight = 404;
inline constexpr std::uint16_t kGlyphUncheckedLeft = 405;
inline constexpr std::uint16_t kGlyphUncheckedRight = 406;

struct TextState {
  const std::uint8_t* font = kFont8x10;
  int height = kGlyphHeight;
  std::uint8_t foreground = 0;
  std::uint8_t background = 15;
};

// The writers draw into page 0. A glyph that would leave the 80 byte
// columns of a row or the page is not drawn. Each writer ends with the map
// mask at 15 and the bit mask at 0.
class BitmapText {
 public:
  explicit BitmapText(pc::Ega& ega) : ega_(ega) {}

  TextState& state() { return state_; }
  void InitTextFonts() { state_ = TextState{}; }
  void SetColours(std::uint8_t foreground, std::uint8_t background) {
    state_.foreground = foreground & 15;
    state_.background = background & 15;
  }

  void DrawGlyphInk(std::int16_t x, std::int16_t y, std::uint16_t glyph);
  void DrawGlyphAtColumn(std::int16_t column, std::int16_t y, std::uint16_t glyph);
  void DrawGlyphOpaque(std::int16_t x, std::int16_t y, std::uint16_t glyph);
  void DrawGlyphDouble(std::int16_t x, std::int16_t y, std::uint16_t glyph);

  // Character k (from 1) of s at byte column (x div 8) + k.
  void DrawTextTransparent(std::int16_t x, std::int16_t y, std::string_view s);
  void DrawTextOpaque(std::int16_t x, std::int16_t y, std::string_view s);
  // Character k at double size at x + 16 k.
  void DrawBigText(std::int16_t x, std::int16_t y, std::string_view s);
  // Inverts the glyph's pixels in byte column x div 8, rows y .. y + 9: each
  // becomes the complement of its plane-0 bit in all planes, so black and
  // white swap and inverting the same glyph twice restores them.
  void InvertGlyph(std::int16_t x, std::int16_t y, std::uint16_t glyph);
  // InvertGlyph for each character, character i at x + 8 i.
  void DrawInvertedText(std::int16_t x, std::int16_t y, std::string_view s);

  // Inverts the planes of planeMask in the whole bytes strictly between the
  // end bytes of xFrom and xTo, rows y .. y + rows - 1 (rows: the title-bar
  // height of the top window).
  void InvertBarInPlanes(std::int16_t x_from, std::int16_t x_to, std::int16_t y, std::uint8_t plane_mask, int rows);
  // Moves the bytes of columns x1/8 .. x2/8 within rows y1..y2 by n rows (up
  // for n > 0) with processor byte copies.
  void MoveScreenRows(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2, std::int16_t n);
  // MoveScreenRows, then a white bar over the uncovered band.
  void ScrollRect(pc::Graph& graph, std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2, std::int16_t n);

 private:
  const std::uint8_t* Glyph(std::uint16_t glyph) const;
  bool Fits(int column, int y, int bytes, int rows) const;
  void OpaqueByte(std::uint32_t offset, std::uint8_t bits);
  void TransparentByte(std::uint32_t offset, std::uint8_t bits);
  void EndWriter();
  void Gc(pc::GraphicsRegister index, std::uint8_t value);
  void MapMask(std::uint8_t value);

  pc::Ega& ega_;
  TextState state_;
};

// The decimal text of value right-aligned in width characters (a longer
// number keeps its digits), cut to 40 characters.
std::string FormatNumber(std::int32_t value, std::uint8_t width);

inline std::int16_t Min(std::int16_t a, std::int16_t b) { return a < b ? a : b; }

}  // namespace toolkit
