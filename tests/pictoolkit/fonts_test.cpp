/*
 * Checks how fonts are loaded from a library file into the toolkit and how their glyphs are drawn
 * on an emulated EGA screen. Most tests first write a library built for the case, then load one
 * member into tk->font, then draw through BlitGlyph or DrawFontText and read pixels back. Loading
 * has to come first, because the drawing calls take cell size and glyph bytes from that shared
 * font state. Solid glyphs are used where position and clipping matter, and sparse ones where
 * neighbouring pixels or overlapping copies matter.
 */
#include "pictoolkit/fonts.h"

#include <gtest/gtest.h>

#include "pictoolkit/registers.h"
#include "tests/pictoolkit/pic_fixture.h"

namespace {

using namespace pictoolkit;
using pic_test::PicTest;

class FontTest : public PicTest {
 protected:
  // The log's path is built from root_, so root_ must be set before this hook runs. The log lets a
  // test tell a failure that beeps from a silent one.
  void ConfigureMachine(pc::MachineOptions& o) override { o.tone_log = (root_ / "tones.log").string(); }
  // Columns of row y (0..79) whose byte holds any pixel other than colour `paper`.
  std::vector<int> InkedColumns(int y, int paper = 0) const {
    // Each of the 80 columns is one byte of eight pixels. The inner loop stops at the first inked
    // pixel, so a column is listed once and the result is in ascending order.
    std::vector<int> columns;
    for (int c = 0; c < 80; ++c)
      for (int p = 0; p < 8; ++p)
        if (screen.Pixel(8 * c + p, y) != paper) {
          columns.push_back(c);
          break;
        }
    return columns;
  }
};

TEST_F(FontTest, FindsMembersInAnyCaseWithoutChangingTheName) {
  // The two members differ in both cell sizes, so reading back 6 x 11 proves which one was chosen.
  PutLibrary({pic_test::SolidMember("CEGAG.FON", 8, 9), pic_test::SolidMember("CHEGAGA.FON", 6, 11)});
  for (const std::string name : {"chegaga.fon", "CHEGAGA.FON", "ChEgAgA.fOn"}) {
    std::string request = name;
    // Cleared on each pass, so that a width left by the pass before can't satisfy the check below.
    tk->font.cell_width = 0;
    EXPECT_EQ(LoadFont(*tk, request), 1) << name;
    EXPECT_EQ(request, name) << "the caller's string stays as it was";
    EXPECT_EQ(tk->font.cell_width, 6) << name;
    EXPECT_EQ(tk->font.cell_height, 11) << name;
  }
  EXPECT_EQ(Get("tones.log"), "");
}

TEST_F(FontTest, AMissingMemberBeepsAndAMissingLibraryIsSilent) {
  // At this point no library has been written. The next call finds a library but not the member,
  // and the single line expected in the log belongs to that second call.
  EXPECT_EQ(LoadFont(*tk, "chegaga.fon"), 0);
  PutLibrary({pic_test::SolidMember("CEGAG.FON", 8, 9)});
  EXPECT_EQ(LoadFont(*tk, "chegaga.fon"), 0);
  pc::InstallMachine(nullptr);  // ends the run, so that the log is complete
  EXPECT_EQ(Get("tones.log"), "2000\t3\n");
}

// A library is opened for reading only: a read-only file loads.
TEST_F(FontTest, LoadsFromAReadOnlyLibrary) {
  PutLibrary({pic_test::SolidMember("CHEGAGA.FON", 8, 10)});
  std::filesystem::permissions(root_ / "pic_font.lib", std::filesystem::perms::owner_read);
  EXPECT_EQ(LoadFont(*tk, "chegaga.fon"), 1);
}

TEST_F(FontTest, DamagedLibrariesLoadNothingAndKeepTheFont) {
  // One valid library serves as the template, and most damaged cases change a few bytes of it.
  // What fails is then the damage and not the way the file was built.
  const std::string good = pic_test::Bytes(formats::WriteFontLibrary({pic_test::SolidMember("A.FON", 8, 10)}));
  // Returns a patched copy and leaves the template alone. The index isn't checked, so at plus the
  // number of bytes must stay within the template.
  const auto with = [&](std::size_t at, std::vector<std::uint8_t> bytes) {
    std::string s = good;
    for (std::size_t i = 0; i < bytes.size(); ++i) s[at + i] = static_cast<char>(bytes[i]);
    return s;
  };
  const std::uint32_t member = 120;  // after the header and one entry
  struct Case {
    const char* what;
    std::string bytes;
  };
  // Numbers are stored low byte first: {0xFF, 0x7F} is 32767 entries and {0xE8, 0x03} is a height
  // of 1000. The cut header case sets only the low byte from the size and fixes the next at 0x0A,
  // so it points 50 bytes before the end as long as the size less 50 lies in 0x0A00 .. 0x0AFF. The
  // last case is shorter than offset 90, where the entry count stands.
  const std::vector<Case> cases = {
      {"no members", with(90, {0, 0})},
      {"more entries than the file holds", with(90, {0xFF, 0x7F})},
      {"member offset past the end", with(100, {0xFF, 0xFF, 0xFF, 0x00})},
      {"member header cut by the end", with(100, {static_cast<std::uint8_t>(good.size() - 50), 0x0A, 0, 0})},
      {"no magic", with(member + 94, {0x7B, 0x0E})},
      {"cell width 0", with(member + 96, {0, 0})},
      {"cell height 1000", with(member + 98, {0xE8, 0x03})},
      {"header only", good.substr(0, 60)},
  };
  for (const auto& c : cases) {
    // A good font is loaded before every case, so each starts from the same known state. Its 5 x 7
    // cell differs from the 8 x 10 of A.FON, which would show up a load that stored the size
    // before it found the damage.
    PutLibrary({pic_test::SolidMember("B.FON", 5, 7)});
    ASSERT_EQ(LoadFont(*tk, "b.fon"), 1);
    // A copy is needed, since the failed load would otherwise be compared with itself.
    const auto glyphs = tk->font.glyphs;
    Put("pic_font.lib", c.bytes);
    EXPECT_EQ(LoadFont(*tk, "a.fon"), 0) << c.what;
    EXPECT_EQ(tk->font.cell_width, 5) << c.what;
    EXPECT_EQ(tk->font.cell_height, 7) << c.what;
    EXPECT_EQ(tk->font.glyphs, glyphs) << c.what;
  }
}

TEST_F(FontTest, LoadsAtMost5000BytesOfGlyphs) {
  // 16 x 20: 40 bytes a glyph, 10240 in all; glyph 124 is the last one loaded.
  PutLibrary({pic_test::Member("BIG.FON", 16, 20, [](int c, int, int) { return c >= 124; })});
  // At 40 bytes a glyph, 5000 bytes hold 125 glyphs, codes 0 to 124. Glyph 124 takes bytes 4960 to
  // 4999, so the checks below look at its first and last byte and at the blank glyph before it.
  ASSERT_EQ(LoadFont(*tk, "big.fon"), 1);
  EXPECT_EQ(tk->font.glyphs[123 * 40], 0);
  EXPECT_EQ(tk->font.glyphs[124 * 40], 0xFF);
  EXPECT_EQ(tk->font.glyphs[4999], 0xFF);
  tk->font.text_colour = 12;
  // Glyph 200 would begin at byte 8000.
  BlitGlyph(*tk, 100, 100, 12, 200);  // lies past the loaded bytes: draws nothing
  EXPECT_EQ(screen.Pixel(100, 100), 0);
}

TEST_F(FontTest, AGlyphAtAByteBoundaryTouchesOneByteARowElseTwo) {
  PutLibrary({pic_test::SolidMember("S.FON", 8, 10)});
  ASSERT_EQ(LoadFont(*tk, "s.fon"), 1);
  struct Case { int x; std::vector<int> columns; };
  // Eight pixels from x 80 end at 87 and fit byte 10. From 83 they run to 90 and from 87 to 94, so
  // both reach into byte 11.
  for (const Case& c : std::vector<Case>{{80, {10}}, {83, {10, 11}}, {87, {10, 11}}, {0, {0}}}) {
    screen.graph->ClearDevice();
    BlitGlyph(*tk, c.x, 20, 9, 'A');
    // BlitGlyph is called directly, so the test enables the planes itself; on an EGA the map mask
    // limits which planes a write reaches. DrawFontText is expected to do this on its own, as the
    // raised text test checks.
    EnableAllPlanes(*screen.ega);
    for (int y = 20; y < 30; ++y) EXPECT_EQ(InkedColumns(y), c.columns) << "x " << c.x << " row " << y;
    // Rows 19 and 30 border the ten rows of the glyph and must stay empty.
    EXPECT_TRUE(InkedColumns(19).empty());
    EXPECT_TRUE(InkedColumns(30).empty());
    for (int p = 0; p < 8; ++p) EXPECT_EQ(screen.Pixel(c.x + p, 25), 9);
  }
}

TEST_F(FontTest, BlitKeepsTheOtherPixelsOfTheBytesItWrites) {
  // A glyph of one column over a striped background: the neighbours keep their colours.
  PutLibrary({pic_test::Member("ONE.FON", 3, 2, [](int, int, int p) { return p == 1; })});
  ASSERT_EQ(LoadFont(*tk, "one.fon"), 1);
  // The stripes run through all 16 colours, so every plane has both set and clear bits beside the
  // ink. The cell covers x 6 to 8 and so crosses into byte 1, where nothing may change.
  for (int x = 0; x < 24; ++x) screen.graph->PutPixel(x, 5, x % 16);
  BlitGlyph(*tk, 6, 5, 14, 'x');  // the ink at x 7, the last pixel of byte 0
  EnableAllPlanes(*screen.ega);
  for (int x = 0; x < 24; ++x) EXPECT_EQ(screen.Pixel(x, 5), x == 7 ? 14 : x % 16) << x;
}

TEST_F(FontTest, GlyphsAreCutAtTheScreenEdgesInsteadOfWrapping) {
  PutLibrary({pic_test::SolidMember("S.FON", 8, 10)});
  ASSERT_EQ(LoadFont(*tk, "s.fon"), 1);
  // The cell runs from x 636 to 643. Pixel 640 of a row would be pixel 0 of the next row in linear
  // memory, which is why the checks look at x 0 and 1 one row down.
  BlitGlyph(*tk, 636, 100, 11, 'A');  // four columns on the screen, four off it
  // Columns -3 to -1 are cut. Unclipped, column -3 of row 200 would land at x 637 of row 199.
  BlitGlyph(*tk, -3, 200, 11, 'A');   // five columns on the screen
  BlitGlyph(*tk, 300, 345, 11, 'A');  // five rows on the page
  EnableAllPlanes(*screen.ega);
  for (int y = 100; y < 110; ++y) {
    EXPECT_EQ(screen.Pixel(635, y), 0);
    for (int x = 636; x < 640; ++x) EXPECT_EQ(screen.Pixel(x, y), 11);
    EXPECT_EQ(screen.Pixel(0, y + 1), 0) << "no wrap into the next row";
    EXPECT_EQ(screen.Pixel(1, y + 1), 0);
  }
  for (int y = 200; y < 210; ++y) {
    for (int x = 0; x < 5; ++x) EXPECT_EQ(screen.Pixel(x, y), 11);
    EXPECT_EQ(screen.Pixel(5, y), 0);
    EXPECT_EQ(screen.Pixel(637, y - 1), 0) << "no wrap into the row above";
  }
  for (int y = 345; y < 350; ++y) EXPECT_EQ(screen.Pixel(300, y), 11);
  // Looks at video memory directly, because the rows past 349 can't be seen on the page. The 800
  // bytes are ten rows of 80, checked in all four planes.
  for (std::uint32_t o = pc::kPageBytes; o < pc::kPageBytes + 800; ++o)
    for (int p = 0; p < 4; ++p) ASSERT_EQ(screen.state->planes[p][o], 0) << "below the page at " << o;
}

TEST_F(FontTest, AGlyphWiderThanEightColumnsDrawsAllItsColumns) {
  // 12 wide: the last of the two row bytes holds columns 8..11 only.
  PutLibrary({pic_test::SolidMember("W.FON", 12, 3)});
  ASSERT_EQ(LoadFont(*tk, "w.fon"), 1);
  // 40 lies on a byte boundary, while 43 makes the row bytes shift by three pixels.
  for (const int x : {40, 43}) {
    screen.graph->ClearDevice();
    BlitGlyph(*tk, x, 10, 5, 'M');
    EnableAllPlanes(*screen.ega);
    // The range takes in one pixel on either side of the twelve, so a stray column shows as well
    // as a missing one.
    for (int p = -1; p <= 12; ++p) EXPECT_EQ(screen.Pixel(x + p, 11), p >= 0 && p < 12 ? 5 : 0) << x << " " << p;
  }
}

// A glyph with an L-shaped ink: its copy one pixel up and left overlaps it.
formats::FontMemberSource CornerFont() {
  // The ink is column 1 and row 4, both limited to 1 .. 4, which leaves an empty border round the
  // cell. Characters other than L are blank.
  return pic_test::Member("CORNER.FON", 6, 6, [](int c, int r, int p) {
    return c == 'L' && (p == 1 || r == 4) && p >= 1 && p <= 4 && r >= 1 && r <= 4;
  });
}

TEST_F(FontTest, RaisedTextDrawsTheWhiteCopyUpAndLeftAfterTheColouredOne) {
  PutLibrary({CornerFont()});
  ASSERT_EQ(LoadFont(*tk, "corner.fon"), 1);
  // The coloured ground makes it visible in the golden image that pixels without ink are left as
  // they were.
  screen.graph->SetFillStyle(pc::graph::kSolidFill, 2);
  screen.graph->Bar(0, 0, 40, 20);
  tk->font.text_colour = 4;
  DrawFontText(*tk, 10, 8, "LL", kStyleRaised);
  testing_pc::ExpectGolden("raised_text", testing_pc::Region(screen, 8, 6, 16, 8));
  EXPECT_EQ(screen.ega->MapMask(), 0x0F) << "all planes enabled again";
}

TEST_F(FontTest, SunkenTextDrawsTheColouredCopyLast) {
  PutLibrary({CornerFont()});
  ASSERT_EQ(LoadFont(*tk, "corner.fon"), 1);
  tk->font.text_colour = 4;
  // The expected pixels put the white copy at (10, 8) and the coloured one at (9, 7). White ink is
  // then column 11 in rows 9 to 12 and row 12 from x 11 to 14; coloured ink is column 10 in rows 8
  // to 11 and row 11 from x 10 to 13.
  DrawFontText(*tk, 10, 8, "L", kStyleSunken);
  // (11, 11) is ink of both copies: the coloured one, drawn last, wins.
  EXPECT_EQ(screen.Pixel(11, 11), 4);
  EXPECT_EQ(screen.Pixel(11, 12), 15);  // the white copy's pixel the other does not cover
  EXPECT_EQ(screen.Pixel(10, 10), 4);
}

TEST_F(FontTest, TextEndsAtItsNulAndAdvancesByTheCell) {
  PutLibrary({pic_test::SolidMember("S.FON", 5, 4)});
  ASSERT_EQ(LoadFont(*tk, "s.fon"), 1);
  tk->font.text_colour = 3;
  // The length is given because a view made from the literal alone would already end at the NUL.
  // Two cells of 5 pixels fill x 0 to 9.
  DrawFontText(*tk, 0, 0, std::string_view("ab\0cd", 5), kStylePlain);
  for (int x = 0; x < 12; ++x) EXPECT_EQ(screen.Pixel(x, 1), x < 10 ? 3 : 0) << x;
}

class CountingStamps : public StampPainter {
 public:
  // Differs from the 8-pixel cell of the font, so the recorded positions show which width the text
  // advances by.
  int StampWidth() const override { return 20; }
  // Records the call as text, such as "100,50:a2", and draws nothing, which keeps the screen empty
  // for the comparison at the end of the test.
  void DrawStamp(int x, int y, std::uint8_t code, bool second) override {
    calls.push_back(std::to_string(x) + "," + std::to_string(y) + ":" + static_cast<char>(code) + (second ? "2" : "1"));
  }
  std::vector<std::string> calls;
};

TEST_F(FontTest, StampTextDrawsEachCharacterTwiceAndAdvancesByTheStamp) {
  PutLibrary({pic_test::SolidMember("S.FON", 8, 10)});
  ASSERT_EQ(LoadFont(*tk, "s.fon"), 1);
  CountingStamps stamps;
  tk->stamps = &stamps;
  DrawFontText(*tk, 100, 50, "ab", kStyleStamps);
  // The second stamp comes first at the given place, then the first one goes up and left by one
  // pixel. The next character starts 20 pixels on, at 120.
  EXPECT_EQ(stamps.calls, (std::vector<std::string>{"100,50:a2", "99,49:a1", "120,50:b2", "119,49:b1"}));
  // Without stamps nothing is drawn.
  tk->stamps = nullptr;
  DrawFontText(*tk, 100, 50, "ab", kStyleStamps);
  EXPECT_EQ(Differences(screen, testing_pc::Screen(), 0, 0, 640, 350), 0);
}

TEST_F(FontTest, PixelStyleGoesThroughTheLibrarysViewport) {
  PutLibrary({pic_test::SolidMember("S.FON", 8, 10)});
  ASSERT_EQ(LoadFont(*tk, "s.fon"), 1);
  screen.graph->SetViewPort(100, 100, 103, 200, true);
  tk->font.text_colour = 6;
  // The solid cell would reach x 107, but the viewport ends at 103, both ends included.
  DrawFontText(*tk, 0, 0, "A", kStylePixels);  // at (100, 100), clipped to 4 columns
  for (int x = 98; x < 110; ++x) EXPECT_EQ(screen.Pixel(x, 101), x >= 100 && x <= 103 ? 6 : 0) << x;
}

// The shipped library: the members the programs ask for, cells that fit the
// callers, the arrows and the blank the hints draw.
TEST_F(FontTest, TheShippedFontsFitTheirCallers) {
  PutShippedFonts();
  struct Case { const char* name; int width, height; };
  for (const Case& c : std::vector<Case>{{"chegaga.fon", 8, 10},
                                         {"cegag.fon", 8, 10},
                                         {"cegaga.fon", 7, 10},
                                         {"ctrips.fon", 7, 8},
                                         {"chigh.fon", 8, 14}}) {
    ASSERT_EQ(LoadFont(*tk, c.name), 1) << c.name;
    EXPECT_EQ(tk->font.cell_width, c.width) << c.name;
    EXPECT_EQ(tk->font.cell_height, c.height) << c.name;
    // All 256 glyphs must fit the loading limit, or the slices taken below would go past the
    // loaded bytes. The tallest font here needs 256 * 14 = 3584.
    ASSERT_LE(256 * c.height, 5000);
    // A row is one byte since no width exceeds 8, so a glyph is c.height bytes long.
    const auto glyph = [&](int code) {
      return std::vector<std::uint8_t>(tk->font.glyphs.begin() + code * c.height,
                                       tk->font.glyphs.begin() + (code + 1) * c.height);
    };
    // The bits to the right of the cell: width 7 gives 0x01, width 8 gives 0.
    const std::uint8_t outside = static_cast<std::uint8_t>(0xFF >> c.width);
    for (int code = 0; code < 256; ++code)
      for (const std::uint8_t row : glyph(code)) ASSERT_EQ(row & outside, 0) << c.name << " glyph " << code;
    EXPECT_EQ(glyph(' '), std::vector<std::uint8_t>(static_cast<std::size_t>(c.height), 0)) << c.name;
    // The braces round 'A' make it an int, because the list needs elements of a single type.
    for (const int arrow : {24, 25, 26, 27, int{'A'}, 0x80 /* А */, 0xEF /* я */})
      EXPECT_NE(glyph(arrow), std::vector<std::uint8_t>(static_cast<std::size_t>(c.height), 0)) << c.name << " " << arrow;
  }
}

}  // namespace
