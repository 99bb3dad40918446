#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pictoolkit/boxes.h"
#include "pictoolkit/icons.h"
#include "pictoolkit/scroll_bar.h"
#include "pictoolkit/window_buttons.h"
#include "tests/pictoolkit/toolkit_fixture.h"

namespace {

using pictoolkit_test::NormalColour;
using pictoolkit_test::PressedColour;
using pictoolkit_test::ToolkitTest;
namespace pt = pictoolkit;

// The window of the cases: (100, 50), 445 wide, H = 195.
constexpr int kX = 100, kY = 50, kW = 445, kH = 195;

TEST(ScrollBarGeometry, ArrowsTrackAndNothing) {
  using Part = pt::ScrollBarHit;
  struct Case {
    int mouse_x, mouse_y, current, count;
    Part::Part part;
    int line;
  };
  const int col = kX + kW - 15;
  const Case cases[] = {
      {col, kY + 55, 1, 20, Part::kUpArrow, 0},
      {col, kY + kH - 60, 1, 20, Part::kDownArrow, 0},
      {col, kY + 66, 1, 20, Part::kTrack, 1},         // the track's top row
      {col, kY + kH - 51, 1, 20, Part::kTrack, 20},   // its bottom row: the last line at most
      {col, kY + 65 + 45, 3, 20, Part::kTrack, 20},   // 45 rows of travel for 20 lines
      {col, kY + 65 + 22, 3, 20, Part::kTrack, 10},
      {col, kY + 64, 1, 20, Part::kNothing, 0},       // between the arrow and the track
      {kX + kW - 27, kY + 100, 1, 20, Part::kNothing, 0},  // the column's bounds are exclusive
      {kX + kW - 5, kY + 100, 1, 20, Part::kNothing, 0},
      {col, kY + 100, 1, 0, Part::kNothing, 0},       // no lines
      {col, kY + 100, 0, 20, Part::kNothing, 0},      // no current line
  };
  for (const Case& c : cases) {
    const pt::ScrollBarHit hit = pt::VerticalScrollBarPart(c.mouse_x, c.mouse_y, kX, kY, kW, kH, c.current, c.count);
    EXPECT_EQ(hit.part, c.part) << c.mouse_x << "," << c.mouse_y;
    EXPECT_EQ(hit.line, c.line) << c.mouse_x << "," << c.mouse_y;
  }
}

TEST(ScrollBarGeometry, LowWindowsNeverDivideByZeroAndTheThumbStaysInTheTrack) {
  for (const int h : {100, 116, 120, 150, 151, 175, 195, 300}) {
    for (const int count : {1, 2, 7, 20, 150, 1000}) {
      for (int my = kY + 66; my < kY + h - 50; ++my) {
        const pt::ScrollBarHit hit = pt::VerticalScrollBarPart(kX + kW - 15, my, kX, kY, kW, h, 1, count);
        if (hit.part != pt::ScrollBarHit::kTrack) continue;
        EXPECT_GE(hit.line, 1) << h << " " << count << " " << my;
        EXPECT_LE(hit.line, count) << h << " " << count << " " << my;
      }
      for (const int current : {1, count / 2 + 1, count, count + 5}) {
        const int top = pt::VerticalThumbY(kY, h, current, count);
        EXPECT_GE(top, kY + 70) << h << " " << count << " " << current;
        // The thumb's icon (12 rows) ends above the track's bottom.
        EXPECT_LE(top + 12, std::max(kY + h - 68, kY + 82)) << h << " " << count << " " << current;
      }
    }
  }
  EXPECT_EQ(pt::VerticalThumbY(kY, 195, 20, 20), static_cast<int>(kY + 70 + 19 * 45.0 / 20));
}

class Bars : public ToolkitTest {
 protected:
  void SetUp() override {
    ToolkitTest::SetUp();
    MakeIcons();
  }
};

TEST_F(Bars, ArrowsFlashAndTheTrackMovesTheThumb) {
  const int col = kX + kW - 15;
  EXPECT_EQ(pt::HitVerticalScrollBar(kit(), col, kY + 55, kX, kY, kW, kH, 1, 20), 73);
  EXPECT_EQ(delays_, std::vector<int>{150});
  EXPECT_EQ(Pixel(kX + kW - 27, kY + 50), NormalColour(pt::kIconArrowUp));
  EXPECT_EQ(pt::HitVerticalScrollBar(kit(), col, kY + kH - 60, kX, kY, kW, kH, 1, 20), 81);
  EXPECT_EQ(Pixel(kX + kW - 27, kY + kH - 63), NormalColour(pt::kIconArrowDown));

  EXPECT_EQ(pt::HitVerticalScrollBar(kit(), col, kY + 65 + 22, kX, kY, kW, kH, 1, 20), 10 * 256);
  const int thumb = pt::VerticalThumbY(kY, kH, 10, 20);
  EXPECT_EQ(Pixel(kX + kW - 27, thumb), NormalColour(pt::kIconThumb));
  EXPECT_EQ(Pixel(kX + kW - 27, kY + 70), 15);  // the track was wiped white above it
  EXPECT_EQ(Pixel(kX + kW - 21, kY + kH - 70), 0);  // the groove's outline
}

TEST_F(Bars, TitleBarButtons) {
  struct Case {
    int mouse_x, mouse_y, tag, arrows, result, icon, icon_x, icon_y;
  };
  const int row = kY + 35;
  const Case cases[] = {
      {kX + 10, row, 0, 0, 28, 15, kX + 8, kY + 28},
      {kX + 40, row, 0, 0, 104, 16, kX + 31, kY + 28},
      {kX + kW - 40, row, 0, 0, 71, 18, kX + kW - 50, kY + 28},
      {kX + kW - 10, row, 0, 0, 79, 17, kX + kW - 27, kY + 28},
      {kX + 10, row, 0, 1, 75, 22, kX + 8, kY + 28},
      {kX + 40, row, 0, 1, 77, 23, kX + 31, kY + 28},
      {kX + kW - 40, row, 0, 1, 72, 25, kX + kW - 50, kY + 28},
      {kX + kW - 10, row, 0, 1, 80, 24, kX + kW - 27, kY + 28},
      {kX + 10, row - 20, -1, 0, 28, 15, kX + 8, kY + 8},  // tag -1: 20 pixels up, the first button only
      {kX + kW - 10, row - 20, -1, 0, 0, -1, 0, 0},
      {kX + 10, kY + 29, 0, 0, 0, -1, 0, 0},  // the row's bounds are exclusive
      {kX + 10, kY + 42, 0, 0, 0, -1, 0, 0},
      {kX + 29, row, 0, 0, 0, -1, 0, 0},      // between two buttons
  };
  for (const Case& c : cases) {
    delays_.clear();
    EXPECT_EQ(pt::HitTitleBarButton(kit(), c.mouse_x, c.mouse_y, kX, kY, kW, c.tag, c.arrows), c.result)
        << c.mouse_x << "," << c.mouse_y;
    if (c.icon < 0) {
      EXPECT_TRUE(delays_.empty());
    } else {
      EXPECT_EQ(delays_, std::vector<int>{150});
      EXPECT_EQ(Pixel(c.icon_x, c.icon_y), NormalColour(c.icon)) << c.result;
    }
  }
}

// An edition of buttons by type: the first two stay Enter and Alt-F1, the
// last two are Home/End (type 2), PgUp/PgDn (type 1) or Up/Down, each
// flashed in its own icon.
TEST_F(Bars, TitleBarButtonsByType) {
  kit().edition.title_buttons_by_type = true;
  struct Case {
    int mouse_x, type, result, icon;
  };
  const Case cases[] = {
      {kX + 10, 1, 28, 15},       {kX + 40, 0, 104, 16},       {kX + kW - 40, 2, 71, 18},
      {kX + kW - 10, 2, 79, 17},  {kX + kW - 40, 1, 73, 18},   {kX + kW - 10, 1, 81, 17},
      {kX + kW - 40, 0, 72, 18},  {kX + kW - 10, 3, 80, 17},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(pt::HitTitleBarButton(kit(), c.mouse_x, kY + 35, kX, kY, kW, 0, c.type), c.result)
        << c.mouse_x << " type " << c.type;
    EXPECT_EQ(Pixel(c.mouse_x, kY + 30), NormalColour(c.icon)) << c.result;
  }
}

TEST_F(Bars, FooterButtons) {
  struct Case {
    int mouse_x, question, result, icon;
  };
  const int right = kX + kW, bottom = kY + kH;
  const Case cases[] = {
      {right - 200, 1, 'y', 11}, {right - 120, 1, 'n', 12}, {right - 50, 1, 27, 10},
      {right - 200, 0, 0, -1},   {right - 120, 0, 0, -1},   {right - 50, 0, 27, 10},
      {right - 155, 1, 0, -1},   {right - 15, 1, 0, -1},
  };
  for (const Case& c : cases) {
    delays_.clear();
    EXPECT_EQ(pt::HitFooterButton(kit(), c.mouse_x, bottom - 10, kX, kY, kW, kH, c.question), c.result) << c.mouse_x;
    EXPECT_EQ(delays_.size(), c.icon < 0 ? 0u : 1u);
  }
  EXPECT_EQ(pt::HitFooterButton(kit(), right - 50, bottom - 20, kX, kY, kW, kH, 1), 0);
  EXPECT_EQ(pt::HitFooterButton(kit(), right - 50, bottom, kX, kY, kW, kH, 1), 0);
}

TEST_F(Bars, IconsAreFramedByKindAndFlashedInTheirPressedLook) {
  pt::DrawIcon(kit(), 100, 100, 3);
  EXPECT_EQ(Pixel(100, 100), NormalColour(3));
  EXPECT_EQ(Pixel(164, 127), NormalColour(3));
  pt::DrawIcon(kit(), 300, 100, 20);
  EXPECT_EQ(Pixel(300, 100), NormalColour(20));
  std::vector<int> seen;
  kit().delay = [&](int ms) {
    seen.push_back(ms);
    seen.push_back(Pixel(300, 100));
  };
  pt::FlashIcon(kit(), 300, 100, 20);
  EXPECT_EQ(seen, (std::vector<int>{150, PressedColour(20)}));
  EXPECT_EQ(Pixel(300, 100), NormalColour(20));
  // An icon that has no buffer is a kit error for the error window.
  imaging::FreeBuffer(kit().icons.normal[5]);
  pt::DrawIcon(kit(), 100, 200, 5);
  pt::DrawIcon(kit(), 100, 200, 40);
  EXPECT_EQ(calls_, (std::vector<std::string>{"error -18", "error -18"}));
}

// An edition that frames its icons after putting them draws the frame over
// an icon it cuts across, and leaves its own thumb unframed.
TEST_F(Bars, AnEditionFramesItsIconsOverThemAndNotItsThumb) {
  kit().edition.icon_frames = {false, 60, 20, 15, 8};
  kit().edition.thumb_icon = 26;
  pc::ThisGraph().SetFillStyle(pc::graph::kSolidFill, 7);
  pc::ThisGraph().Bar(0, 0, 639, 349);
  pt::DrawIcon(kit(), 100, 100, 3);
  EXPECT_EQ(Pixel(99, 99), 0);
  EXPECT_EQ(Pixel(160, 105), 0);  // the frame's right edge over the icon
  EXPECT_EQ(Pixel(130, 120), 0);
  EXPECT_EQ(Pixel(161, 105), NormalColour(3));
  pt::DrawIcon(kit(), 300, 100, 20);
  EXPECT_EQ(Pixel(315, 105), 0);
  EXPECT_EQ(Pixel(316, 105), NormalColour(20));
  pt::DrawIcon(kit(), 400, 100, 26);
  EXPECT_EQ(Pixel(399, 99), 7);
  EXPECT_EQ(Pixel(415, 105), NormalColour(26));
  pt::DrawIcon(kit(), 450, 100, 28);
  EXPECT_EQ(Pixel(449, 99), 0);
}

TEST_F(Bars, TitlesAreCutToTheCellsOfTheBarAndCentred) {
  struct Case {
    std::string title;
    int width;
    std::string shown;
    int first_cell;
  };
  const Case cases[] = {
      {std::string(60, 'T'), 445, std::string(54, 'T'), 0},
      {std::string(54, 'T'), 445, std::string(54, 'T'), 0},
      {std::string(53, 'T'), 445, std::string(53, 'T'), 0},
      {"Help", 445, "Help", 25},
      {"Help", 20, "H", 0},
      {"Help", 5, "", 0},
  };
  for (const Case& c : cases) {
    std::string t = c.title;
    EXPECT_EQ(pt::CentreInCells(t, pt::TitleCells(c.width)), c.first_cell) << c.title;
    EXPECT_EQ(t, c.shown);
  }
  std::string title(60, 'T');
  pt::DrawWindowBox(kit(), 100, 78, 445, 175, 2, 7, title, pt::kSubtitleButtons);
  EXPECT_EQ(title, std::string(54, 'T'));  // cut in the caller's string
  EXPECT_EQ(calls_, (std::vector<std::string>{"font chigh.fon", "text '" + std::string(54, 'T') + "' at 106,85 style 1"}));
  EXPECT_EQ(Pixel(108, 86), NormalColour(pt::kIconTitleEnter));
  EXPECT_EQ(Pixel(131, 86), NormalColour(pt::kIconTitleHistory));
  EXPECT_EQ(Pixel(100 + 445 - 50, 86), NormalColour(pt::kIconTitleHome));
  EXPECT_EQ(Pixel(100 + 445 - 27, 86), NormalColour(pt::kIconTitleEnd));
}

TEST_F(Bars, ARealSubtitleMakesTheBarHigherAndIsCentredBelowTheTitle) {
  std::string title = "Menu";
  pt::DrawTitleBar(kit(), 0, 0, 100, 50, 4, 11, title, "Files");
  // 11 cells: "Menu" from cell 3, "Files" from cell 3.
  EXPECT_EQ(calls_, (std::vector<std::string>{"font cegag.fon", "text 'Menu' at 30,7 style 1",
                                              "text 'Files' at 30,17 style 1"}));
  EXPECT_EQ(Pixel(4, 28), 8);   // the bar's bottom edge: 28 high
  EXPECT_EQ(Pixel(50, 20), 11);
}

TEST_F(Bars, SmallBoxesAreClampedAndBevelled) {
  std::string title;
  pt::DrawWindowBox(kit(), 200, 200, 5, 10, 1, 7, title, "");
  EXPECT_EQ(Pixel(220, 230), 8);  // drawn 20 wide and 30 high
  EXPECT_EQ(Pixel(221, 230), 0);
  EXPECT_EQ(Pixel(220, 231), 0);
  EXPECT_EQ(Pixel(210, 201), 15);  // the light inner edges of a raised box
  EXPECT_EQ(Pixel(202, 215), 15);
  EXPECT_EQ(Pixel(201, 201), 7);
  pc::ThisGraph().SetFillStyle(pc::graph::kSolidFill, 6);
  pt::DrawBevelBox(kit(), 300, 200, 40, 40, 1);
  EXPECT_EQ(Pixel(301, 201), 6);   // flat: no second outline, no light edges
  EXPECT_EQ(Pixel(340, 240), 8);
}

TEST_F(Bars, ListMarksAreXorBarsThatASecondCallRemoves) {
  PaintPattern();
  const auto before = Screen();
  struct Case {
    int type, x_first, width, height, row_step;
  };
  for (const Case& c : {Case{0, 0, 4, 7, 12}, Case{1, 30, 131, 13, 13}, Case{4, 30, 131, 13, 13},
                        Case{3, 30, 191, 13, 13}}) {
    pt::MarkListLine(kit(), 100, 50, c.type, 3, 1);
    const int top = 50 + 46 + c.row_step * 2;
    const int left = 100 + c.x_first;
    EXPECT_EQ(Pixel(left, top), before[static_cast<std::size_t>(top * 640 + left)] ^ 15) << c.type;
    EXPECT_EQ(Pixel(left + c.width - 1, top + c.height - 1),
              before[static_cast<std::size_t>((top + c.height - 1) * 640 + left + c.width - 1)] ^ 15) << c.type;
    EXPECT_EQ(Pixel(left + c.width, top), before[static_cast<std::size_t>(top * 640 + left + c.width)]) << c.type;
    EXPECT_EQ(Pixel(left, top + c.height), before[static_cast<std::size_t>((top + c.height) * 640 + left)]) << c.type;
    pt::MarkListLine(kit(), 100, 50, c.type, 3, 1);
    EXPECT_EQ(Screen(), before) << c.type;
  }
}

}  // namespace
