#include "pc/video/text_render.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <vector>

#include "cp866/cp866.h"
#include "pc/dos/console.h"

namespace {

std::unique_ptr<pc::TextScreen> BlankScreen() {
  auto s = std::make_unique<pc::TextScreen>();
  s->attribute = pc::kTextAttribute;
  pc::TextScreenClear(*s);
  return s;
}

int Pixel(const std::vector<std::uint8_t>& pixels, int x, int y) { return pixels[y * pc::kScreenWidth + x]; }

TEST(TextRender, CellsTakeGlyphRowsAndAttributeColours) {
  // A font in which every glyph row holds the character code and the row number.
  std::array<std::uint8_t, pc::kTextFontSize> font{};
  for (int c = 0; c < 256; ++c)
    for (int y = 0; y < 14; ++y) font[c * 14 + y] = static_cast<std::uint8_t>(y == 0 ? c : (1 << (y % 8)));
  auto s = BlankScreen();
  s->cells[2][3][0] = 0xA5;
  s->cells[2][3][1] = 0x9E;  // yellow on blue, blink bit set
  s->cursor_row = 24;
  s->cursor_column = 79;
  s->cursor_visible = true;
  std::vector<std::uint8_t> pixels(pc::kScreenWidth * pc::kScreenHeight, 0xFF);
  pc::RenderTextScreen(*s, font, pixels, true);

  const int x0 = 3 * 8, y0 = 2 * 14;
  for (int x = 0; x < 8; ++x) EXPECT_EQ(Pixel(pixels, x0 + x, y0), (0xA5 & (0x80 >> x)) ? 0x0E : 0x01) << x;
  EXPECT_EQ(Pixel(pixels, x0 + 6, y0 + 1), 0x0E);  // row 1 holds bit 1: pixel 6
  EXPECT_EQ(Pixel(pixels, x0 + 7, y0 + 1), 0x01);
  // A blank cell in light grey on black: glyph ' ' row 0 is 0x20 -> pixel 2 lit.
  EXPECT_EQ(Pixel(pixels, 2, 0), 0x07);
  EXPECT_EQ(Pixel(pixels, 3, 0), 0x00);
  // The cursor underlines the last two rows of its cell.
  for (int x = 632; x < 640; ++x) {
    EXPECT_EQ(Pixel(pixels, x, 348), 0x07);
    EXPECT_EQ(Pixel(pixels, x, 349), 0x07);
  }
  for (auto p : pixels) ASSERT_LT(p, 16);
}

TEST(TextRender, DrawsTheCodePage866ConsoleFont) {
  const std::span<const std::uint8_t, pc::kTextFontSize> font(pc::kFont8x14);
  auto s = BlankScreen();
  pc::TextScreenPut(*s, "Ж"_cp866.str());
  std::vector<std::uint8_t> pixels(pc::kScreenWidth * pc::kScreenHeight);
  pc::RenderTextScreen(*s, font, pixels, false);
  const std::uint8_t zhe = "Ж"_cp866.view()[0];
  int lit = 0;
  for (int y = 0; y < 14; ++y)
    for (int x = 0; x < 8; ++x) {
      const bool on = font[zhe * 14 + y] & (0x80 >> x);
      EXPECT_EQ(Pixel(pixels, x, y), on ? 7 : 0);
      lit += on;
    }
  EXPECT_GT(lit, 10);  // the glyph is drawn, not blank
  for (int x = 8; x < 16; ++x)
    for (int y = 0; y < 14; ++y) EXPECT_EQ(Pixel(pixels, x, y), font[' ' * 14 + y] & (0x80 >> (x - 8)) ? 7 : 0);
}

}  // namespace
