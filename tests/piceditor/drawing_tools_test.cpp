// The drawing tools and the block operations against a model of page 0.
#include "piceditor/drawing_tools.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "imaging/virtual_buffer.h"
#include "piceditor/blocks.h"
#include "tests/pictoolkit/toolkit_fixture.h"

namespace {

using pictoolkit_test::ToolkitTest;
using Page = std::vector<std::uint8_t>;

// A write off the 640 by 350 page is dropped, so a model shape may run over an edge without harm.
// The page is stored row by row: pixel (x, y) is byte y * 640 + x.
void Set(Page& p, int x, int y, int k) {
  if (x >= 0 && x < 640 && y >= 0 && y < 350) p[static_cast<std::size_t>(y * 640 + x)] = static_cast<std::uint8_t>(k);
}
// Unlike Set this checks no range. An x of 640 or more would silently read from a later row, so
// callers keep both coordinates on the page.
int At(const Page& p, int x, int y) { return p[static_cast<std::size_t>(y * 640 + x)]; }

class Tools : public ToolkitTest {
 protected:
  // A white drawing area with a few black walls in it, as a user leaves it.
  void PaintDrawing() {
    // The grey bar covers the whole page, and the white one then leaves x 31 to 529 and y 31 to
    // 269 as the drawing area. The outlines that the fill models add at 30 and 29 lie just outside
    // it.
    pc::Graph& g = pc::ThisGraph();
    g.SetFillStyle(pc::graph::kSolidFill, 7);
    g.Bar(0, 0, 639, 349);
    g.SetFillStyle(pc::graph::kSolidFill, 15);
    g.Bar(31, 31, 529, 269);
    g.SetColour(0);
    g.Rectangle(100, 100, 160, 140);
    g.Line(300, 31, 300, 269);
  }
  // Page 1 as one colour byte a pixel.
  static Page HiddenPage() {
    // The pixels are pushed row by row, the same order that Set and At index by, so the result
    // compares directly with other pages.
    Page out;
    for (int y = 0; y < 350; ++y)
      for (int x = 0; x < 640; ++x) out.push_back(static_cast<std::uint8_t>(pc::ThisEga().PixelAt(1, x, y)));
    return out;
  }
  void PaintHiddenPage() {
    // Neighbours in a row differ by 3 and neighbours in a column by 1, modulo 16, so a piece put
    // back one pixel out of place shows up in the comparison.
    for (int y = 0; y < 350; ++y)
      for (int x = 0; x < 640; ++x) pc::ThisEga().SetPixelAt(1, x, y, (x * 3 + y) % 16);
  }
};

// 4-connected fill of everything not of the border colour, from the seed.
void ModelFlood(Page& p, int x, int y, int colour, int border) {
  // An explicit stack is used because a fill can cover most of the page, too deep for recursion.
  std::vector<std::pair<int, int>> stack{{x, y}};
  std::vector<bool> seen(640 * 350, false);
  while (!stack.empty()) {
    auto [px, py] = stack.back();
    stack.pop_back();
    if (px < 0 || px >= 640 || py < 0 || py >= 350) continue;
    const auto i = static_cast<std::size_t>(py * 640 + px);
    // A painted pixel takes the fill colour, which is not the border colour, so without the seen
    // mark its neighbours would push it again without end. A seed that already has the border
    // colour paints nothing.
    if (seen[i] || p[i] == border) continue;
    seen[i] = true;
    p[i] = static_cast<std::uint8_t>(colour);
    stack.insert(stack.end(), {{px + 1, py}, {px - 1, py}, {px, py + 1}, {px, py - 1}});
  }
}

// Both ends are included, so equal corners give one pixel. The corner pixels are written twice in
// the same colour.
void ModelOutline(Page& p, int x1, int y1, int x2, int y2, int k) {
  for (int x = x1; x <= x2; ++x) Set(p, x, y1, k), Set(p, x, y2, k);
  for (int y = y1; y <= y2; ++y) Set(p, x1, y, k), Set(p, x2, y, k);
}

TEST_F(Tools, EachStrokeChangesThePixelsTheModelSays) {
  // draw runs the real tool on the screen, while model makes the expected change on a copy of the
  // page as it was before.
  struct Case {
    std::string name;
    std::function<void(pc::Graph&)> draw;
    std::function<void(Page&)> model;
  };
  // A box's width and height are distances to the far edge, not pixel counts: 30 by 20 from (200,
  // 150) reaches (230, 170), and size 0 still leaves one pixel. The line tools take their start
  // from the MoveTo before them.
  const std::vector<Case> cases{
      {"pen", [](pc::Graph& g) { piceditor::DrawPenPoint(g, 50, 60, 4); }, [](Page& p) { Set(p, 50, 60, 4); }},
      {"box", [](pc::Graph& g) { piceditor::DrawBoxOutline(g, 200, 150, 30, 20, 9); },
       [](Page& p) { ModelOutline(p, 200, 150, 230, 170, 9); }},
      {"box of size 0", [](pc::Graph& g) { piceditor::DrawBoxOutline(g, 200, 150, 0, 0, 9); },
       [](Page& p) { Set(p, 200, 150, 9); }},
      {"line across", [](pc::Graph& g) { g.MoveTo(40, 200); piceditor::DrawLineFromLastPoint(g, 90, 200, 2); },
       [](Page& p) { for (int x = 40; x <= 90; ++x) Set(p, x, 200, 2); }},
      {"line down a diagonal", [](pc::Graph& g) { g.MoveTo(350, 50); piceditor::DrawLineFromLastPoint(g, 370, 70, 5); },
       [](Page& p) { for (int i = 0; i <= 20; ++i) Set(p, 350 + i, 50 + i, 5); }},
      // Fill inside the black box up to the second colour black: the box's inside only.
      {"fill", [](pc::Graph& g) { piceditor::FillFromPoint(g, 120, 120, 12, 0); },
       [](Page& p) {
         // The two outlines come before the flood, the inner one in the fill colour and the outer
         // one in the second colour. The flood itself stays between the walls of the black box, x
         // 101 to 159 and y 101 to 139.
         ModelOutline(p, 30, 30, 530, 270, 12);
         ModelOutline(p, 29, 29, 531, 271, 0);
         ModelFlood(p, 120, 120, 12, 0);
       }},
      // Fill outside the box with a second colour white floods up to the frame.
      {"fill to the frame", [](pc::Graph& g) { piceditor::FillFromPoint(g, 400, 200, 3, 15); },
       [](Page& p) {
         // The seed (400, 200) is white, and white is the border colour here, so the model's flood
         // stops at its first pixel and only the two outlines change.
         ModelOutline(p, 30, 30, 530, 270, 3);
         ModelOutline(p, 29, 29, 531, 271, 15);
         ModelFlood(p, 400, 200, 3, 15);
       }},
  };
  for (const Case& c : cases) {
    // Each case starts from a fresh drawing, and the model is copied before the tool runs, so a
    // stray change anywhere on the page fails the case too.
    PaintDrawing();
    Page model = Screen();
    c.draw(pc::ThisGraph());
    c.model(model);
    EXPECT_EQ(Screen(), model) << c.name;
  }
}

TEST_F(Tools, TheEllipseIsCentredAndSymmetricAndFitsStrictly) {
  PaintDrawing();
  const Page before = Screen();
  // The 40 and 20 are full width and height, so the curve reaches 20 pixels to each side of x 400
  // and 10 above and below y 150.
  piceditor::DrawFullEllipse(pc::ThisGraph(), 400, 150, 40, 20, 1);
  const Page after = Screen();
  // Its extreme points, and a mirror image about both axes.
  for (const auto& [x, y] : std::vector<std::pair<int, int>>{{380, 150}, {420, 150}, {400, 140}, {400, 160}})
    EXPECT_EQ(At(after, x, y), 1) << x << "," << y;
  int changed = 0;
  for (int y = 0; y < 350; ++y)
    for (int x = 0; x < 640; ++x) {
      // The ellipse lies on plain white and is drawn in colour 1, so every pixel it sets differs
      // from the earlier page and gets counted.
      if (At(after, x, y) == At(before, x, y)) continue;
      ++changed;
      // These two are asserted, not merely expected, because the mirrored reads below need them: a
      // changed pixel at x 0 would be looked up at x 800, off the row.
      ASSERT_LE(std::abs(x - 400), 20);
      ASSERT_LE(std::abs(y - 150), 10);
      // The mirror of x about 400 is 800 - x, and of y about 150 is 300 - y; 385 pairs with 415.
      EXPECT_EQ(At(after, 800 - x, y), 1) << x << "," << y;
      EXPECT_EQ(At(after, x, 300 - y), 1) << x << "," << y;
    }
  // The four extreme points alone would pass the symmetry checks, so a minimum count makes sure
  // that a curve was drawn between them.
  EXPECT_GT(changed, 60);
  // The whole ellipse must lie within x 31 to 529 and y 31 to 269. With a width of 40, a centre at
  // 51 reaches 31 and fits, while 50 reaches 30 and does not; at the bottom, 259 + 10 = 269 is the
  // last row allowed.
  struct Fit { int x, y, w, h; bool fits; };
  for (const Fit& f : std::vector<Fit>{{100, 100, 40, 20, true}, {51, 100, 40, 20, true}, {50, 100, 40, 20, false},
                                       {509, 100, 40, 20, true}, {510, 100, 40, 20, false}, {100, 40, 10, 20, false},
                                       {100, 259, 10, 20, true}, {100, 260, 10, 20, false}})
    EXPECT_EQ(piceditor::EllipseFits(f.x, f.y, f.w, f.h), f.fits) << f.x << "," << f.y;
}

TEST_F(Tools, ResizingByMotionStepsAndNeverGoesBelowZero) {
  // Only the direction of the motion counts, not its length: with a step of 10, motions of 3 and 2
  // both add 10, and with a step of 1 a motion of -7 takes off 1.
  struct Case { piceditor::BlockSize from; int mx, my, step; piceditor::BlockSize want; };
  const std::vector<Case> cases{
      {{5, 5}, 3, 2, 10, {15, 15}},
      {{5, 20}, -1, -4, 10, {0, 10}},  // a width of 5 less a step of 10 stops at 0
      {{0, 0}, -1, -1, 10, {0, 0}},
      {{30, 30}, 0, 0, 10, {30, 30}},
      {{30, 30}, -7, 1, 1, {29, 31}},
  };
  for (const Case& c : cases) {
    const auto got = piceditor::ResizeByMotion(c.from, c.mx, c.my, c.step);
    EXPECT_EQ(got.width, c.want.width) << c.from.width << " " << c.mx;
    EXPECT_EQ(got.height, c.want.height) << c.from.height << " " << c.my;
  }
}

// Adds to the drawing tests a buffer of 510 by 250 that holds the copied block. It is made after
// the base set-up and freed before the base is torn down.
class Blocks : public Tools {
 protected:
  void SetUp() override {
    Tools::SetUp();
    ASSERT_EQ(imaging::CreateBuffer(510, 250, buffer), imaging::kKitOk);
  }
  void TearDown() override {
    imaging::FreeBuffer(buffer);
    Tools::TearDown();
  }
  imaging::KitBuffer buffer = imaging::kNullBuffer;
};

TEST_F(Blocks, ACopiedBlockIsPlacedWithEachOperation) {
  PaintPattern();
  const Page before = Screen();
  ASSERT_EQ(piceditor::CopyBlock(kit(), buffer, 40, 50, 20, 10), imaging::kKitOk);
  // In combine, a is the pixel already at the target and b the pixel of the copied block.
  struct Case { int item; std::function<int(int, int)> combine; };
  const std::vector<Case> cases{
      {0, [](int, int b) { return b; }},  // never chosen: the catalogue's 0 less one
      {1, [](int, int b) { return b; }},
      {2, [](int a, int b) { return a & b; }},
      {3, [](int a, int b) { return a | b; }},
      {4, [](int a, int b) { return a ^ b; }},
  };
  for (const Case& c : cases) {
    // The page is painted anew because the previous case left its block at the target, and each
    // operation must combine with the original pixels.
    PaintPattern();
    const int op = piceditor::PasteOperationOfItem(c.item);
    ASSERT_EQ(piceditor::PlaceBlock(kit(), buffer, 200, 100, 20, 10, op, 15), imaging::kKitOk);
    Page model = before;
    // Both ends are included: a block of size 20 by 10 covers 21 by 11 pixels. Source and target
    // do not overlap, so the model can take both from the page as it was.
    for (int y = 0; y <= 10; ++y)
      for (int x = 0; x <= 20; ++x) Set(model, 200 + x, 100 + y, c.combine(At(before, 200 + x, 100 + y), At(before, 40 + x, 50 + y)));
    EXPECT_EQ(Screen(), model) << c.item;
  }
  EXPECT_EQ(piceditor::PasteOperationOfItem(5), piceditor::kPasteTransparent);
  // calls_ also records shown errors, so an empty list means that none of the placings reported
  // one.
  EXPECT_EQ(calls_, std::vector<std::string>{});
}

TEST_F(Blocks, TransparentPlacingLeavesOutTheSecondColourAndKeepsTheHiddenPage) {
  PaintPattern();
  PaintHiddenPage();
  const Page before = Screen();
  const Page hidden = HiddenPage();
  ASSERT_EQ(piceditor::CopyBlock(kit(), buffer, 40, 50, 30, 12), imaging::kKitOk);
  ASSERT_EQ(piceditor::PlaceBlock(kit(), buffer, 300, 200, 30, 12, piceditor::kPasteTransparent, 6), imaging::kKitOk);
  Page model = before;
  // Here the far edges are left out, giving 30 by 12 pixels, unlike the plain placing, which
  // includes them. Where the block holds colour 6, the target keeps its own pixel.
  for (int i = 0; i < 12; ++i)
    for (int j = 0; j < 30; ++j)
      if (At(before, 40 + j, 50 + i) != 6) Set(model, 300 + j, 200 + i, At(before, 40 + j, 50 + i));
  EXPECT_EQ(Screen(), model);
  EXPECT_EQ(HiddenPage(), hidden);
}

TEST_F(Blocks, ATransformKeepsTheHiddenPageAndFlipsTheBlock) {
  PaintPattern();
  PaintHiddenPage();
  const Page before = Screen();
  const Page hidden = HiddenPage();
  ASSERT_EQ(piceditor::TransformSelection(kit(), 60, 70, 20, 15, 8), imaging::kKitOk);  // flip vertically
  Page model = before;
  // Row b of the block lands on row 85 - b, so row 70 goes to 85 and row 84 to 71. The result sits
  // one row lower than the source, and row 70 keeps its old pixels.
  for (int a = 0; a < 20; ++a)
    for (int b = 0; b < 15; ++b) Set(model, 60 + a, 70 + 15 - b, At(before, 60 + a, 70 + b));
  // Blanks the top right corner, x from 570 and y below 60, in a copy of the page. It is applied
  // to both sides, so that corner takes no part in the comparison.
  auto without_lamp = [](Page p) {
    for (int y = 0; y < 60; ++y)
      for (int x = 570; x < 640; ++x) Set(p, x, y, 0);
    return p;
  };
  EXPECT_EQ(without_lamp(Screen()), without_lamp(model));
  EXPECT_EQ(HiddenPage(), hidden);
  struct Item { int item, type; };
  // Items and types run in different orders, and items 1, 2 and 9 all give type 0.
  for (const Item& i : std::vector<Item>{{1, 0}, {2, 0}, {3, 1}, {4, 4}, {5, 3}, {6, 2}, {7, 5}, {8, 6}, {9, 0}})
    EXPECT_EQ(piceditor::TransformOfItem(i.item), i.type) << i.item;
}

// back.ems that cannot be written: the operation is not done, the error
// is shown, and neither page changes.
TEST_F(Blocks, WithoutTheHiddenCornerKeptNothingIsDrawn) {
  // A directory that already has the name keeps a file of that name from being made.
  MakeDir("back.ems");
  PaintPattern();
  PaintHiddenPage();
  const Page before = Screen();
  const Page hidden = HiddenPage();
  // Copying still succeeds, so the failures below come from the placing and the transform
  // themselves.
  ASSERT_EQ(piceditor::CopyBlock(kit(), buffer, 40, 50, 30, 12), imaging::kKitOk);
  EXPECT_NE(piceditor::PlaceBlock(kit(), buffer, 300, 200, 30, 12, piceditor::kPasteTransparent, 6), imaging::kKitOk);
  EXPECT_NE(piceditor::TransformSelection(kit(), 60, 70, 20, 15, 3), imaging::kKitOk);
  EXPECT_EQ(Screen(), before);
  EXPECT_EQ(HiddenPage(), hidden);
  // The count is asserted first because the entries are then read by index. Two refused operations
  // leave four entries, beginning with an error and the clearing of the status.
  ASSERT_EQ(calls_.size(), 4u);
  EXPECT_EQ(calls_[0].substr(0, 6), "error ");
  EXPECT_EQ(calls_[1], "clear status");
}

}  // namespace
