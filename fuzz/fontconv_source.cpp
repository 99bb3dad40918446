// The font sources of fontconv: hand-drawn glyph sources, and the console
// fonts it derives from (PSF). A glyph source that parses holds rows of
// its width; a font that decodes holds whole glyphs.
//
// Input: the glyph source, the file separator, then a PSF file.
#include "fuzz/support/fuzz_support.h"
#include "tools/fontconv/glyph_source.h"
#include "tools/fontconv/psf_font.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto parts = fuzz::SplitFiles(data, size, 2);
  fontconv::GlyphSource glyphs;
  std::string error;
  if (fontconv::ParseGlyphSource(std::string(fuzz::Text(parts[0])), 8, 10, glyphs, error)) {
    for (const auto& [index, rows] : glyphs.glyphs) {
      FUZZ_CHECK(rows.size() == 10, "a glyph has its height");
      for (const std::uint32_t row : rows) FUZZ_CHECK(row < (1u << 8), "a row lies within the width");
    }
  }
  fontconv::BitmapFont font;
  if (fontconv::DecodePsf(std::vector<std::uint8_t>(parts[1].begin(), parts[1].end()), font, error)) {
    FUZZ_CHECK(font.height > 0 && font.row_bytes > 0, "a font has glyph rows");
    FUZZ_CHECK(font.glyphs.size() % static_cast<std::size_t>(font.height * font.row_bytes) == 0,
               "a font holds whole glyphs");
  }
  return 0;
}
