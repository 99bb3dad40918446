#include "piceditor/tall_picture.h"

#include <gtest/gtest.h>

#include "piceditor/strip_files.h"
#include "tests/piceditor/page_fixture.h"

namespace {

using piceditor::ViewMove;
using Rows = std::vector<std::vector<std::uint8_t>>;

class TallPictureTest : public piceditor_test::PageTest {
 protected:
  // The pattern's rows from r on.
  static Rows Pattern(int r, int count) {
    Rows rows;
    for (int y = r; y < r + count; ++y) rows.push_back(PatternRow(y));
    return rows;
  }
  // The drawing area of page 0 as the view of the hidden page shows it.
  void ExpectViewShows(int x, int y) {
    for (int row : {0, 100, 238})
      for (int col : {0, 250, 498})
        ASSERT_EQ(pc::ThisEga().PixelAt(0, 31 + col, 31 + row), PageRow(y + row)[x + col]) << row << "," << col;
  }
  void Start(int x, int y) {
    PaintHiddenPage();
    e().state.view = {static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)};
    piceditor::ShowPageView(e(), x, y, 0, 11);
  }
};

TEST_F(TallPictureTest, MovingDownThePictureAndBackRestoresEveryStripByteForByte) {
  Start(0, 110);
  // A dot drawn in the drawing area reaches the hidden page with the first move.
  pc::ThisEga().SetPixelAt(0, 31 + 7, 31 + 200, 0);
  pc::ThisEga().SetPixelAt(0, 31 + 8, 31 + 200, 15);
  Rows picture = Pattern(0, 352);
  picture[310][7] = 0;
  picture[310][8] = 15;

  piceditor::MoveView(e(), ViewMove::kPageDown);
  EXPECT_EQ(e().state.first_strip, 1);
  EXPECT_EQ(e().state.view.y, 110);
  EXPECT_EQ(StripRows(0), Rows(picture.begin(), picture.begin() + 118));
  // The two lower slots moved up with their shared row; below it, white.
  EXPECT_EQ(PageRows(0, 235), Rows(picture.begin() + 117, picture.end()));
  EXPECT_EQ(PageRows(235, 117), Rows(117, std::vector<std::uint8_t>(640, 15)));
  ExpectViewShows(0, 110);

  piceditor::MoveView(e(), ViewMove::kPageDown);
  piceditor::MoveView(e(), ViewMove::kPageDown);
  EXPECT_EQ(e().state.first_strip, 3);
  EXPECT_EQ(e().state.strip_count, 3);
  EXPECT_EQ(StripRows(1), Rows(picture.begin() + 117, picture.begin() + 235));
  EXPECT_EQ(StripRows(2), Rows(picture.begin() + 234, picture.begin() + 352));

  for (int k = 0; k < 3; ++k) piceditor::MoveView(e(), ViewMove::kPageUp);
  EXPECT_EQ(e().state.first_strip, 0);
  EXPECT_EQ(e().state.strip_count, 3);
  EXPECT_EQ(e().state.view.y, 110);
  EXPECT_EQ(PageRows(0, 352), picture);
  ExpectViewShows(0, 110);
  EXPECT_EQ(e().state.highest_strip, 5);  // the bottom slots saved on the way up
  EXPECT_TRUE(windows_.empty());
}

TEST_F(TallPictureTest, TheViewMovesWithinTheHiddenPage) {
  struct Case {
    const char* what;
    int x, y, step;
    ViewMove move;
    int to_x, to_y, first_strip;
  };
  const Case cases[] = {
      {"right by a step", 100, 20, 10, ViewMove::kStepRight, 110, 20, 0},
      {"right stops at 141", 135, 20, 10, ViewMove::kStepRight, 141, 20, 0},
      {"left stops at 0", 5, 20, 10, ViewMove::kStepLeft, 0, 20, 0},
      {"home", 70, 90, 10, ViewMove::kHome, 0, 0, 0},
      {"end", 3, 4, 10, ViewMove::kEnd, 141, 110, 0},
      {"up by a step", 0, 50, 7, ViewMove::kStepUp, 0, 43, 0},
      {"page up at the top of strip 0 only clamps", 0, 50, 10, ViewMove::kPageUp, 0, 0, 0},
      {"ctrl-home", 9, 80, 10, ViewMove::kTop, 9, 0, 0},
      {"ctrl-end", 9, 10, 10, ViewMove::kBottom, 9, 110, 0},
      {"down by a step", 0, 95, 10, ViewMove::kStepDown, 0, 105, 0},
      {"a step past the bottom moves a strip and stays on the page", 0, 105, 10, ViewMove::kStepDown, 0, 0, 1},
      {"page down from the top shows the next strip at the top", 0, 0, 10, ViewMove::kPageDown, 0, 0, 1},
  };
  for (const Case& c : cases) {
    e().state = {};
    e().state.step = static_cast<std::int16_t>(c.step);
    Start(c.x, c.y);
    piceditor::MoveView(e(), c.move);
    EXPECT_EQ(e().state.view.x, c.to_x) << c.what;
    EXPECT_EQ(e().state.view.y, c.to_y) << c.what;
    EXPECT_EQ(e().state.first_strip, c.first_strip) << c.what;
    EXPECT_EQ(Exists("scr_0.ems"), c.first_strip == 1) << c.what;
    ExpectViewShows(c.to_x, c.to_y);
    piceditor::DeleteStripFiles(e());
  }
}

TEST_F(TallPictureTest, AStripThatCannotBeSavedLeavesThePictureWhereItWas) {
  MakeDir("scr_0.ems");  // a directory where the strip file should go
  Start(0, 110);
  const Rows before = PageRows(0, 352);
  EXPECT_EQ(piceditor::ScrollPageDown(e(), true), -1);
  EXPECT_EQ(e().state.first_strip, 0);
  EXPECT_EQ(PageRows(0, 352), before);
  EXPECT_EQ(windows_, std::vector<std::string>{"2:-14"}) << "the kit error of the save";
  // Through the keys: the view is lowered, the strips stay.
  piceditor::MoveView(e(), ViewMove::kPageDown);
  EXPECT_EQ(e().state.first_strip, 0);
  EXPECT_EQ(e().state.view.y, 110);
  EXPECT_EQ(PageRows(0, 352), before);
}

TEST_F(TallPictureTest, AStripFileThatIsNoWholePictureLeavesItsSlot) {
  Start(0, 0);
  Put("scr_1.ems", "not a picture");
  const Rows before = PageRows(0, 352);
  piceditor::LoadPageStrips(e(), 0);  // no strip 0 or 2, strip 1 damaged
  EXPECT_EQ(PageRows(0, 352), before);
}

TEST_F(TallPictureTest, StripFilesAreDeletedUpToTheHighestAndStaleOnesToo) {
  for (const char* name : {"scr_0.ems", "scr_4.ems", "scr_11.ems", "scr_57.ems", "scr_x.ems", "other.ems"})
    Put(name, "x");
  e().state.strip_count = 2;
  e().state.highest_strip = 4;
  piceditor::DeleteStripFiles(e());
  for (const char* gone : {"scr_0.ems", "scr_4.ems", "scr_11.ems", "scr_57.ems"}) EXPECT_FALSE(Exists(gone)) << gone;
  EXPECT_TRUE(Exists("scr_x.ems"));
  EXPECT_TRUE(Exists("other.ems"));
  EXPECT_EQ(e().state.highest_strip, -1);
}

}  // namespace
