/*
 * Drives the drawing library pc::Graph on an in-memory EGA screen and checks what it leaves
 * behind. A test builds its own Screen, draws through its graph member, then reads the outcome
 * back as pixels, as raw bytes of the four colour planes or as adapter registers. Failed calls
 * raise no exception: they leave a code in Result(), which clears on reading, so the code has to
 * be read once, straight after the call in question. Settings such as colour, fill, viewport and
 * write mode stay in force until changed, so the order of calls within a test matters. The last
 * test compares small pictures with stored goldens.
 */
#include "pc/video/graph.h"

#include "tests/pc/screen_probe.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <vector>

namespace {

using testing_pc::Screen;
namespace g = pc::graph;

TEST(GraphInit, DriversModesAndResults) {
  struct Case { int driver, mode, result; };
  const Case cases[] = {
      {g::kDriverEga, g::kModeHigh, g::kOk},   {g::kDriverEga64, g::kModeHigh, g::kOk},
      {g::kDriverVga, g::kModeHigh, g::kOk},   {g::kDetect, 0, g::kOk},
      {1, g::kModeHigh, g::kInvalidDriver},    {g::kDriverEga, 0, g::kInvalidMode},
  };
  for (const auto& c : cases) {
    Screen s;
    // Closing first makes IsOpen() below tell about this Init alone; a graph still open from
    // before would hide a refused driver or mode.
    s.graph->Close();
    s.graph->Init(c.driver, c.mode);
    EXPECT_EQ(s.graph->Result(), c.result) << c.driver << "/" << c.mode;
    EXPECT_EQ(s.graph->Result(), g::kOk);  // reading the result clears it
    EXPECT_EQ(s.graph->IsOpen(), c.result == g::kOk);
  }
  Screen none;
  none.graph->Close();
  none.state->present = false;
  none.graph->Init(g::kDriverEga, g::kModeHigh);
  // The code goes into a variable because a second Result() would already give kOk, and both the
  // number and its message are checked.
  const int r = none.graph->Result();
  EXPECT_EQ(r, g::kNotDetected);
  EXPECT_EQ(g::ErrorMessage(r), "Graphics hardware not detected");
  // The screen limits answer 639 and 349 even though no mode could be set.
  EXPECT_EQ(none.graph->MaxX(), 639);
  EXPECT_EQ(none.graph->MaxY(), 349);
}

TEST(GraphInit, ModeSetClearsBothPagesAndResetsPalette) {
  Screen s;
  // 0x8000 is where page 1 begins. Byte 500 is row 6, byte 20 at 80 bytes a row, which is x 160 to
  // 167. Dirtying the second page shows that Init clears more than the page being drawn on.
  s.state->planes[2][0x8000 + 500] = 0xFF;
  s.state->palette[3] = 9;
  s.ega->SetDisplayStart(0x8000);
  s.graph->Init(g::kDriverEga, g::kModeHigh);
  EXPECT_EQ(s.state->planes[2][0x8000 + 500], 0);
  EXPECT_EQ(s.state->palette[3], 3);
  EXPECT_EQ(s.ega->DisplayStart(), 0);
}

// Whatever state direct-write code left, each operation draws the same and
// leaves the default registers behind.
TEST(Graph, OperationsIgnoreAndResetAdapterRegisters) {
  // The name in each pair only labels a failure. The figures stay within the 64 by 40 pixels
  // compared below; a new entry drawn outside that area would have its pixels ignored.
  const std::vector<std::pair<const char*, std::function<void(pc::Graph&)>>> ops = {
      {"PutPixel", [](pc::Graph& gr) { gr.PutPixel(5, 5, 9); }},
      {"Line", [](pc::Graph& gr) { gr.Line(0, 0, 30, 17); }},
      {"Rectangle", [](pc::Graph& gr) { gr.Rectangle(2, 2, 20, 9); }},
      {"Bar", [](pc::Graph& gr) { gr.Bar(3, 3, 40, 12); }},
      {"Bar3D", [](pc::Graph& gr) { gr.Bar3D(10, 10, 30, 20, 4, true); }},
      {"Ellipse", [](pc::Graph& gr) { gr.Ellipse(20, 20, 0, 360, 10, 6); }},
      {"FillEllipse", [](pc::Graph& gr) { gr.FillEllipse(20, 20, 10, 6); }},
      {"FloodFill", [](pc::Graph& gr) { gr.Rectangle(0, 0, 30, 30); gr.FloodFill(5, 5, 15); }},
      {"Text", [](pc::Graph& gr) { gr.OutTextXY(3, 3, "Ab"); }},
      {"ClearViewPort", [](pc::Graph& gr) { gr.ClearViewPort(); }},
  };
  for (const auto& [name, op] : ops) {
    Screen clean, messy;
    op(*clean.graph);
    // These values would spoil a drawing that trusted them: only plane 1 is writable, the bit mask
    // lets no bit through, write mode 2 and read mode 1 are on, the data function is exclusive-or,
    // set/reset replaces the data of the four planes, and reads come from plane 3.
    messy.ega->SetMapMask(0x02);
    messy.ega->SetGraphics(pc::kGcBitMask, 0x00);
    messy.ega->SetGraphics(pc::kGcMode, 0x0A);
    messy.ega->SetGraphics(pc::kGcDataRotate, 0x18);
    messy.ega->SetGraphics(pc::kGcEnableSetReset, 0x0F);
    messy.ega->SetGraphics(pc::kGcReadMapSelect, 3);
    op(*messy.graph);
    EXPECT_EQ(testing_pc::Region(messy, 0, 0, 64, 40), testing_pc::Region(clean, 0, 0, 64, 40)) << name;
    // The defaults mean that the four planes are writable, the eight bits of a byte pass, and data
    // is written and read plainly. Direct-write code that runs after a drawing call can start from
    // them.
    EXPECT_EQ(messy.ega->MapMask(), 0x0F) << name;
    EXPECT_EQ(messy.ega->Graphics(pc::kGcBitMask), 0xFF) << name;
    EXPECT_EQ(messy.ega->Graphics(pc::kGcMode), 0) << name;
    EXPECT_EQ(messy.ega->Graphics(pc::kGcDataRotate), 0) << name;
    EXPECT_EQ(messy.ega->Graphics(pc::kGcEnableSetReset), 0) << name;
    EXPECT_EQ(messy.ega->Graphics(pc::kGcReadMapSelect), 0) << name;
  }
}

TEST(Graph, BarCoversItsCornersInclusiveAndClipsToTheViewport) {
  Screen s;
  s.graph->SetFillStyle(g::kSolidFill, 13);
  s.graph->Bar(30, 20, 10, 5);  // corners in any order
  EXPECT_EQ(s.Pixel(10, 5), 13);
  EXPECT_EQ(s.Pixel(30, 20), 13);
  // One step past the left, right and bottom edges stays background, so the bar is exactly x 10 to
  // 30 and y 5 to 20, or 21 by 16 pixels.
  EXPECT_EQ(s.Pixel(9, 5), 0);
  EXPECT_EQ(s.Pixel(31, 20), 0);
  EXPECT_EQ(s.Pixel(10, 21), 0);

  // The viewport holds 50 by 20 pixels, both corners included, and moves the origin to (100, 100).
  // The last argument turns clipping on.
  s.graph->SetViewPort(100, 100, 149, 119, true);
  s.graph->SetFillStyle(g::kSolidFill, 2);
  // Measured from the viewport's origin this would reach from (90, 90) to (1100, 1100), so it is
  // cut on the four sides.
  s.graph->Bar(-10, -10, 1000, 1000);
  EXPECT_EQ(s.Pixel(100, 100), 2);
  EXPECT_EQ(s.Pixel(149, 119), 2);
  EXPECT_EQ(s.Pixel(99, 100), 0);
  EXPECT_EQ(s.Pixel(150, 119), 0);
  EXPECT_EQ(s.Pixel(149, 120), 0);
  s.graph->PutPixel(0, 0, 7);  // viewport-relative
  EXPECT_EQ(s.Pixel(100, 100), 7);
  EXPECT_EQ(s.graph->GetPixel(0, 0), 7);
  // The origin stays at (100, 100) with clipping off, so (-50, -50) lands on screen pixel (50,
  // 50), while x = -500 becomes -400 and is dropped.
  s.graph->SetViewPort(100, 100, 149, 119, false);
  s.graph->PutPixel(-50, -50, 4);  // no clipping to the viewport, still to the screen
  EXPECT_EQ(s.Pixel(50, 50), 4);
  s.graph->PutPixel(-500, 0, 4);  // off the screen: nothing
}

TEST(Graph, LinesAreInclusiveAndFollowTheStylePattern) {
  Screen s;
  // 0x1E & 0x0F is 0x0E, hence the 14 expected below.
  s.graph->SetColour(0x1E);  // colours are masked to 4 bits
  s.graph->Line(5, 3, 25, 3);
  int count = 0;
  for (int x = 0; x < 40; ++x) count += s.Pixel(x, 3) == 14;
  // Both ends belong to the line: 25 - 5 + 1 = 21.
  EXPECT_EQ(count, 21);
  // Drawn upwards, to show that the end points do not depend on direction.
  s.graph->Line(7, 40, 7, 10);
  EXPECT_EQ(s.Pixel(7, 10), 14);
  EXPECT_EQ(s.Pixel(7, 40), 14);
  s.graph->Line(100, 100, 110, 110);
  for (int i = 0; i <= 10; ++i) EXPECT_EQ(s.Pixel(100 + i, 100 + i), 14);

  // The highest bit belongs to the first pixel: 0xA000 is 1010 followed by twelve zeros. The
  // pattern repeats after 16 pixels, so 200, 202, 216 and 218 are lit.
  s.graph->SetLineStyle(g::kUserBitLine, 0xA000, g::kNormalWidth);  // pixels 0 and 2 of 16
  s.graph->Line(200, 50, 231, 50);
  std::string drawn;
  for (int x = 200; x < 232; ++x) drawn += s.Pixel(x, 50) ? '#' : '.';
  EXPECT_EQ(drawn, "#.#.............#.#.............");
  // A thick line is three pixels wide, here rows 59 to 61. The pattern of 0 does not blank it,
  // because the solid style does not take its bits from that argument.
  s.graph->SetLineStyle(g::kSolidLine, 0, g::kThickWidth);
  s.graph->Line(300, 60, 320, 60);
  EXPECT_EQ(s.Pixel(310, 59), 14);
  EXPECT_EQ(s.Pixel(310, 61), 14);
  EXPECT_EQ(s.Pixel(310, 62), 0);
  // There is no style 9, and the refusal shows up only in Result().
  s.graph->SetLineStyle(9, 0, g::kNormalWidth);
  EXPECT_EQ(s.graph->Result(), g::kError);
}

// A background of every colour, so that exclusive-or shows on each.
void Stripes(Screen& s) {
  // Column x takes colour x mod 16, so 16 neighbouring columns hold the sixteen colours.
  for (int x = 0; x < 640; ++x) {
    s.graph->SetColour(x % 16);
    s.graph->Line(x, 0, x, 349);
  }
  s.graph->SetColour(15);
}

// Exclusive-or with the same colour undoes itself: 5 ^ 11 = 14 and 14 ^ 11 = 5. This holds only if
// the second pass touches the same pixels the same number of times as the first. The stripes must
// be drawn before the write mode changes, or they would be combined with the screen as well.
TEST(Graph, ExclusiveOrTwiceRestoresTheScreen) {
  Screen s;
  Stripes(s);
  const std::string before = testing_pc::Region(s, 0, 0, 200, 120);
  s.graph->SetWriteMode(g::kXorMode);
  s.graph->SetColour(11);
  for (int pass = 0; pass < 2; ++pass) {
    s.graph->Line(3, 4, 190, 100);
    s.graph->Rectangle(10, 10, 150, 90);
    s.graph->Rectangle(20, 20, 20, 60);  // degenerate: a vertical line
    // Setting the position anew makes LineTo start from (50, 50) in both passes; another start
    // would give a second line that does not cancel the first.
    s.graph->MoveTo(50, 50);
    s.graph->LineTo(120, 30);
    // Without this check, drawing nothing at all would also pass as restoring the screen.
    if (pass == 0) {
      EXPECT_NE(testing_pc::Region(s, 0, 0, 200, 120), before);
    }
  }
  EXPECT_EQ(testing_pc::Region(s, 0, 0, 200, 120), before);
}

// Two sides meet in a corner. If both drew it, the corner would become 9 ^ 9 = 0 and vanish, so
// the sides have to share out the corners between them.
TEST(Graph, ExclusiveOrRectangleTogglesEveryCornerOnce) {
  Screen s;
  s.graph->SetWriteMode(g::kXorMode);
  s.graph->SetColour(9);
  s.graph->Rectangle(10, 10, 20, 15);
  for (const auto& [x, y] : std::vector<std::pair<int, int>>{{10, 10}, {20, 10}, {10, 15}, {20, 15}, {15, 10}, {10, 12}})
    EXPECT_EQ(s.Pixel(x, y), 9) << x << "," << y;
  // The inside stays empty; only the outline is toggled.
  EXPECT_EQ(s.Pixel(15, 12), 0);
}

TEST(GraphImage, SizeAndBlockHeader) {
  // The size is a 4-byte header plus, for each row, four planes of whole bytes. One pixel thus
  // needs 4 + 4 * 1 * 1 = 8 bytes, as do eight pixels, while x 0 to 8 is nine pixels and takes two
  // bytes a plane, giving 12.
  EXPECT_EQ(pc::Graph::ImageSize(0, 0, 0, 0), 4u + 4u);
  EXPECT_EQ(pc::Graph::ImageSize(0, 0, 7, 0), 8u);
  EXPECT_EQ(pc::Graph::ImageSize(0, 0, 8, 0), 12u);
  // The corners may come in any order: 11 pixels by 21 rows give 4 + 4 * 2 * 21 = 172.
  EXPECT_EQ(pc::Graph::ImageSize(10, 20, 0, 0), 4u + 4 * 2 * 21);
  EXPECT_EQ(pc::Graph::ImageSize(0, 0, 639, 174), 4u + 4 * 80 * 175);  // half the screen fits 65520
  Screen s;
  s.graph->PutPixel(11, 20, 5);  // colour 5: planes 0 and 2
  std::vector<std::uint8_t> block(pc::Graph::ImageSize(10, 20, 19, 21));
  s.graph->GetImage(10, 20, 19, 21, block);
  // The header holds the true counts, not the counts less one: width 10 at byte 0 and height 2 at
  // byte 2.
  EXPECT_EQ(block[0], 10);
  EXPECT_EQ(block[2], 2);
  // Row 0: plane 0 bytes 4..5, plane 1 6..7, plane 2 8..9, plane 3 10..11.
  EXPECT_EQ(block[4], 0x40);
  // Colour 5 is 0101b, so planes 0 and 2 have the bit set and plane 1 does not. The pixel is the
  // second of its row, which makes the bit 0x40: rows in a block start at the highest bit,
  // wherever the image lay on the screen.
  EXPECT_EQ(block[6], 0x00);
  EXPECT_EQ(block[8], 0x40);
  std::vector<std::uint8_t> small(8);
  // This area needs 4 + 4 * 13 * 101 = 5256 bytes and the buffer has 8, so the call must refuse.
  s.graph->GetImage(0, 0, 100, 100, small);
  EXPECT_EQ(s.graph->Result(), g::kError);
}

TEST(GraphImage, RoundTripsAtUnalignedPositionsAndPutOperations) {
  Screen s;
  // The fixed seed gives the same picture on each run, so a failure can be repeated.
  std::mt19937 random(7);
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 80; ++x) s.graph->PutPixel(x, y, static_cast<int>(random() % 16));
  std::vector<std::uint8_t> block(pc::Graph::ImageSize(3, 5, 37, 30));
  s.graph->GetImage(3, 5, 37, 30, block);
  // The image was taken from x = 3, bit 3 of a byte, and goes to x = 301, bit 5 of a byte, so its
  // rows have to be shifted.
  s.graph->PutImage(301, 101, block, g::kCopyPut);
  for (int y = 0; y < 26; ++y)
    for (int x = 0; x < 35; ++x) ASSERT_EQ(s.Pixel(301 + x, 101 + y), s.Pixel(3 + x, 5 + y)) << x << "," << y;
  // 35 pixels fill 40 bits, leaving 5 spare bits in a row. The columns on either side, 300 and
  // 336, show that neither these nor the shift spill over.
  EXPECT_EQ(s.Pixel(300, 101), 0);
  EXPECT_EQ(s.Pixel(336, 101), 0);

  // Each operation on a known destination colour 6 (0110b) with source colours.
  struct Case { int op, source, expected; };
  // Source 9 (1001b) has no bit in common with 6, so the and case uses 12 (1100b), which leaves 4
  // instead of a plain 0.
  const Case cases[] = {
      {g::kCopyPut, 9, 9}, {g::kXorPut, 9, 6 ^ 9}, {g::kOrPut, 9, 6 | 9},
      {g::kAndPut, 12, 6 & 12}, {g::kNotPut, 9, 9 ^ 15},
  };
  for (const auto& c : cases) {
    Screen t;
    t.graph->PutPixel(0, 0, c.source);
    std::vector<std::uint8_t> one(pc::Graph::ImageSize(0, 0, 0, 0));
    t.graph->GetImage(0, 0, 0, 0, one);
    t.graph->PutPixel(50, 50, 6);
    t.graph->PutImage(50, 50, one, c.op);
    EXPECT_EQ(t.Pixel(50, 50), c.expected) << "op " << c.op;
  }
  // An exclusive-or put twice restores.
  const std::string before = testing_pc::Region(s, 0, 0, 80, 40);
  s.graph->PutImage(7, 9, block, g::kXorPut);
  s.graph->PutImage(7, 9, block, g::kXorPut);
  EXPECT_EQ(testing_pc::Region(s, 0, 0, 80, 40), before);
  // A truncated block is refused.
  s.graph->PutImage(0, 0, std::span<const std::uint8_t>(block.data(), 10), g::kCopyPut);
  // The header still promises 35 by 26 pixels, 524 bytes in total, but only 10 are handed over.
  EXPECT_EQ(s.graph->Result(), g::kError);
}

TEST(GraphFill, FloodFillStopsAtTheBorder) {
  Screen s;
  s.graph->SetColour(4);
  s.graph->Rectangle(10, 10, 60, 40);
  s.graph->Line(10, 25, 35, 25);        // a wall inside, with a gap on the right
  s.graph->PutPixel(80, 20, 2);          // outside, other colours untouched
  s.graph->SetColour(3);
  s.graph->Rectangle(20, 14, 24, 18);   // a shape of another colour inside is filled over
  s.graph->SetFillStyle(g::kSolidFill, 9);
  // The third argument is the border colour. Only colour 4 stops the fill, which is why the shape
  // in colour 3 is painted over.
  s.graph->FloodFill(15, 15, 4);
  EXPECT_EQ(s.Pixel(11, 11), 9);
  EXPECT_EQ(s.Pixel(22, 14), 9);
  EXPECT_EQ(s.Pixel(11, 39), 9);   // reached through the gap
  EXPECT_EQ(s.Pixel(10, 10), 4);
  EXPECT_EQ(s.Pixel(20, 25), 4);
  EXPECT_EQ(s.Pixel(9, 15), 0);
  EXPECT_EQ(s.Pixel(61, 15), 0);
  EXPECT_EQ(s.Pixel(80, 20), 2);
  // A seed on the border fills nothing.
  const std::string before = testing_pc::Region(s, 0, 0, 100, 50);
  // The inside is already 9; a different fill colour makes a wrongly started fill visible.
  s.graph->SetFillStyle(g::kSolidFill, 1);
  s.graph->FloodFill(10, 30, 4);
  EXPECT_EQ(testing_pc::Region(s, 0, 0, 100, 50), before);
}

TEST(GraphFill, FloodFillWithAPatternEndsAndStaysInTheViewport) {
  Screen s;
  s.graph->SetViewPort(50, 50, 99, 89, true);
  // A hatch leaves some pixels in the background colour. A fill that recognised finished places by
  // their colour would keep coming back to those and not end.
  s.graph->SetFillStyle(g::kHatchFill, 15);
  s.graph->FloodFill(10, 10, 7);  // no border at all: the viewport bounds it
  EXPECT_EQ(s.Pixel(49, 60), 0);
  EXPECT_EQ(s.Pixel(100, 60), 0);
  int white = 0;
  for (int y = 50; y < 90; ++y)
    for (int x = 50; x < 100; ++x) white += s.Pixel(x, y) == 15;
  // The hatch must light some of the 2000 viewport pixels, but not the whole area.
  EXPECT_GT(white, 0);
  EXPECT_LT(white, 50 * 40);
}

TEST(GraphShapes, EllipseExtremesAndArcs) {
  Screen s;
  s.graph->SetColour(10);
  s.graph->Ellipse(100, 100, 0, 360, 30, 12);
  // The radii reach exactly 30 sideways and 12 up and down; y grows downwards, so 88 is the top.
  EXPECT_EQ(s.Pixel(130, 100), 10);
  EXPECT_EQ(s.Pixel(70, 100), 10);
  EXPECT_EQ(s.Pixel(100, 88), 10);
  EXPECT_EQ(s.Pixel(100, 112), 10);
  EXPECT_EQ(s.Pixel(100, 100), 0);
  // Angles run anticlockwise from the right, so 0 to 90 degrees covers x from 300 up and y from
  // 100 down to 80. The window searched below begins at x = 270, clear of the first ellipse, which
  // ends at 130.
  s.graph->Ellipse(300, 100, 0, 90, 20, 20);  // upper right quarter only
  int upper_right = 0, elsewhere = 0;
  for (int y = 70; y <= 130; ++y)
    for (int x = 270; x <= 330; ++x)
      if (s.Pixel(x, y) == 10) ((x >= 300 && y <= 100) ? upper_right : elsewhere)++;
  EXPECT_GT(upper_right, 20);
  EXPECT_EQ(elsewhere, 0);
}

TEST(GraphShapes, FillPolyCoversTheInsideAndOutlinesIt) {
  Screen s;
  s.graph->SetColour(1);
  s.graph->SetFillStyle(g::kSolidFill, 12);
  // The slanted side runs along x + y = 60: (20, 20) lies inside it and (45, 45) beyond.
  const g::Point triangle[] = {{10, 10}, {50, 10}, {10, 50}};
  s.graph->FillPoly(triangle);
  EXPECT_EQ(s.Pixel(20, 20), 12);
  // The outline colour wins on the edge, where the fill would otherwise show 12.
  EXPECT_EQ(s.Pixel(10, 10), 1);
  EXPECT_EQ(s.Pixel(30, 10), 1);
  EXPECT_EQ(s.Pixel(45, 45), 0);
}

TEST(GraphText, GlyphsOfTheBuiltInFontAndJustification) {
  Screen s;
  s.graph->SetColour(14);
  s.graph->OutTextXY(16, 8, "\x80");  // code page 866 'А'
  // A glyph is eight bytes, one a row, starting at character code times 8; the highest bit is the
  // leftmost pixel.
  for (int r = 0; r < 8; ++r)
    for (int c = 0; c < 8; ++c)
      EXPECT_EQ(s.Pixel(16 + c, 8 + r), ((g::kFont8x8[0x80 * 8 + r] >> (7 - c)) & 1) ? 14 : 0);
  EXPECT_EQ(s.graph->TextWidth("abc"), 24);
  s.graph->SetTextStyle(g::kDefaultFont, g::kHorizontalDir, 2);
  EXPECT_EQ(s.graph->TextWidth("abc"), 48);
  EXPECT_EQ(s.graph->TextHeight("abc"), 16);
  s.graph->SetTextStyle(g::kDefaultFont, g::kHorizontalDir, 1);
  s.graph->SetTextJustify(g::kCenterText, g::kCenterText);
  // "AB" measures 16 by 8, so centring it on (100, 100) must match text placed by its top left
  // corner at (92, 96).
  Screen left;
  left.graph->SetColour(14);
  left.graph->OutTextXY(100 - 8, 100 - 4, "AB");
  s.graph->OutTextXY(100, 100, "AB");
  EXPECT_EQ(testing_pc::Region(s, 80, 90, 40, 20), testing_pc::Region(left, 80, 90, 40, 20));
  s.graph->MoveTo(0, 0);
  s.graph->SetTextJustify(g::kLeftText, g::kTopText);
  s.graph->OutText("xyz");
  // OutText moves the current position on by the text's width, 3 * 8 pixels.
  EXPECT_EQ(s.graph->X(), 24);
}

TEST(GraphPages, ActiveAndVisualPages) {
  Screen s;
  s.graph->SetActivePage(1);
  s.graph->PutPixel(0, 0, 15);
  // Page 1 starts at 0x8000 in each plane, and pixel 0 is the top bit of its first byte. Page 0
  // must stay untouched.
  EXPECT_EQ(s.state->planes[0][0x8000], 0x80);
  EXPECT_EQ(s.state->planes[0][0], 0x00);
  EXPECT_EQ(s.graph->GetPixel(0, 0), 15);
  s.graph->SetVisualPage(1);
  EXPECT_EQ(s.ega->DisplayStart(), 0x8000);
  s.graph->ClearDevice();
  EXPECT_EQ(s.state->planes[0][0x8000], 0x00);
  // Pages are numbered 0 and 1, so 2 is refused.
  s.graph->SetActivePage(2);
  EXPECT_EQ(s.graph->Result(), g::kError);
}

TEST(GraphPalette, SetGetAndErrors) {
  Screen s;
  s.graph->SetPalette(3, 11);
  EXPECT_EQ(s.graph->GetPalette()[3], 11);
  // The palette has entries 0 to 15 and a colour value must stay below 64; one past either limit
  // is an error.
  s.graph->SetPalette(16, 1);
  EXPECT_EQ(s.graph->Result(), g::kError);
  s.graph->SetPalette(2, 64);
  EXPECT_EQ(s.graph->Result(), g::kError);
  std::array<int, 16> all;
  // An entry of -1 means leave this one alone, so entry 3 keeps its 11 while entry 6 changes.
  all.fill(-1);
  all[6] = 15;
  s.graph->SetAllPalette(all);
  EXPECT_EQ(s.graph->GetPalette()[6], 15);
  EXPECT_EQ(s.graph->GetPalette()[3], 11);
  EXPECT_EQ(pc::Graph::DefaultPalette()[6], 20);
  // The background colour is palette entry 0, so no pixel needs redrawing.
  s.graph->SetBkColour(1);
  EXPECT_EQ(s.graph->GetPalette()[0], 1);
}

// Pictures of each operation, compared with goldens.
TEST(GraphGolden, Operations) {
  struct Case {
    const char* name;
    std::function<void(pc::Graph&)> draw;
  };
  const std::vector<Case> cases = {
      {"bar_patterns", [](pc::Graph& gr) {
         // Twelve patterns stand in two rows of six. Pattern 7, for example, is column 1 of row 1:
         // x 11 to 18, y 13 to 22, in colour 8.
         for (int p = 0; p < 12; ++p) {
           gr.SetFillStyle(p, 1 + p);
           gr.Bar(1 + (p % 6) * 10, 1 + (p / 6) * 12, 8 + (p % 6) * 10, 10 + (p / 6) * 12);
         }
       }},
      {"bar3d", [](pc::Graph& gr) {
         gr.SetColour(14);
         gr.SetFillStyle(g::kSlashFill, 2);
         gr.Bar3D(6, 12, 30, 28, 6, true);
         gr.Bar3D(40, 12, 56, 28, 4, false);
       }},
      {"lines", [](pc::Graph& gr) {
         gr.SetColour(15);
         gr.Line(1, 1, 60, 9);
         gr.Line(1, 30, 10, 2);
         for (int style = 0; style < 4; ++style) {
           gr.SetLineStyle(style, 0, g::kNormalWidth);
           gr.Line(15, 12 + 3 * style, 62, 12 + 3 * style);
         }
         gr.SetLineStyle(g::kSolidLine, 0, g::kThickWidth);
         gr.Line(15, 26, 50, 31);
       }},
      {"rectangle_and_poly", [](pc::Graph& gr) {
         gr.SetColour(12);
         gr.Rectangle(2, 2, 30, 20);
         const g::Point open[] = {{35, 2}, {60, 10}, {40, 28}, {36, 15}};
         gr.SetColour(10);
         gr.DrawPoly(open);
       }},
      {"ellipses", [](pc::Graph& gr) {
         gr.SetColour(11);
         gr.Ellipse(15, 15, 0, 360, 13, 8);
         gr.Ellipse(45, 15, 45, 225, 12, 12);
         gr.SetFillStyle(g::kInterleaveFill, 5);
         gr.FillEllipse(15, 26, 10, 4);
       }},
      {"fill_poly", [](pc::Graph& gr) {
         gr.SetColour(15);
         gr.SetFillStyle(g::kXHatchFill, 3);
         // The sides of this star cross one another, so the golden also fixes how the middle is
         // filled.
         const g::Point star[] = {{30, 1}, {38, 28}, {2, 10}, {58, 10}, {22, 28}};
         gr.FillPoly(star);
       }},
      {"flood_fill", [](pc::Graph& gr) {
         gr.SetColour(4);
         gr.Ellipse(30, 15, 0, 360, 25, 12);
         // The line spans the ellipse from 30 - 25 to 30 + 25 and closes off two halves, which are
         // then filled separately, one with a pattern and one solid.
         gr.Line(5, 15, 55, 15);
         gr.SetFillStyle(g::kCloseDotFill, 14);
         gr.FloodFill(30, 8, 4);
         gr.SetFillStyle(g::kSolidFill, 2);
         gr.FloodFill(30, 20, 4);
       }},
      {"text", [](pc::Graph& gr) {
         gr.SetColour(15);
         gr.OutTextXY(0, 0, "\x80\xA1g1");  // Аб
         gr.SetTextStyle(g::kDefaultFont, g::kHorizontalDir, 2);
         gr.SetColour(9);
         gr.OutTextXY(2, 10, "Q");
         gr.SetTextStyle(g::kDefaultFont, g::kVerticalDir, 1);
         gr.OutTextXY(40, 28, "Up");
       }},
  };
  // A fresh screen for each case keeps colours and styles from leaking into the next. Only the top
  // left 64 by 32 pixels are compared, and the case name is part of the golden's name, so renaming
  // a case means renaming its golden.
  for (const auto& c : cases) {
    Screen s;
    c.draw(*s.graph);
    testing_pc::ExpectGolden(std::string("graph_") + c.name, testing_pc::Region(s, 0, 0, 64, 32));
  }
}

}  // namespace
