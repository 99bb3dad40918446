// Bitmap fonts of the picture programs: loaded by name from the font library
// pic_font.lib in the current directory (one font at a time, read again on
// every load), and drawn straight into video page 0 through the adapter's
// bit mask, map mask and latches, or pixel by pixel through the graphics
// library.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "formats/glyph_set.h"

namespace pictoolkit {

struct ToolkitState;

inline constexpr std::string_view kFontLibrary = "pic_font.lib";
inline constexpr std::string_view kNormalFont = "chegaga.fon";   // normal text
inline constexpr std::string_view kHintFont = "cegag.fon";       // status lines and hints
inline constexpr std::string_view kWindowFont = "cegaga.fon";    // text-window lines
inline constexpr std::string_view kSmallFont = "ctrips.fon";     // key columns, prepared texts
inline constexpr std::string_view kTitleFont = "chigh.fon";      // title bars without a subtitle

struct FontState {
  std::int16_t cell_width = 0;
  std::int16_t cell_height = 0;
  // The loaded member's data after its header; glyphs past it draw nothing.
  std::array<std::uint8_t, formats::kFontGlyphCapacity> glyphs{};
  std::int16_t text_colour = 4;
};

// Text styles of DrawFontText in the picture editor's edition; an edition
// lays styles 0 to 2 out in its own way (ToolkitEdition::text_styles).
enum TextStyle : int {
  kStylePlain = 0,       // the glyph in the text colour
  kStyleRaised = 1,      // then a white copy one pixel up and left
  kStyleSunken = 2,      // white first, then the text colour up and left
  kStyleStamps = 4,      // the program's stamps (the picture editor's)
  kStylePixels = 3,      // any other: pixel by pixel through the library
};

// The stamps a program draws text with (style 4); a program without stamps has none.
class StampPainter {
 public:
  virtual ~StampPainter() = default;
  virtual int StampWidth() const = 0;
  // Stamp `code` at (x, y), magnification 1x1, in the second drawing colour
  // (second = true) or the drawing colour.
  virtual void DrawStamp(int x, int y, std::uint8_t code, bool second) = 0;
};

// Loads the member whose directory name equals `name` in any case. 1 when
// the whole member header and its glyphs were read; 0 otherwise, with the
// loaded font unchanged. A name the library lacks also beeps; a missing,
// unreadable or damaged library is silent.
int LoadFont(ToolkitState& tk, std::string_view name);

// One glyph of the loaded font with its top-left corner at (x, y) of page 0,
// any x; what falls off the page is left out (no wrap into the next row).
// Leaves the bit mask as its last write set it.
void BlitGlyph(ToolkitState& tk, int x, int y, int colour, std::uint8_t code);
// The same through the library's pixels (its active page and viewport).
void DrawGlyphByPixels(ToolkitState& tk, int x, int y, int colour, std::uint8_t code);
// The text up to its first NUL in the edition's style, advancing by the
// cell width (the stamp width in style 4); enables all planes afterwards.
void DrawFontText(ToolkitState& tk, int x, int y, std::string_view text, int style);

// 2000 Hz for 3 ms.
void ShortBeep();

}  // namespace pictoolkit
