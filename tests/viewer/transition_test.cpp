#include "viewer/transition.h"

#include <gtest/gtest.h>

#include <vector>

#include "pc/input/keyboard.h"
#include "tests/imaging/kit_fixture.h"

namespace {

using viewer::TransitionStep;

class TransitionTest : public kit_test::KitTest {
 protected:
  // A picture on the hidden page whose every row and column differ, and a
  // visible page of one other colour.
  static int Picture(int x, int y) { return 1 + (x * 3 + y * 7) % 14; }
  void PaintPages() {
    for (int y = 0; y < 350; ++y)
      for (int x = 0; x < 640; ++x) {
        ega().SetPixelAt(1, x, y, Picture(x, y));
        ega().SetPixelAt(0, x, y, 15);
      }
  }
  viewer::TransitionTarget Target() {
    return viewer::TransitionTarget{ega(), pc::ThisGraph(), [this](int ms) { waits_.push_back(ms); }};
  }
  // The rectangle of the visible page at (x, y) holds the hidden page's
  // picture from its top left corner; everything else keeps colour 15.
  void ExpectRevealed(int x, int y, int x2, int y2, const char* what) {
    int wrong = 0;
    for (int py = 0; py < 350; ++py)
      for (int px = 0; px < 640; ++px) {
        const bool inside = px >= x && px <= x + x2 && py >= y && py <= y + y2;
        const int want = inside ? Picture(px - x, py - y) : 15;
        if (ega().PixelAt(0, px, py) != want) ++wrong;
      }
    EXPECT_EQ(wrong, 0) << what;
  }
  std::vector<int> waits_;
};

// The order of strips of each effect against steps worked out by hand: how
// many, the first two and the last two.
TEST_F(TransitionTest, EachEffectsStripsComeInItsOrder) {
  struct Case {
    int type, x, y, mode, w, h;
    std::size_t count;
    TransitionStep first, second, before_last, last;
  } const cases[] = {
      {0, 5, 51, 0, 253, 160, 1, {0, 0, 248, 160, 5, 51}, {}, {}, {0, 0, 248, 160, 5, 51}},
      // Columns of 10 from both edges, meeting in the middle.
      {2, 5, 51, 0, 253, 160, 26, {0, 0, 10, 160, 5, 51}, {243, 0, 253, 160, 248, 51},
       {120, 0, 130, 160, 125, 51}, {123, 0, 133, 160, 128, 51}},
      // Five bands of 32 rows, one row of each band a round.
      {3, 5, 52, 0, 253, 160, 160, {0, 0, 253, 1, 5, 52}, {0, 32, 253, 33, 5, 84},
       {0, 127, 253, 128, 5, 179}, {0, 159, 253, 160, 5, 211}},
      // Sixteen pairs from the middle out.
      {11, 5, 47, 0, 253, 160, 32, {0, 75, 253, 80, 5, 122}, {0, 80, 253, 85, 5, 127},
       {0, 0, 253, 5, 5, 47}, {0, 155, 253, 160, 5, 202}},
      // Seventeen pairs from the edges in, the last pair crossing the middle.
      {22, 5, 51, 0, 253, 160, 34, {0, 0, 253, 5, 5, 51}, {0, 155, 253, 160, 5, 206},
       {0, 80, 253, 85, 5, 131}, {0, 75, 253, 80, 5, 126}},
      // Closing to black, each pair of the same strips is followed by a wait.
      {22, 0, 0, viewer::CLOSE_TO_BLACK, 639, 349, 70, {0, 0, 639, 5, 0, 0}, {0, 344, 639, 349, 0, 344, 50},
       {0, 170, 639, 175, 0, 170}, {0, 174, 639, 179, 0, 174, 50}},
      // The show mode's three bands of 116 rows, each from both of its ends.
      {31, 0, 0, 0, 639, 349, 348, {0, 0, 639, 1, 0, 0}, {0, 116, 639, 117, 0, 116},
       {0, 289, 639, 290, 0, 289}, {0, 292, 639, 292, 0, 291}},
      // The screen's halves from the middle, the left one upwards first.
      {1, 0, 0, 0, 0, 0, 140, {0, 170, 320, 175, 0, 170}, {321, 175, 639, 180, 321, 175},
       {321, 0, 639, 5, 321, 0}, {0, 345, 320, 350, 0, 345}},
      {4, 10, 20, 0, 0, 0, 5, {0, 48, 600, 60, 10, 20}, {0, 36, 600, 60, 10, 20}, {0, 12, 600, 60, 10, 20},
       {0, 0, 600, 60, 10, 20}},
      // Five groups of columns of 4, a column of each group a round.
      {5, 0, 0, 0, 0, 0, 160, {0, 0, 4, 349, 0, 0}, {128, 0, 132, 349, 128, 0}, {508, 0, 512, 349, 508, 0},
       {636, 0, 640, 349, 636, 0}},
      {44, 3, 4, 0, 0, 0, 20, {0, 42, 450, 44, 3, 4}, {0, 40, 450, 44, 3, 4}, {0, 6, 450, 44, 3, 4},
       {0, 4, 450, 44, 3, 4}},
  };
  for (const Case& c : cases) {
    const auto steps = viewer::TransitionSteps(c.type, c.x, c.y, c.mode, c.w, c.h);
    SCOPED_TRACE(testing::Message() << "type " << c.type);
    ASSERT_EQ(steps.size(), c.count);
    EXPECT_EQ(steps.front(), c.first);
    EXPECT_EQ(steps.back(), c.last);
    if (c.count > 1) {
      EXPECT_EQ(steps[1], c.second);
      EXPECT_EQ(steps[c.count - 2], c.before_last);
    }
  }
  // Only closing to black waits; an effect without steps plays nothing.
  for (const TransitionStep& s : viewer::TransitionSteps(22, 5, 51, 0, 253, 160)) EXPECT_EQ(s.wait_ms, 0);
  for (const int type : {6, 8, 12, 99, -1}) EXPECT_TRUE(viewer::TransitionSteps(type, 0, 0, 0, 253, 160).empty()) << type;
}

// Every effect of the picture pane leaves exactly the picture on the screen.
TEST_F(TransitionTest, ThePaneEffectsEndWithThePictureOnTheScreen) {
  struct Case {
    int type, x, y, x2;
  } const cases[] = {{0, 7, 51, 248}, {2, 5, 51, 253}, {3, 5, 52, 253}, {11, 5, 47, 253}, {22, 5, 51, 253}};
  for (const Case& c : cases) {
    PaintPages();
    auto target = Target();
    ASSERT_EQ(viewer::PlayTransition(target, c.type, 266 + c.x, 10 + c.y, 0, 253, 160), imaging::kKitOk);
    ExpectRevealed(266 + c.x, 10 + c.y, c.x2, 160, std::to_string(c.type).c_str());
  }
  EXPECT_TRUE(waits_.empty());
}

// Closing to black paints the strips of the target black, from the edges
// in with a wait after each pair; the whole picture's copy ignores it; a
// type without an effect leaves the screen alone.
TEST_F(TransitionTest, ClosingToBlackAndTypesWithoutAnEffect) {
  PaintPages();
  auto target = Target();
  ASSERT_EQ(viewer::PlayTransition(target, 22, 45, 20, viewer::CLOSE_TO_BLACK, 550, 310), imaging::kKitOk);
  EXPECT_EQ(waits_, std::vector<int>(32, 50));
  int black = 0, other = 0;
  for (int y = 0; y < 350; ++y)
    for (int x = 0; x < 640; ++x) {
      const bool inside = x >= 45 && x <= 595 && y >= 20 && y <= 330;
      const int c = ega().PixelAt(0, x, y);
      (inside ? black : other) += inside ? c == 0 : c == 15;
    }
  EXPECT_EQ(black, 551 * 311);
  EXPECT_EQ(other, 640 * 350 - 551 * 311);

  PaintPages();
  waits_.clear();
  ASSERT_EQ(viewer::PlayTransition(target, 11, 45, 20, viewer::CLOSE_TO_BLACK, 550, 310), imaging::kKitOk);
  EXPECT_TRUE(waits_.empty());
  EXPECT_EQ(ega().PixelAt(0, 45, 20), 0);
  EXPECT_EQ(ega().PixelAt(0, 595, 329), 0);
  EXPECT_EQ(ega().PixelAt(0, 44, 100), 15);

  PaintPages();
  ASSERT_EQ(viewer::PlayTransition(target, 0, 7, 61, viewer::CLOSE_TO_BLACK, 253, 160), imaging::kKitOk);
  ExpectRevealed(7, 61, 248, 160, "whole picture");

  PaintPages();
  ASSERT_EQ(viewer::PlayTransition(target, 9, 7, 61, 0, 253, 160), imaging::kKitOk);
  ExpectRevealed(0, 0, -1, -1, "no effect");
}

// The wandering tile shows itself at most 50 times, each place given back,
// and stops at once when a key waits, which it takes away.
TEST_F(TransitionTest, TheWanderingTileStopsAtAKeyAndGivesEveryPlaceBack) {
  PaintPages();
  auto target = Target();
  int shown_at_wait = 0;
  target.delay = [&](int ms) {
    waits_.push_back(ms);
    for (int y = 0; y < 350; ++y)
      for (int x = 0; x < 640; ++x) shown_at_wait += ega().PixelAt(0, x, y) != 15;
  };
  ASSERT_EQ(viewer::PlayTransition(target, 7, 30, 20, 0, 0, 0), imaging::kKitOk);
  EXPECT_EQ(waits_, std::vector<int>(50, 100));
  EXPECT_EQ(shown_at_wait, 50 * 31 * 21);
  ExpectRevealed(0, 0, -1, -1, "after the tile");

  waits_.clear();
  ASSERT_TRUE(pc::keyboard::StoreKey(0x1C0D));
  ASSERT_EQ(viewer::PlayTransition(target, 7, 30, 20, 0, 0, 0), imaging::kKitOk);
  EXPECT_TRUE(waits_.empty());
  EXPECT_TRUE(pc::keyboard::BufferEmpty());
}

}  // namespace
