// Reads text back from the screen: the glyph of face 0 that a cell of the
// toolkit's font shows in a given ink, '?' for a cell that shows none.
#pragma once

#include "tests/pc/screen_probe.h"
#include "toolkit/bitmap_text.h"

#include <string>

namespace shell_test {

// Characters k = 1..count of a text written at (x, y): byte column x/8 + k.
// A cell matches a glyph when its ink pixels are exactly the glyph's bits.
inline std::string ReadText(const testing_pc::Screen& screen, int x, int y, std::size_t count, int ink) {
  std::string out;
  for (std::size_t k = 1; k <= count; ++k) {
    const int left = (x / 8 + static_cast<int>(k)) * 8;
    std::uint8_t rows[toolkit::kGlyphHeight];
    for (int r = 0; r < toolkit::kGlyphHeight; ++r) {
      rows[r] = 0;
      for (int b = 0; b < 8; ++b)
        if (screen.Pixel(left + b, y + r) == ink) rows[r] = static_cast<std::uint8_t>(rows[r] | (0x80 >> b));
    }
    // Printable ASCII first, so that a blank cell reads as a blank.
    char found = '?';
    for (int i = 0; i < 256 && found == '?'; ++i) {
      const int c = (i + 32) % 256;
      bool same = true;
      for (int r = 0; r < toolkit::kGlyphHeight && same; ++r)
        same = toolkit::kFont8x10[c * toolkit::kGlyphHeight + r] == rows[r];
      if (same) found = static_cast<char>(c);
    }
    out += found;
  }
  return out;
}

// The colour of the pixel left of character k = 1's cell top row, the paper a
// text was written on when its first glyph leaves that pixel free.
inline int PaperAt(const testing_pc::Screen& screen, int x, int y) { return screen.Pixel((x / 8 + 1) * 8 + 7, y); }

}  // namespace shell_test
