/*
 * Checks the window stack by the order of its entries, and window drawing by single pixels, sets
 * of colours and stored pictures. Record supplies windows with fixed colours that the pixel checks
 * rely on, and each test builds its own ToolkitScreen. Raising a window ties the two halves
 * together, since it reorders the stack and also recolours the titles already on the screen.
 */
#include "toolkit/windows.h"

#include "tests/pc/screen_probe.h"
#include "toolkit/toolkit.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using namespace toolkit;

// The screen is a base so that it is built before the toolkit that draws on it.
struct ToolkitScreen : testing_pc::Screen {
  ToolkitScreen() : tk(*ega, *graph) {}
  Toolkit tk;
};

WindowRecord Record(int x1, int y1, int x2, int y2, int nb, const char* title) {
  WindowRecord r;
  r.x1 = static_cast<std::int16_t>(x1);
  r.y1 = static_cast<std::int16_t>(y1);
  r.x2 = static_cast<std::int16_t>(x2);
  r.y2 = static_cast<std::int16_t>(y2);
  r.fill_colour = 3;
  r.title_bar_height = 10;
  r.title_button_count = static_cast<std::uint8_t>(nb);
  // The high digit, 0xB = 11, is the title bar's fill that the pixel checks look for.
  r.colours = 0xB0;
  r.title = title;
  return r;
}

TEST(WindowStack, PushPopRaiseAndQueries) {
  ToolkitScreen s;
  Toolkit& tk = s.tk;
  ClearWindowStack(tk);
  PushWindow(tk, 38);
  EXPECT_EQ(CurrentWindow(tk), 38);
  EXPECT_EQ(WindowBelowTop(tk), kNoWindow);
  EXPECT_EQ(BottomWindow(tk), 38);
  PushWindow(tk, 43);
  PushWindow(tk, 60);
  EXPECT_EQ(WindowBelowTop(tk), 43);
  PushWindow(tk, 43);  // already open: raised, not pushed twice
  EXPECT_EQ(tk.windows.stack.depth, 3);
  EXPECT_EQ(CurrentWindow(tk), 43);
  // From the bottom the order is now 38, 60, 43.
  EXPECT_EQ(WindowBelowTop(tk), 60);
  EXPECT_EQ(BottomWindow(tk), 38);
  RaiseWindow(tk, 43);  // the top itself: the stack stays
  EXPECT_EQ(CurrentWindow(tk), 43);
  EXPECT_EQ(WindowBelowTop(tk), 60);
  RaiseWindow(tk, 12);  // not open: nothing moves
  EXPECT_EQ(CurrentWindow(tk), 43);
  PopWindow(tk);
  EXPECT_EQ(CurrentWindow(tk), 60);
  // Entries count from 1, so with two windows left entry 3 is the one just vacated, and popping
  // must clear it.
  EXPECT_EQ(tk.windows.stack.entries[3], kNoWindow);
  PopAllWindows(tk);
  EXPECT_EQ(tk.windows.stack.depth, 0);
  PopWindow(tk);  // empty: nothing
  EXPECT_EQ(tk.windows.stack.depth, 0);
}

TEST(WindowStackDeathTest, OutsideTheTablesIsARangeErrorStop) {
  // An empty stack has no current window, an eleventh push finds ten places taken, and 71 lies
  // outside the window table. Each block runs in its own child process, which must end with code
  // 201.
  EXPECT_EXIT({
    ToolkitScreen s;
    ClearWindowStack(s.tk);
    CurrentWindow(s.tk);
  }, ::testing::ExitedWithCode(201), "");
  EXPECT_EXIT({
    ToolkitScreen s;
    ClearWindowStack(s.tk);
    for (int w = 0; w < 11; ++w) PushWindow(s.tk, static_cast<std::uint8_t>(w));
  }, ::testing::ExitedWithCode(201), "");
  EXPECT_EXIT({
    ToolkitScreen s;
    Window(s.tk, 71);
  }, ::testing::ExitedWithCode(201), "");
}

TEST(WindowDrawing, FramesGolden) {
  for (const int nb : {0, 3}) {
    ToolkitScreen s;
    s.tk.text.SetColours(0, 15);
    // The window spans 4..163 by 2..61 and the compared region is 168 by 64, so stray pixels just
    // outside the frame show as well.
    DrawWindow(s.tk, Record(4, 2, 163, 61, nb, "Parameters"));
    testing_pc::ExpectGolden("window_nb" + std::to_string(nb), testing_pc::Region(s, 0, 0, 168, 64));
  }
}

TEST(WindowDrawing, TitleBarEndsTwentyFourPixelsPerButtonFurtherLeft) {
  ToolkitScreen a, b;
  DrawWindow(a.tk, Record(0, 0, 300, 100, 0, ""));
  DrawWindow(b.tk, Record(0, 0, 300, 100, 3, ""));
  // The title bar's fill (colour 11) ends at x2 - 5 - 24 nb.
  EXPECT_EQ(a.Pixel(295, 10), 11);
  EXPECT_EQ(a.Pixel(296, 10), 8);  // frame
  // With three buttons the fill's last column is 300 - 5 - 72 = 223.
  EXPECT_EQ(b.Pixel(223, 10), 11);
  EXPECT_EQ(b.Pixel(224, 10), 8);
  // This column lies in the strip that the shortened bar leaves to the buttons.
  EXPECT_EQ(b.Pixel(240, 10), 15);
  EXPECT_EQ(a.Pixel(50, 30), 3);  // client area
}

TEST(WindowDrawing, TitlesAreCutOrCentredInStepsOfFourPixels) {
  // n = (200 - 40) / 8 = 20 characters fit.
  const auto first_ink_column = [](ToolkitScreen& s) {
    // Scans column by column through the title rows, so the first hit is the leftmost ink. The
    // callers divide it by 8 to get the character cell, which hides the margin inside the glyph.
    // Without any ink the answer is -1.
    for (int x = 0; x < 200; ++x)
      for (int y = 8; y < 18; ++y)
        if (s.Pixel(x, y) == 0) return x;
    return -1;
  };
  ToolkitScreen longer, shorter, exact;
  DrawWindow(longer.tk, Record(0, 0, 200, 60, 0, "IIIIIIIIIIIIIIIIIIIIIIIIIIIIII"));  // 30 characters
  DrawWindow(shorter.tk, Record(0, 0, 200, 60, 0, "IIIIIIIIIIIIIIIIII"));            // 18 characters
  // A long title starts in the cell after x1 + 32 and keeps 20 characters.
  EXPECT_EQ(first_ink_column(longer) / 8, (0 + 32) / 8 + 1);
  // Counts the cells with ink in row 12. The break leaves only the inner loop, so a cell counts
  // once however wide its stroke is.
  int cells = 0;
  for (int c = 5; c <= 24; ++c)  // the cells after x1 + 32
    for (int x = c * 8; x < c * 8 + 8; ++x)
      if (longer.Pixel(x, 12) == 0) { ++cells; break; }
  EXPECT_EQ(cells, 20);
  // A short one is indented by (20 - 18) * 4 = 8 pixels: one cell further right.
  EXPECT_EQ(first_ink_column(shorter) / 8, first_ink_column(longer) / 8 + 1);
}

TEST(WindowDrawing, RaiseRecoloursTheTitles) {
  ToolkitScreen s;
  Toolkit& tk = s.tk;
  ClearWindowStack(tk);
  Window(tk, 1) = Record(0, 0, 300, 100, 0, "AAAA");
  Window(tk, 2) = Record(0, 150, 300, 250, 0, "BBBB");
  tk.text.SetColours(0, 15);
  DrawWindow(tk, Window(tk, 1));
  DrawWindow(tk, Window(tk, 2));
  PushWindow(tk, 1);
  PushWindow(tk, 2);
  // Collects the colours of the ten title rows, so the ink can be tested without knowing where the
  // glyphs fall.
  const auto title_colours = [&](int y1) {
    std::set<int> colours;
    for (int x = 0; x < 300; ++x)
      for (int y = y1 + 8; y < y1 + 18; ++y) colours.insert(s.Pixel(x, y));
    return colours;
  };
  // Window 2 was on top. After the raise its title must show 7 and no 0, and the title of window 1
  // the reverse.
  RaiseWindow(tk, 1);
  EXPECT_EQ(CurrentWindow(tk), 1);
  EXPECT_TRUE(title_colours(0).count(0));
  EXPECT_FALSE(title_colours(0).count(7));
  EXPECT_TRUE(title_colours(150).count(7));
  EXPECT_FALSE(title_colours(150).count(0));
}

TEST(WindowDrawing, ShellPalette) {
  ToolkitScreen s;
  SetShellPalette(s.tk);
  const auto p = s.graph->GetPalette();
  const std::array<std::uint8_t, 16> expected = {0, 1, 16, 25, 44, 12, 20, 7, 56, 35, 23, 31, 15, 47, 55, 63};
  EXPECT_EQ(p, expected);
  // The toolkit keeps its own copy of the palette, which must hold the value just set on the
  // screen.
  EXPECT_EQ(s.tk.saved_palette[6], 20);
}

}  // namespace
