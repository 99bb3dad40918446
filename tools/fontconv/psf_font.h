// Reading the console fonts of the host system (PSF versions 1 and 2, plain or
// gzip-compressed), the source from which the suite's bitmap fonts are derived.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace fontconv {

struct BitmapFont {
  int width = 8;
  int height = 0;
  int row_bytes = 1;                  // bytes per glyph row
  std::vector<std::uint8_t> glyphs;   // glyph after glyph, rows top first
  int count() const { return height == 0 ? 0 : static_cast<int>(glyphs.size()) / (height * row_bytes); }
};

// Decodes a PSF file already in memory. Returns false with a reason when the
// bytes are not a font of either version.
bool DecodePsf(const std::vector<std::uint8_t>& bytes, BitmapFont& font, std::string& error);

// Reads a file, inflating it when it is gzip-compressed.
bool ReadFileMaybeGzip(const std::string& path, std::vector<std::uint8_t>& bytes, std::string& error);

}  // namespace fontconv
