/*
 * Checks that the screen under a window comes back pixel for pixel, whichever way it was kept: in
 * memory whole or as two halves, in a file, or by redrawing the windows beneath. The window's size
 * and the heap budget set before it is opened steer that choice. The tests compare pictures of the
 * whole screen from before the opening and after the restore.
 */
#include "toolkit/save_under.h"

#include "pc/dos/heap.h"
#include "tests/pc/drive_fixture.h"
#include "tests/pc/screen_probe.h"
#include "toolkit/toolkit.h"

#include <gtest/gtest.h>

#include <random>

namespace {

using namespace toolkit;

class SaveUnderTest : public pc_test::DriveTest {
 protected:
  void SetUp() override {
    DriveTest::SetUp();
    tk = std::make_unique<Toolkit>(*screen.ega, *screen.graph);
    // The fixed seed draws the same 400 lines for each test; on such a crowded picture a shifted
    // or swapped restore is visible.
    std::mt19937 random(3);
    for (int i = 0; i < 400; ++i) {
      screen.graph->SetColour(static_cast<int>(random() % 16));
      screen.graph->Line(static_cast<int>(random() % 640), static_cast<int>(random() % 350),
                         static_cast<int>(random() % 640), static_cast<int>(random() % 350));
    }
    pc::SetHeapBudget(400 * 1024);
  }
  WindowRecord& Open(std::uint8_t w, int x1, int y1, int x2, int y2) {
    WindowRecord& r = Window(*tk, w);
    r.x1 = static_cast<std::int16_t>(x1);
    r.y1 = static_cast<std::int16_t>(y1);
    r.x2 = static_cast<std::int16_t>(x2);
    r.y2 = static_cast<std::int16_t>(y2);
    r.title_bar_height = 10;
    // Saving must come before drawing, or the window's own picture would be kept as its
    // background.
    SaveUnderWindow(*tk, w);
    DrawWindow(*tk, r);
    return r;
  }
  std::string Screen() const { return testing_pc::Region(screen, 0, 0, 640, 350); }

  testing_pc::Screen screen;
  std::unique_ptr<Toolkit> tk;
};

TEST_F(SaveUnderTest, EachModeRestoresTheScreenExactly) {
  struct Case { int x1, y1, x2, y2; std::uint32_t heap; std::uint8_t mode; };
  const Case cases[] = {
      {320, 22, 631, 325, 400 * 1024, kSavedImage},   // 312 x 304: S below 65520
      {0, 0, 639, 326, 400 * 1024, kSavedHalves},     // full width: two halves
      {100, 50, 300, 200, 1000, kSavedInFile},        // heap short: the background file
  };
  for (const auto& c : cases) {
    pc::SetHeapBudget(c.heap);
    // Read after the budget is set, so that an equal figure after the restore means the memory was
    // given back.
    const std::uint32_t free_before = pc::MemAvail();
    const std::string before = Screen();
    WindowRecord& r = Open(57, c.x1, c.y1, c.x2, c.y2);
    EXPECT_EQ(r.save_mode, c.mode);
    EXPECT_NE(Screen(), before);
    if (c.mode == kSavedInFile) {
      ASSERT_TRUE(Exists("57.win"));
      // The file holds one image per row: 151 rows for y 50..200, each the size of a single-row
      // image from x 100 to 300.
      EXPECT_EQ(Get("57.win").size(), (c.y2 - c.y1 + 1) * pc::Graph::ImageSize(c.x1, 0, c.x2, 0));
    }
    RestoreUnderWindow(*tk, 57);
    EXPECT_EQ(r.save_mode, kSavedNothing);
    EXPECT_EQ(Screen(), before) << "mode " << int(c.mode);
    EXPECT_FALSE(Exists("57.win"));
    EXPECT_EQ(pc::MemAvail(), free_before);  // every claim released
  }
}

TEST_F(SaveUnderTest, SavingTwiceKeepsTheFirstScreenAndRestoringNothingChangesNothing) {
  const std::string before = Screen();
  WindowRecord& r = Open(43, 10, 10, 200, 100);
  SaveUnderWindow(*tk, 43);  // the window's own picture must not replace what lay under it
  RestoreUnderWindow(*tk, 43);
  EXPECT_EQ(Screen(), before);
  EXPECT_EQ(r.save_mode, kSavedNothing);
  // The first restore left nothing saved, so a second one must not paint.
  RestoreUnderWindow(*tk, 43);
  EXPECT_EQ(Screen(), before);
}

TEST_F(SaveUnderTest, AFailedBackgroundFileRedrawsTheWindowsBeneath) {
  pc::SetHeapBudget(1000);
  MakeDir("57.win");  // the file cannot be created
  int redrawn = 0;
  ClearWindowStack(*tk);
  WindowRecord& below = Open(12, 0, 0, 400, 300);
  // The hook only counts and paints nothing, so the pixels of window 12 have to come from the
  // restore itself.
  tk->windows.draw_table[12] = [&] { ++redrawn; };
  PushWindow(*tk, 12);
  const std::string with_lower = Screen();
  WindowRecord& r = Open(57, 100, 50, 300, 200);
  EXPECT_EQ(r.save_mode, kSavedRedraw);
  RestoreUnderWindow(*tk, 57);
  EXPECT_EQ(redrawn, 1);
  EXPECT_EQ(Screen(), with_lower);  // the lower window covered the whole area
  // Window 12 met the same short heap, but only the name 57.win is blocked, so its own background
  // did reach a file.
  EXPECT_EQ(below.save_mode, kSavedInFile);
}

}  // namespace
