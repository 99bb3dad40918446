// One loop pass of the tools: where a click acts, block selection, the
// transforms, placing with the right button and dropping.
#include "piceditor/tool_clicks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "piceditor/drawing_area.h"
#include "tests/piceditor/program_fixture.h"

namespace {

class ToolClicks : public editor_test::ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    Fill(0, 15);
    Fill(1, 15);
    e_->state.mouse_present = piceditor::YES_CODE;
  }
  piceditor::EditorState& s() { return e_->state; }
  void At(int x, int y) { s().cursor = {static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)}; }
  // One pass of the tools with the buttons held.
  void Pass(int buttons) {
    e_->loop.buttons = buttons;
    piceditor::Placing(*e_);
    piceditor::ToolActions(*e_);
    e_->loop.buttons = 0;
  }
};

TEST_F(ToolClicks, AClickActsOnlyWhereTheBlockFits) {
  struct Case { std::int16_t tool, mode; int x, y, w, h; bool fits; };
  const std::vector<Case> cases{
      {piceditor::TOOL_PEN, 0, 31, 31, 0, 0, true},
      {piceditor::TOOL_PEN, 0, 30, 100, 0, 0, false},
      {piceditor::TOOL_PEN, 0, 100, 270, 0, 0, false},
      {piceditor::TOOL_RECT, 0, 100, 100, 520, 10, true},  // the area's own test is the tool's
      {piceditor::TOOL_RECT, 0, 100, 100, 530, 10, false},
      {piceditor::TOOL_RECT, 0, 100, 200, 10, 70, false},
      {piceditor::TOOL_AREA_BITS, 0, 469, 100, 60, 0, true},  // no grid: the block must end by 529
      {piceditor::TOOL_AREA_BITS, 0, 470, 100, 60, 0, false},
      {piceditor::TOOL_AREA_BITS, piceditor::kModeGridOpen, 560, 80, 0, 0, true},  // the grid's buttons
      {piceditor::TOOL_NONE, piceditor::kModeSelecting, 500, 100, 30, 10, false},
      {piceditor::TOOL_NONE, piceditor::kModeSelecting, 499, 100, 30, 10, true},
  };
  for (const Case& c : cases) {
    s().tool = c.tool;
    s().edit_mode = c.mode;
    At(c.x, c.y);
    s().block = {static_cast<std::int16_t>(c.w), static_cast<std::int16_t>(c.h)};
    EXPECT_EQ(piceditor::ToolClickFits(s()), c.fits) << c.tool << " " << c.x << "," << c.y;
  }
}

TEST_F(ToolClicks, EachToolDrawsOnAClickAndNotWithoutOne) {
  s().colour = 4;
  s().tool = piceditor::TOOL_PEN;
  At(100, 100);
  Pass(0);
  EXPECT_EQ(Pixel(100, 100), 15) << "no click, no point";
  Pass(1);
  EXPECT_EQ(Pixel(100, 100), 4);
  At(529, 100);
  Pass(1);
  EXPECT_EQ(Pixel(529, 100), 4);
  // Enter acts as a click and is taken.
  At(110, 100);
  e_->loop.enter = true;
  Pass(0);
  EXPECT_EQ(Pixel(110, 100), 4);
  EXPECT_FALSE(e_->loop.enter);

  // The rectangle keeps its size (the saved size) for the click.
  s().tool = piceditor::TOOL_RECT;
  s().saved_block = {20, 10};
  At(200, 150);
  Pass(1);
  EXPECT_EQ(Pixel(200, 150), 4);
  EXPECT_EQ(Pixel(220, 160), 4);
  EXPECT_EQ(Pixel(210, 155), 15);

  // Lines run from the last point to the click, which becomes the last point.
  s().tool = piceditor::TOOL_LINES;
  s().last_point = {300, 100};
  At(340, 100);
  Pass(1);
  for (int x = 300; x <= 340; ++x) ASSERT_EQ(Pixel(x, 100), 4) << x;
  EXPECT_EQ(s().last_point.x, 340);
}

TEST_F(ToolClicks, AnEllipseIsDrawnWithoutAClickWhenThereIsNoMouse) {
  s().tool = piceditor::TOOL_ELLIPSE;
  s().colour = 2;
  s().block = {40, 20};
  At(300, 150);
  s().mouse_present = 0;
  Pass(0);
  EXPECT_EQ(Pixel(280, 150), 2);
  EXPECT_EQ(Pixel(300, 140), 2);
  // One that passes the area's edge is not drawn.
  At(50, 150);
  Pass(0);
  EXPECT_EQ(Pixel(30, 150), 15);
}

// A copied block follows the cursor; the right button puts it, a left
// click drops it after the drawing area went to the hidden page.
TEST_F(ToolClicks, ACopiedBlockIsPlacedWithTheRightButtonAndDroppedWithTheLeft) {
  pc::Graph& g = pc::ThisGraph();
  g.SetFillStyle(pc::graph::kSolidFill, 9);
  g.Bar(50, 50, 69, 59);
  ASSERT_TRUE(e_->config.WriteWord(piceditor::kLastBlockOperation, 1));
  // After the catalogue: no tool; the size set by a right-button drag.
  s().tool = piceditor::TOOL_NONE;
  s().edit_mode = piceditor::kModeSelecting;
  s().block = s().saved_block = {19, 9};
  At(50, 50);
  Pass(1);
  ASSERT_EQ(s().block_copied, 1);
  EXPECT_EQ(s().buffered_block.width, 19);

  s().edit_mode = piceditor::kModeNone;
  s().paste_operation = 0;
  At(300, 200);
  Pass(2);
  EXPECT_EQ(Area(0, 300, 200, 20, 10), std::vector<int>(200, 9));
  // A block whose size differs from the one held is neither shown nor put.
  s().block = {18, 9};
  At(400, 200);
  Pass(2);
  EXPECT_EQ(Pixel(400, 200), 15);

  s().block = {19, 9};
  s().place_mode = piceditor::kPlaceBlock;
  s().view = {5, 7};
  At(100, 200);
  Pass(1);
  EXPECT_EQ(Area(0, 100, 200, 20, 10), std::vector<int>(200, 9));
  // The drawing area as it was before the drop stands in the hidden page at the view.
  EXPECT_EQ(Pixel(300 - 31 + 5, 200 - 31 + 7, 1), 9);
  EXPECT_EQ(Pixel(100 - 31 + 5, 200 - 31 + 7, 1), 15);
}

TEST_F(ToolClicks, ATransformOfTheSelectionKeepsTheHiddenPage) {
  pc::Graph& g = pc::ThisGraph();
  g.PutPixel(60, 70, 5);
  for (int x = 0; x < 40; ++x) pc::ThisEga().SetPixelAt(1, x, 3, 6);
  const auto hidden = Area(1, 0, 0, 640, 350);
  ASSERT_TRUE(e_->config.WriteWord(piceditor::kLastBlockOperation, 8));  // flip vertically
  s().tool = piceditor::TOOL_NONE;
  s().edit_mode = piceditor::kModeSelecting;
  s().block = s().saved_block = {10, 10};
  At(60, 70);
  Pass(1);
  EXPECT_EQ(Pixel(60, 80), 5);
  EXPECT_EQ(Area(1, 0, 0, 640, 350), hidden);
}

}  // namespace
