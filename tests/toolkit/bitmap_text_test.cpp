#include "toolkit/bitmap_text.h"

#include "tests/pc/screen_probe.h"

#include <gtest/gtest.h>

namespace {

using testing_pc::Screen;
using toolkit::BitmapText;

bool Ink(std::uint16_t glyph, int row, int column) {
  return (toolkit::kFont8x10[glyph * 10 + row] >> (7 - column)) & 1;
}

// Columns of alternating colours 2 and 9 in pixel pairs, rows 0..59.
void MixedBackground(Screen& s) {
  for (int x = 0; x < 640; ++x) {
    s.graph->SetColour((x / 2) % 2 ? 9 : 2);
    s.graph->Line(x, 0, x, 59);
  }
}

int MixedColour(int x) { return (x / 2) % 2 ? 9 : 2; }

TEST(BitmapText, InkGlyphAtAnUnalignedColumnKeepsTheBackground) {
  Screen s;
  MixedBackground(s);
  BitmapText text(*s.ega);
  text.SetColours(14, 15);
  text.DrawGlyphInk(5, 3, 'W');
  for (int r = 0; r < 10; ++r)
    for (int x = 0; x < 24; ++x) {
      const int gx = x - 5;
      const bool ink = gx >= 0 && gx < 8 && Ink('W', r, gx);
      ASSERT_EQ(s.Pixel(x, 3 + r), ink ? 14 : MixedColour(x)) << "x " << x << " row " << r;
    }
  EXPECT_EQ(s.ega->MapMask(), 15);
  EXPECT_EQ(s.ega->Graphics(pc::kGcBitMask), 0);
}

TEST(BitmapText, OpaqueCellsAndTransparentStrings) {
  Screen s;
  MixedBackground(s);
  BitmapText text(*s.ega);
  text.SetColours(4, 11);
  text.DrawTextOpaque(0, 10, "Ab");  // characters at byte columns 1 and 2
  text.SetColours(1, 0);
  text.DrawTextTransparent(0, 30, "Z");
  for (int r = 0; r < 10; ++r)
    for (int x = 0; x < 32; ++x) {
      const int column = x / 8;
      int expected = MixedColour(x);
      if (column == 1) expected = Ink('A', r, x % 8) ? 4 : 11;
      if (column == 2) expected = Ink('b', r, x % 8) ? 4 : 11;
      ASSERT_EQ(s.Pixel(x, 10 + r), expected) << "x " << x << " row " << r;
      const int transparent = column == 1 && Ink('Z', r, x % 8) ? 1 : MixedColour(x);
      ASSERT_EQ(s.Pixel(x, 30 + r), transparent) << "x " << x << " row " << r;
    }
}

TEST(BitmapText, DoubleSizeGlyphFillsA16By20Cell) {
  Screen s;
  BitmapText text(*s.ega);
  text.SetColours(15, 1);
  text.DrawGlyphDouble(17, 100, 'H');  // byte column 2
  for (int r = 0; r < 20; ++r)
    for (int x = 16; x < 32; ++x)
      ASSERT_EQ(s.Pixel(x, 100 + r), Ink('H', r / 2, (x - 16) / 2) ? 15 : 1) << x << "," << r;
  EXPECT_EQ(s.Pixel(15, 100), 0);
  EXPECT_EQ(s.Pixel(32, 100), 0);
  text.DrawBigText(0, 200, "HH");  // at x 16 and 32
  EXPECT_EQ(testing_pc::Region(s, 16, 200, 16, 20), testing_pc::Region(s, 32, 200, 16, 20));
  EXPECT_EQ(testing_pc::Region(s, 16, 200, 16, 20), testing_pc::Region(s, 16, 100, 16, 20));
}

TEST(BitmapText, GlyphsThatWouldLeaveTheRowOrPageAreNotDrawn) {
  Screen s;
  BitmapText text(*s.ega);
  text.SetColours(15, 15);
  text.DrawGlyphInk(633, 0, 'M');     // would need byte column 80
  text.DrawGlyphOpaque(8, 345, 'M');  // rows 345..354
  EXPECT_EQ(testing_pc::Region(s, 624, 0, 16, 10), testing_pc::Region(Screen(), 624, 0, 16, 10));
  EXPECT_EQ(testing_pc::Region(s, 0, 1, 8, 9), testing_pc::Region(Screen(), 0, 1, 8, 9));  // nothing wrapped
  EXPECT_EQ(testing_pc::Region(s, 8, 340, 8, 10), testing_pc::Region(Screen(), 8, 340, 8, 10));
  text.DrawTextOpaque(616, 20, "xyz");  // columns 78 and 79 drawn, 80 not
  EXPECT_EQ(s.Pixel(630, 20), 15);
  EXPECT_EQ(s.Pixel(638, 20), 15);
  EXPECT_EQ(s.Pixel(0, 21), 0);
}

TEST(BitmapText, InvertBarTwiceRestoresLinkText) {
  Screen s;
  BitmapText text(*s.ega);
  text.SetColours(0, 13);
  text.DrawTextOpaque(8, 50, "link text");
  const std::string before = testing_pc::Region(s, 0, 50, 120, 12);
  const std::string end_bytes = testing_pc::Region(s, 8, 50, 8, 10) + testing_pc::Region(s, 96, 50, 8, 10);
  text.InvertBarInPlanes(8, 100, 50, 13, 10);
  // Inside the end bytes: magenta paper became black, black text magenta.
  EXPECT_EQ(s.Pixel(16, 50), Ink('l', 0, 0) ? 13 : 0);
  EXPECT_NE(testing_pc::Region(s, 0, 50, 120, 12), before);
  // The end bytes (columns 1 and 12) are left alone.
  EXPECT_EQ(testing_pc::Region(s, 8, 50, 8, 10) + testing_pc::Region(s, 96, 50, 8, 10), end_bytes);
  text.InvertBarInPlanes(8, 100, 50, 13, 10);
  EXPECT_EQ(testing_pc::Region(s, 0, 50, 120, 12), before);
}

TEST(BitmapText, MoveScreenRowsAndScrollRect) {
  Screen s;
  for (int y = 0; y < 40; ++y) {
    s.graph->SetColour(y % 2 ? 15 : 0);
    s.graph->Line(0, y, 63, y);
  }
  s.graph->PutPixel(3, 20, 5);  // colour 5 has plane 0 set: it moves as white
  BitmapText text(*s.ega);
  text.MoveScreenRows(0, 10, 63, 30, 5);  // rows 15..30 to 10..25
  EXPECT_EQ(s.Pixel(3, 15), 15);  // colour 5 from row 20 arrives white (its plane-0 bit)
  EXPECT_EQ(s.Pixel(3, 20), 15);  // row 25 (white) moved here
  EXPECT_EQ(s.Pixel(0, 10), 15);  // row 15 (white)
  EXPECT_EQ(s.Pixel(0, 25), 0);   // row 30 (black)
  EXPECT_EQ(s.Pixel(0, 26), 0);   // rows 26..30 keep their own
  EXPECT_EQ(s.Pixel(0, 27), 15);

  Screen t;
  for (int y = 0; y < 40; ++y) {
    t.graph->SetColour(y % 2 ? 15 : 0);
    t.graph->Line(0, y, 63, y);
  }
  BitmapText scroll(*t.ega);
  const std::string before = testing_pc::Region(t, 0, 0, 64, 40);
  scroll.ScrollRect(*t.graph, 0, 10, 63, 30, 0);
  EXPECT_EQ(testing_pc::Region(t, 0, 0, 64, 40), before);
  scroll.ScrollRect(*t.graph, 0, 10, 63, 30, -3);  // down by 3: rows 10..12 become white
  for (int y = 10; y <= 12; ++y) EXPECT_EQ(t.Pixel(30, y), 15) << y;
  EXPECT_EQ(t.Pixel(30, 13), 0);   // row 10 (black) moved to 13
  EXPECT_EQ(t.Pixel(30, 30), 15);  // row 27 (white) moved to 30
  EXPECT_EQ(t.Pixel(30, 31), 15);  // outside: unchanged (odd row)
  EXPECT_EQ(t.Pixel(64, 12), 0);
}

TEST(BitmapText, FormatNumberTable) {
  struct Case { std::int32_t value; int width; const char* text; };
  const Case cases[] = {
      {42, 5, "   42"}, {123456, 3, "123456"}, {-7, 3, " -7"}, {0, 0, "0"},
      {-2147483647 - 1, 1, "-2147483648"},
  };
  for (const auto& c : cases) EXPECT_EQ(toolkit::FormatNumber(c.value, static_cast<std::uint8_t>(c.width)), c.text);
  EXPECT_EQ(toolkit::FormatNumber(5, 60).size(), 40u);
  EXPECT_EQ(toolkit::Min(-3, 2), -3);
}

TEST(ToolkitFont, FacesAndSymbolGlyphs) {
  // Face 1 is the bold face: every regular pixel is also set there.
  for (int g = 'A'; g <= 'Z'; ++g)
    for (int r = 0; r < 10; ++r)
      EXPECT_EQ(toolkit::kFont8x10[(256 + g) * 10 + r] & toolkit::kFont8x10[g * 10 + r], toolkit::kFont8x10[g * 10 + r]);
  // The check-box halves: a frame closed on the outer sides, a tick only in 403/404.
  EXPECT_EQ(toolkit::kFont8x10[toolkit::kGlyphUncheckedLeft * 10 + 0], 0x7F);
  EXPECT_EQ(toolkit::kFont8x10[toolkit::kGlyphUncheckedRight * 10 + 0], 0xFE);
  EXPECT_EQ(toolkit::kFont8x10[toolkit::kGlyphUncheckedLeft * 10 + 4], 0x40);
  EXPECT_NE(toolkit::kFont8x10[toolkit::kGlyphCheckedLeft * 10 + 4], 0x40);
}

}  // namespace

namespace {

TEST(BitmapText, InvertedTextSwapsBlackAndWhiteAndTwiceRestoresThem) {
  Screen s;
  s.graph->SetFillStyle(pc::graph::kSolidFill, 15);
  s.graph->Bar(0, 100, 639, 104);  // white above, black below (rows 105..109)
  BitmapText text(*s.ega);
  const std::string before = testing_pc::Region(s, 80, 100, 24, 10);
  text.DrawInvertedText(83, 100, "AB");  // byte column 10: cells 80..87 and 88..95
  for (int row = 0; row < 10; ++row)
    for (int col = 0; col < 24; ++col) {  // the third cell is left alone
      const bool ink = col < 16 && Ink(col < 8 ? 'A' : 'B', row, col % 8);
      const int ground = row < 5 ? 15 : 0;
      EXPECT_EQ(s.Pixel(80 + col, 100 + row), ink ? 15 - ground : ground) << col << "," << row;
    }
  text.DrawInvertedText(83, 100, "AB");
  EXPECT_EQ(testing_pc::Region(s, 80, 100, 24, 10), before);
}

}  // namespace
