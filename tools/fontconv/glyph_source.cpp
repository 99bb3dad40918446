// Parser of hand-drawn glyph sources.
#include "tools/fontconv/glyph_source.h"

#include <sstream>

namespace fontconv {

// Reads glyph drawings line by line into the map of the result, each pixel row packed into one
// integer. A "glyph" line opens an entry and the lines after it fill that entry; its row count is
// checked when the next "glyph" line or the end of the text comes. The first error ends the parse
// and leaves the glyphs read so far in the result, so the caller must drop it on false.
bool ParseGlyphSource(const std::string& text, int width, int height, GlyphSource& out,
                      std::string& error) {
  out.width = width;
  out.height = height;
  std::istringstream in(text);
  std::string line;
  int line_number = 0;
  int current = -1;
  std::vector<std::uint32_t>* rows = nullptr;
  const auto fail = [&](const std::string& why) {
    error = "line " + std::to_string(line_number) + ": " + why;
    return false;
  };
  while (std::getline(in, line)) {
    ++line_number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // A blank line is skipped, so a row without ink has to be written out in dots or blanks.
    if (line.empty() || line[0] == ';') continue;
    if (line.rfind("glyph ", 0) == 0) {
      if (rows != nullptr && static_cast<int>(rows->size()) != height)
        return fail("glyph " + std::to_string(current) + " has " + std::to_string(rows->size()) +
                    " rows, expected " + std::to_string(height));
      try {
        std::size_t used = 0;
        current = std::stoi(line.substr(6), &used);
        // stoi stops at the first character that is no digit: for "glyph 403x" it uses 3, and 6 +
        // 3 is not the length 10. The throw lands in the catch below with stoi's own.
        if (6 + used != line.size()) throw std::invalid_argument("trailing text");
      } catch (const std::exception&) {
        return fail("bad glyph number");
      }
      if (current < 0 || current > 65535) return fail("glyph number out of range");
      if (out.glyphs.count(current) != 0) return fail("glyph " + std::to_string(current) + " twice");
      rows = &out.glyphs[current];
      continue;
    }
    if (rows == nullptr) return fail("row before the first 'glyph' line");
    if (static_cast<int>(line.size()) != width)
      return fail("row of " + std::to_string(line.size()) + " characters, expected " + std::to_string(width));
    if (static_cast<int>(rows->size()) == height) return fail("too many rows");
    std::uint32_t bits = 0;
    for (const char c : line) {
      if (c != '#' && c != 'X' && c != '.' && c != ' ') return fail(std::string("bad character '") + c + "'");
      // The first character ends up in bit width-1: "##......" becomes 0xC0.
      bits = bits << 1 | ((c == '#' || c == 'X') ? 1u : 0u);
    }
    rows->push_back(bits);
  }
  if (rows != nullptr && static_cast<int>(rows->size()) != height)
    return fail("glyph " + std::to_string(current) + " has " + std::to_string(rows->size()) +
                " rows, expected " + std::to_string(height));
  return true;
}

}  // namespace fontconv
