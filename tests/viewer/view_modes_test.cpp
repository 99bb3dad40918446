#include "viewer/view_modes.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

#include "tests/imaging/kit_fixture.h"
#include "viewer/transition.h"

namespace {

using viewer::PaneEffect;
using E = std::vector<PaneEffect>;

TEST(ViewModesTest, EachModePlaysItsEffects) {
  struct Case {
    int mode, counter;
    E effects;
  } const cases[] = {
      {viewer::VIEW_COMMON, 0, {{0, 7, 51}}},
      {viewer::VIEW_BLIND, 3, {{3, 5, 51}}},
      {viewer::VIEW_JALOUSIE, 0, {{11, 5, 47}, {0, 5, 51}}},
      {viewer::VIEW_CENTER, 1, {{2, 5, 51}}},
      {viewer::VIEW_SIDE, 4, {{3, 5, 52}}},
      // A fresh settings record, and any value outside the modes, shows the common view.
      {0, 2, {{0, 7, 51}}},
      {7, 0, {{0, 7, 51}}},
      {-1, 0, {{0, 7, 51}}},
      // The mixed view by its counter.
      {viewer::VIEW_MIXED, 0, {{3, 5, 51}}},
      {viewer::VIEW_MIXED, 1, {{11, 5, 47}, {0, 5, 51}}},
      {viewer::VIEW_MIXED, 2, {{2, 5, 51}}},
      {viewer::VIEW_MIXED, 3, {{3, 5, 52}}},
      {viewer::VIEW_MIXED, 4, {{22, 5, 51}}},
  };
  for (const Case& c : cases) EXPECT_EQ(viewer::PaneEffects(c.mode, c.counter), c.effects) << c.mode << "/" << c.counter;
}

class PanePictureTest : public kit_test::KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    v_ = std::make_unique<viewer::Viewer>(ega(), pc::ThisGraph());
    ASSERT_EQ(v_->config.Open(), pc::dos::kOk);
    v_->terminate = [](int) { FAIL() << "the viewer ended"; };
  }
  void TearDown() override {
    v_->config.Close();
    KitTest::TearDown();
  }
  // A fresh picture on the hidden page, the visible page cleared; then the
  // pane's reveal, and what it put where.
  int Reveal(int shade) {
    for (int y = 0; y < 200; ++y)
      for (int x = 0; x < 300; ++x) ega().SetPixelAt(1, x, y, 1 + (x + y + shade) % 14);
    for (int y = 0; y < 350; ++y)
      for (int x = 0; x < 640; ++x) ega().SetPixelAt(0, x, y, 15);
    viewer::RevealPanePicture(*v_, 266, 10);
    // The left column and the top row the picture reached.
    int left = 640, top = 350;
    for (int y = 0; y < 350; ++y)
      for (int x = 0; x < 640; ++x)
        if (ega().PixelAt(0, x, y) != 15) left = std::min(left, x), top = std::min(top, y);
    return (left - 266) * 100 + (top - 10);
  }
  std::unique_ptr<viewer::Viewer> v_;
};

// The mode is read from the settings record at each picture; the counter
// moves on at every picture whatever the mode, so that switching away from
// the mixed view and back goes on where it stood.
TEST_F(PanePictureTest, TheMixedCounterMovesOnWithEveryPicture) {
  ASSERT_TRUE(v_->config.WriteWord(viewer::kViewModeWord, viewer::VIEW_MIXED));
  std::vector<int> counters;
  for (int n = 0; n < 6; ++n) {
    counters.push_back(v_->state.mixed_counter);
    Reveal(n);
  }
  EXPECT_EQ(counters, (std::vector<int>{0, 1, 2, 3, 4, 0}));
  EXPECT_EQ(v_->state.mixed_counter, 1);
  ASSERT_TRUE(v_->config.WriteWord(viewer::kViewModeWord, viewer::VIEW_SIDE));
  EXPECT_EQ(Reveal(0), 5 * 100 + 52);
  EXPECT_EQ(v_->state.mixed_counter, 2);
  ASSERT_TRUE(v_->config.WriteWord(viewer::kViewModeWord, viewer::VIEW_MIXED));
  EXPECT_EQ(Reveal(0), 5 * 100 + 51);  // the center view, counter 2
  EXPECT_EQ(v_->state.mixed_counter, 3);
  ASSERT_TRUE(v_->config.WriteWord(viewer::kViewModeWord, 0));
  EXPECT_EQ(Reveal(0), 7 * 100 + 51);
}

// The jalousie's strips start four rows higher than the whole copy that
// follows: what stays on the screen is the copy over the strips' top rows.
TEST_F(PanePictureTest, TheJalousieEndsWithTheWholePicture) {
  ASSERT_TRUE(v_->config.WriteWord(viewer::kViewModeWord, viewer::VIEW_JALOUSIE));
  EXPECT_EQ(Reveal(3), 5 * 100 + 47);
  for (int y = 0; y <= 160; ++y)
    for (int x = 0; x <= 248; ++x)
      ASSERT_EQ(ega().PixelAt(0, 271 + x, 61 + y), 1 + (x + y + 3) % 14) << x << "," << y;
}

}  // namespace
