// The text-mode screen as pixels.
#include "pc/video/text_render.h"

namespace pc {

// Paints a text screen as one colour index per pixel by looking up each cell's character in the
// font, line by line, and choosing ink or paper for each bit. A pixel span that is too short is
// left untouched.
void RenderTextScreen(const TextScreen& screen, std::span<const std::uint8_t, kTextFontSize> font,
                      std::span<std::uint8_t> pixels, bool show_cursor) {
  if (pixels.size() < static_cast<std::size_t>(kScreenWidth) * kScreenHeight) return;
  for (int row = 0; row < kTextRows; ++row) {
    for (int column = 0; column < kTextColumns; ++column) {
      const std::uint8_t character = screen.cells[row][column][0];
      const std::uint8_t attribute = screen.cells[row][column][1];
      const std::uint8_t ink = attribute & 0x0F;
      // Bit 7 of the attribute is dropped: 0x9E gives ink 14 on paper 1.
      const std::uint8_t paper = (attribute >> 4) & 0x07;
      const bool cursor = show_cursor && screen.cursor_visible && row == screen.cursor_row &&
                          column == screen.cursor_column;
      for (int y = 0; y < kTextCellHeight; ++y) {
        std::uint8_t bits = font[character * kTextCellHeight + static_cast<std::size_t>(y)];
        if (cursor && y >= kTextCellHeight - 2) bits = 0xFF;
        std::uint8_t* out = pixels.data() + static_cast<std::size_t>(row * kTextCellHeight + y) * kScreenWidth +
                            column * kTextCellWidth;
        for (int x = 0; x < kTextCellWidth; ++x) out[x] = (bits & (0x80 >> x)) ? ink : paper;
      }
    }
  }
}

}  // namespace pc
