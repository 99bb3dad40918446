/*
 * Checks three drawing routines that share the page and the toolkit state: a small lamp that
 * cycles through colours, block transforms that step this lamp as they work, and a span fill. The
 * lamp and fill tests compare chosen pixels and pixel counts. The transform tests compare the
 * whole page with a second, simpler implementation, after blanking the lamp's corner in both.
 * Screen state that outlives a call, such as the pen position, the active page and the lamp
 * counter, is checked too.
 */
#include <gtest/gtest.h>

#include <vector>

#include "pictoolkit/activity_lamp.h"
#include "pictoolkit/block_transform.h"
#include "tests/pictoolkit/toolkit_fixture.h"

namespace {

using pictoolkit_test::ToolkitTest;
namespace pt = pictoolkit;

class Lamp : public ToolkitTest {};

TEST_F(Lamp, TwelveStepsGoTwiceThroughTheCycleKeepingTheLastFill) {
  pc::Graph& g = pc::ThisGraph();
  // A pen position unlike any point of the lamp, to show below that drawing puts it back.
  g.MoveTo(123, 45);
  std::vector<int> fills, outlines;
  for (int i = 0; i < 12; ++i) {
    pt::DrawActivityLamp(kit(), 100, 200, 0);
    fills.push_back(Pixel(118, 214));
    outlines.push_back(Pixel(108, 212));
  }
  // The cycle has six steps, and the sixth shows 14 again because it keeps the fill of the fifth.
  // Twelve calls therefore end with the counter at 0.
  EXPECT_EQ(fills, (std::vector<int>{6, 3, 7, 15, 14, 14, 6, 3, 7, 15, 14, 14}));
  EXPECT_EQ(outlines, std::vector<int>(12, 8));
  EXPECT_EQ(kit().lamp_counter, 0);
  EXPECT_EQ(g.X(), 123);
  EXPECT_EQ(g.Y(), 45);
  // The lamp is (x + 8, y + 12)-(x + 28, y + 16) and nothing beyond.
  EXPECT_EQ(Pixel(107, 214), 0);
  EXPECT_EQ(Pixel(129, 214), 0);
  EXPECT_EQ(Pixel(118, 211), 0);
  EXPECT_EQ(Pixel(118, 217), 0);
}

// Colour 0 asks for the next step of the cycle. Another colour fills the lamp and its outline and
// leaves the counter, so the step after it goes on at 3.
TEST_F(Lamp, AColourDrawsTheWholeLampInItAndLeavesTheCycleAlone) {
  pt::DrawActivityLamp(kit(), 0, 0, 0);  // counter 1
  pt::DrawActivityLamp(kit(), 0, 0, 12);
  EXPECT_EQ(Pixel(18, 14), 12);
  EXPECT_EQ(Pixel(8, 12), 12);
  EXPECT_EQ(kit().lamp_counter, 1);
  pt::DrawActivityLamp(kit(), 0, 0, 0);
  EXPECT_EQ(Pixel(18, 14), 3);  // the second step
}

// The transforms against a model of the page: a pattern block rebuilt
// pixel by pixel as each type says, drawn in the same column order.
class Transform : public ToolkitTest {
 protected:
  using Page = std::vector<std::uint8_t>;
  // Points off the page are dropped, so the model can write without testing its targets. Get has
  // no such test, and the source block must lie on the page.
  static void Set(Page& p, int x, int y, int k) {
    if (x >= 0 && x < pc::kScreenWidth && y >= 0 && y < pc::kScreenHeight)
      p[static_cast<std::size_t>(y * pc::kScreenWidth + x)] = static_cast<std::uint8_t>(k);
  }
  static int Get(const Page& p, int x, int y) { return p[static_cast<std::size_t>(y * pc::kScreenWidth + x)]; }
  static void Bar(Page& p, int x1, int y1, int x2, int y2, int k) {
    for (int y = y1; y <= y2; ++y)
      for (int x = x1; x <= x2; ++x) Set(p, x, y, k);
  }
  // Pixels are read from the untouched page and written to a copy, so a target that overlaps the
  // block never feeds back into it. The loop order matters: the bars of types 1, 3 and 4 share an
  // edge with the next column or row, and the later one wins. A pixel whose enlarged image would
  // reach x 530 or y 270 is skipped whole. For type 1 at x 500, columns 0 to 13 are drawn, the
  // last ending at 528.
  static Page Model(const Page& before, int x, int y, int w, int h, int type) {
    Page p = before;
    for (int a = 0; a < w; ++a)
      for (int b = 0; b < h; ++b) {
        const int k = Get(before, x + a, y + b);
        switch (type) {
          case 1:
            if (x + 2 * a + 2 < 530 && y + 2 * b + 2 < 270) Bar(p, x + 2 * a, y + 2 * b, x + 2 * a + 2, y + 2 * b + 2, k);
            break;
          case 2:
            if (x + b < 530 && y + a < 270) Set(p, x + b, y + a, k);
            break;
          case 3:
            if (x + a + 1 < 530 && y + 2 * b + 2 < 270) Bar(p, x + a, y + 2 * b, x + a + 1, y + 2 * b + 2, k);
            break;
          case 4:
            if (x + 2 * a + 2 < 530 && y + b + 1 < 270) Bar(p, x + 2 * a, y + b, x + 2 * a + 2, y + b, k);
            break;
          case 5:
          case 7:
            // The first column goes to x + w and the last to x + 1, so the result lies one pixel
            // right of and below the source block.
            Set(p, x + w - a, y + h - b, k);
            break;
          case 6:
          case 8:
            Set(p, x + a, y + h - b, k);
            break;
        }
      }
    return p;
  }
  // Everything but the lamp's corner, which the transforms step.
  static Page WithoutLamp(Page p) {
    for (int y = 0; y < 60; ++y)
      for (int x = 570; x < pc::kScreenWidth; ++x) Set(p, x, y, 0);
    return p;
  }
};

TEST_F(Transform, EveryTypeRebuildsTheBlockAsTheModelDoes) {
  struct Case {
    int x, y, w, h, type;
  };
  // The blocks near x 530 and y 270 try the limits of the enlarging and turning types. The last
  // one has 64 * 64 = 4096 pixels and is still turned, while the 4160 of a later test are refused.
  const Case cases[] = {
      {40, 40, 20, 15, 1}, {500, 40, 20, 15, 1},  // the doubled image passes x = 530: only the part left of it
      {40, 250, 20, 15, 1}, {40, 40, 30, 12, 2},  {520, 40, 8, 30, 2},  {40, 40, 20, 15, 3},
      {40, 260, 20, 15, 3}, {40, 40, 20, 15, 4},  {515, 40, 20, 15, 4}, {40, 40, 20, 15, 5},
      {40, 40, 20, 15, 6},  {60, 70, 15, 26, 7},  {60, 70, 15, 26, 8},  {60, 70, 64, 64, 7},
  };
  for (const Case& c : cases) {
    // Painted again for every case, because the case before has changed the page.
    PaintPattern();
    const Page before = Screen();
    calls_.clear();
    EXPECT_EQ(pt::TransformBlock(kit(), c.x, c.y, c.w, c.h, c.type), 0);
    EXPECT_EQ(WithoutLamp(Screen()), WithoutLamp(Model(before, c.x, c.y, c.w, c.h, c.type)))
        << c.type << " at " << c.x << "," << c.y;
    EXPECT_EQ(pc::ThisGraph().ActivePage(), 0);
    // Types up to 6 announce themselves in the status line and clear it afterwards; 7 and 8 work
    // without a message.
    if (c.type <= 6) {
      EXPECT_EQ(calls_, (std::vector<std::string>{"colour 4", "message 1089 at 210,338 style 1", "clear status"}));
    } else {
      EXPECT_TRUE(calls_.empty()) << c.type;
    }
  }
}

TEST_F(Transform, TurningMapsTheTopLeftPixelOneBeyondTheCorner) {
  pc::Graph& g = pc::ThisGraph();
  g.PutPixel(100, 100, 9);
  pt::TransformBlock(kit(), 100, 100, 10, 8, pt::kTurn);
  // With a and b both 0 the target is (100 + 10, 100 + 8).
  EXPECT_EQ(Pixel(110, 108), 9);
}

TEST_F(Transform, BlocksTheBufferCannotHoldAreLeftAlone) {
  PaintPattern();
  const Page before = Screen();
  pt::TransformBlock(kit(), 40, 40, 65, 64, pt::kTurnInBuffer);  // 4160 pixels
  pt::TransformBlock(kit(), 40, 40, 2, 4097, pt::kFlip);
  pt::TransformBlock(kit(), 40, 40, 0, 10, pt::kFlip);
  pt::TransformBlock(kit(), 40, 40, 10, 10, 9);
  // The whole page is compared, lamp corner included, so a refused block must not step the lamp
  // either.
  EXPECT_EQ(Screen(), before);
}

TEST_F(Transform, ReadPageColumnReadsPageOneAndStepsTheLamp) {
  pc::ThisEga().SetPixelAt(1, 7, 0, 5);
  pc::ThisEga().SetPixelAt(1, 7, 3, 11);
  pc::ThisEga().SetPixelAt(1, 7, 4, 12);  // one past the length
  std::array<std::uint8_t, 8> column{};
  // The filler shows where writing stops: four values are read and the last four entries keep 99.
  column.fill(99);
  pt::ReadPageColumn(kit(), 7, 4, column);
  EXPECT_EQ(column, (std::array<std::uint8_t, 8>{5, 0, 0, 11, 99, 99, 99, 99}));
  EXPECT_EQ(pc::ThisGraph().ActivePage(), 0);
  EXPECT_EQ(Pixel(598, 34), 6);  // the lamp at (580, 20), first step
}

class Fill : public ToolkitTest {
 protected:
  // Leaves k as the current drawing colour.
  void Rect(int x1, int y1, int x2, int y2, int k) {
    pc::Graph& g = pc::ThisGraph();
    g.SetColour(k);
    g.Rectangle(x1, y1, x2, y2);
  }
  int Count(int x1, int y1, int x2, int y2, int k) {
    int n = 0;
    for (int y = y1; y <= y2; ++y)
      for (int x = x1; x <= x2; ++x) n += Pixel(x, y) == k;
    return n;
  }
};

TEST_F(Fill, ASeedOfTheFillColourDrawsNothing) {
  PaintPattern();
  const auto before = Screen();
  const int k = Pixel(100, 100);
  // A result of 1 reports that there was nothing to do. A fill that ran returns 0.
  EXPECT_EQ(pt::SpanFill(kit(), 100, 100, k), 1);
  EXPECT_EQ(Screen(), before);
}

TEST_F(Fill, AClosedBoxFillsWholeUpAndDown) {
  Rect(100, 100, 200, 150, 2);
  EXPECT_EQ(pt::SpanFill(kit(), 150, 120, 9), 0);
  // The inside runs from 101 to 199 and from 101 to 149, which is 99 by 49 pixels. The border has
  // two rows of 101 and two columns of 49 between them.
  EXPECT_EQ(Count(101, 101, 199, 149, 9), 99 * 49);
  EXPECT_EQ(Count(100, 100, 200, 150, 2), 2 * 101 + 2 * 49);  // the border stays
  EXPECT_EQ(Pixel(99, 120), 0);
}

TEST_F(Fill, OnlyRowsWhoseProbeColumnKeepsTheSeedColourAreFilled) {
  // A line above the seed row: with its pixel left of the seed column the
  // fill stops there; with a gap at that pixel it goes on upward.
  pc::Graph& g = pc::ThisGraph();
  g.SetColour(3);
  // The line covers x 149, the column left of the seed, so the fill can't go above it although row
  // 98 has the seed's colour.
  g.Line(100, 99, 200, 99);
  pt::SpanFill(kit(), 150, 100, 9);
  EXPECT_EQ(Pixel(150, 98), 0);
  EXPECT_EQ(Pixel(150, 100), 9);
  EXPECT_EQ(Pixel(150, 101), 9);

  g.SetColour(0);
  g.SetFillStyle(pc::graph::kSolidFill, 0);
  // Clears the drawing area, since pixels of colour 9 left by the first fill would satisfy the
  // checks of the second.
  g.Bar(30, 30, 529, 269);
  g.SetColour(3);
  g.Line(100, 99, 200, 99);
  g.PutPixel(149, 99, 0);  // the probe column passes the line
  pt::SpanFill(kit(), 150, 100, 9);
  // Row 98 is reached through the one-pixel gap at x 149. Within row 99 only that gap takes the
  // colour, and the line beside it stays 3.
  EXPECT_EQ(Pixel(150, 98), 9);
  EXPECT_EQ(Pixel(149, 99), 9);
  EXPECT_EQ(Pixel(150, 99), 3);
}

TEST_F(Fill, TheFillStaysInsideTheDrawingArea) {
  // The whole page is of the seed's colour: the fill ends at the area's edges.
  EXPECT_EQ(pt::SpanFill(kit(), 31, 31, 9), 0);
  EXPECT_EQ(Count(30, 30, 529, 269, 9), 500 * 240);
  // The same count over the whole page proves that no pixel outside the area was filled.
  EXPECT_EQ(Count(0, 0, 639, 349, 9), 500 * 240);
  // A seed outside the area fills nothing.
  EXPECT_EQ(pt::SpanFill(kit(), 600, 300, 4), 0);
  EXPECT_EQ(Count(0, 0, 639, 349, 4), 0);
}

}  // namespace
