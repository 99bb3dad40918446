/*
 * Checks the screens that SetUpScreen builds for its different types, from the two key columns to
 * the loading and title screens, and the start and end of graphics. The fixture copies the shipped
 * fonts to the drive and selects the display before each test, and the key column tests also fill
 * the icon table with plain blocks. Large areas are compared as runs of colours with stored
 * goldens, other screens by single pixels and palette entries. Pixel gives the colour number in
 * the planes, not the palette value shown for it.
 */
#include "pictoolkit/screen_setup.h"

#include <gtest/gtest.h>

#include "cp866/cp866.h"
#include "imaging/picture_kit.h"
#include "pc/dos/console.h"
#include "pc/input/keyboard.h"
#include "pc/machine/machine.h"
#include "pictoolkit/icons.h"
#include "pictoolkit/status_line.h"
#include "tests/pictoolkit/pic_fixture.h"

namespace {

using namespace pictoolkit;
using pic_test::PicTest;

// Rows of a region as runs "colour x count", one line a row: small goldens
// of large, plain areas.
std::string Runs(const testing_pc::Screen& s, int x0, int y0, int w, int h) {
  std::string out;
  for (int y = y0; y < y0 + h; ++y) {
    int x = x0;
    while (x < x0 + w) {
      const int c = s.Pixel(x, y);
      int n = 0;
      while (x < x0 + w && s.Pixel(x, y) == c) ++x, ++n;
      // A run is a hex digit for the colour and then its length, left out when it is 1: three
      // pixels of 0 and one of 7 give "03 7".
      out += "0123456789abcdef"[c];
      if (n > 1) out += std::to_string(n);
      out += ' ';
    }
    // The space after the last run becomes the line end, so a row needs at least one pixel.
    out.back() = '\n';
  }
  return out;
}

class ScreenSetupTest : public PicTest {
 protected:
  void SetUp() override {
    PicTest::SetUp();
    PutShippedFonts();
    ASSERT_EQ(imaging::SelectDisplay(*screen.ega, imaging::kDisplayVgaEga), imaging::kKitOk);
  }
  void TearDown() override {
    // The icon buffers come from imaging::CreateBuffer and are freed here by hand, before the base
    // class tears down its part.
    for (auto& b : tk->icons.normal) imaging::FreeBuffer(b);
    PicTest::TearDown();
  }
  // Icon n a plain block in colour 1 + n mod 15 with a black dot at its
  // top-left corner, taken from the screen into the icon table.
  void MakeIcons() {
    // The first 15 icons have the size of a key button, 65 by 28, the others 20 by 12. Icon 3 gets
    // colour 1 + 3 = 4 and icon 20 colour 1 + 5 = 6, the values the icon test looks for.
    for (int n = 0; n < kIconCount; ++n) {
      const int w = n < 15 ? 65 : 20, h = n < 15 ? 28 : 12;
      screen.graph->SetFillStyle(pc::graph::kSolidFill, 1 + n % 15);
      screen.graph->Bar(0, 0, w - 1, h - 1);
      screen.graph->PutPixel(1, 1, 0);
      ASSERT_EQ(imaging::CreateBuffer(w, h, tk->icons.normal[static_cast<std::size_t>(n)]), imaging::kKitOk);
      ASSERT_EQ(imaging::FillBuffer(*screen.ega, tk->icons.normal[static_cast<std::size_t>(n)], 0, 0, 0, w - 1, h - 1),
                imaging::kKitOk);
    }
    screen.graph->ClearDevice();
    screen.graph->SetFillStyle(pc::graph::kSolidFill, 7);
    // The icons were painted at the top left, so the screen is cleared first. The colour 7 laid
    // here is the ground on which the tests see where a frame ends.
    screen.graph->Bar(520, 0, 639, 349);
  }
};

TEST_F(ScreenSetupTest, TheTenKeyColumn) {
  MakeIcons();
  EXPECT_EQ(SetUpScreen(*tk, kTenKeyColumn), 0);
  testing_pc::ExpectGolden("ten_key_column", Runs(screen, 525, 15, 110, 330));
  EXPECT_EQ(tk->font.cell_width, 8) << "the normal font is loaded again";
  EXPECT_EQ(tk->font.cell_height, 10);
}

TEST_F(ScreenSetupTest, TheSixKeyColumn) {
  MakeIcons();
  EXPECT_EQ(SetUpScreen(*tk, kSixKeyColumn), 0);
  testing_pc::ExpectGolden("six_key_column", Runs(screen, 525, 45, 110, 240));
  EXPECT_EQ(tk->font.cell_width, 8);
}

TEST_F(ScreenSetupTest, IconsAreFramedAndPutAtTheirPlace) {
  MakeIcons();
  DrawIcon(*tk, 540, 100, 3);    // a key button
  DrawIcon(*tk, 540, 200, 20);   // a small icon
  DrawIcon(*tk, 580, 200, kIconThumb);
  DrawIcon(*tk, 580, 250, 30);   // no such icon
  struct Case { int x, y, colour; };
  // Icon 3 covers x 540 to 604 and y 100 to 127, so its black frame is at 539 and 605, 99 and 128.
  // The thumb gets no frame, as 579,199 keeps colour 7, and number 30 draws nothing.
  for (const Case& c : std::vector<Case>{{539, 99, 0}, {605, 127, 0}, {605, 128, 0}, {606, 128, 7}, {540, 100, 4},
                                         {541, 101, 0}, {604, 127, 4}, {539, 199, 0}, {561, 212, 7}, {560, 211, 0},
                                         {559, 211, 6}, {579, 199, 7}, {580, 200, 14}, {580, 250, 7}})
    EXPECT_EQ(screen.Pixel(c.x, c.y), c.colour) << c.x << "," << c.y;
}

TEST_F(ScreenSetupTest, TheLoadingScreen) {
  EXPECT_EQ(SetUpScreen(*tk, kLoadingScreen), 0);
  EXPECT_EQ(screen.ega->PaletteEntry(3), 11);
  EXPECT_EQ(screen.ega->PaletteEntry(6), 15);
  EXPECT_EQ(screen.ega->PaletteEntry(2), 3);
  EXPECT_EQ(screen.Pixel(0, 0), 2);
  EXPECT_EQ(screen.Pixel(639, 349), 2);
  // The text in colour 1 with its white copy, from x 200 on row 338.
  int blue = 0, white = 0;
  for (int y = 335; y < 350; ++y)
    for (int x = 0; x < 640; ++x) {
      blue += screen.Pixel(x, y) == 1;
      white += screen.Pixel(x, y) == 15;
      if (x < 199 || y < 337) {
        // The white copy may reach one pixel left of and above the text, which gives the limits
        // 199 and 337.
        ASSERT_EQ(screen.Pixel(x, y), 2) << x << "," << y;
      }
    }
  EXPECT_GT(blue, 50);
  EXPECT_GT(white, 200);
}

TEST_F(ScreenSetupTest, TheTitleScreens) {
  struct Case { int type; int palette3; int fill; int title_x; };
  for (const Case& c : std::vector<Case>{{kViewerTitle, 3, 3, 200}, {kSystemTitle, 11, 2, 180}, {5, 11, 2, 180}}) {
    screen.graph->ClearDevice();
    tk->font.text_colour = 4;
    EXPECT_EQ(SetUpScreen(*tk, c.type), 0);
    EXPECT_EQ(screen.ega->PaletteEntry(3), c.palette3) << c.type;
    EXPECT_EQ(screen.Pixel(320, 100), c.fill) << c.type;
    EXPECT_EQ(screen.Pixel(0, 0), 15) << c.type;
    EXPECT_EQ(screen.Pixel(0, 340), 15) << c.type;
    // The title starts at its x: nothing of it lies left of its white copy.
    int first = 640;
    // The ground of the title bar is white, so the first pixel that is not 15 belongs to the
    // title. If no title was drawn, first stays 640 and the upper limit fails; the 24 pixels allow
    // for blank columns in the first letter.
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 640; ++x)
        if (screen.Pixel(x, y) != 15) first = std::min(first, x);
    EXPECT_GE(first, c.title_x) << c.type;
    EXPECT_LT(first, c.title_x + 24) << c.type;
  }
}

TEST_F(ScreenSetupTest, GraphicsStartAndEnd) {
  screen.graph->Close();
  EXPECT_EQ(SetUpScreen(*tk, kStartGraphics), 0);
  EXPECT_TRUE(screen.graph->IsOpen());
  EXPECT_EQ(screen.graph->Driver(), pc::graph::kDriverEga64);
  EXPECT_EQ(SetUpScreen(*tk, kEndGraphics), 0);
  EXPECT_FALSE(screen.graph->IsOpen());
}

TEST_F(ScreenSetupTest, WithoutAnAdapterTheStartReportsAndReturnsTheKey) {
  screen.graph->Close();
  screen.state->present = false;
  // The key is stored beforehand because the error message waits for one. Its code, 011Bh for Esc,
  // becomes the result in place of the 0 of a start that worked.
  ASSERT_TRUE(pc::keyboard::StoreKey(0x011B));
  EXPECT_EQ(SetUpScreen(*tk, kStartGraphics), 0x011B);
  const pc::TextScreen& text = pc::ThisMachine().text();
  std::string all;
  // The rows are joined so that the messages are found wherever on the text screen they were
  // written.
  for (int row = 0; row < pc::kTextRows; ++row) all += pc::TextScreenRow(text, row) + "\n";
  EXPECT_NE(all.find("Installation graphic error "), std::string::npos) << all;
  EXPECT_NE(all.find("Press any key to terminate job..."), std::string::npos) << all;
  EXPECT_EQ(text.attribute & 0x0F, 4);
}

}  // namespace
