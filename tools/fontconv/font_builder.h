// Derives a glyph block of the suite from a host console font: rows taken
// from a window of the source cell, faces (regular, bold) appended 256
// glyphs each, hand-drawn glyphs laid over the result.
#pragma once

#include "tools/fontconv/glyph_source.h"
#include "tools/fontconv/psf_font.h"

#include <cstdint>
#include <string>
#include <vector>

namespace fontconv {

enum class Face { kRegular, kBold };

struct BuildOptions {
  int top = 0;          // first source row taken; rows outside the source are blank
  int height = 0;       // output rows; 0 keeps the source height
  std::vector<int> rows;  // when given: the source rows, in order, that make the output rows
  // Output columns; 0 keeps the source width. The ink of a narrower cell's
  // cut-off columns is folded into its last column, so no stroke vanishes.
  int width = 0;
  std::vector<Face> faces{Face::kRegular};
};

// The block: glyph g at g * height * row_bytes, rows top first, bit 7 of a
// row's first byte the leftmost pixel.
struct GlyphBlock {
  int width = 8;
  int height = 0;
  int row_bytes = 1;
  std::vector<std::uint8_t> bytes;
};

bool BuildGlyphBlock(const BitmapFont& source, const BuildOptions& options, GlyphBlock& out,
                     std::string& error);

// Replaces the glyphs the source draws; fails when one lies outside the block
// or has another cell size.
bool ApplyGlyphSource(const GlyphSource& overlay, GlyphBlock& block, std::string& error);

// A font member of the picture programs' font library: the glyph-set header
// (magic, cell width and height) and the first 256 glyphs of the block.
std::vector<std::uint8_t> GlyphBlockToMember(const GlyphBlock& block);

// A C++ source defining `const std::uint8_t name[N]` in namespace ns.
std::string GlyphBlockToCpp(const GlyphBlock& block, const std::string& ns, const std::string& name);

}  // namespace fontconv
