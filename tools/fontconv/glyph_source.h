// Glyphs drawn by hand in a small text source, laid over a derived font:
//
//   ; a comment
//   glyph 403          (index in the output font)
//   ##......           (one line a row, '#' or 'X' set, '.' or ' ' clear)
//   ...
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace fontconv {

struct GlyphSource {
  int width = 8;
  int height = 0;
  std::map<int, std::vector<std::uint32_t>> glyphs;  // index -> rows, bit (width-1) leftmost
};

// Parses the text; every glyph must have exactly `height` rows of `width`
// characters. On failure the error names the line.
bool ParseGlyphSource(const std::string& text, int width, int height, GlyphSource& out,
                      std::string& error);

}  // namespace fontconv
