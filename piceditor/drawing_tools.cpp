// The drawing tools' strokes through the graphics library.
#include "piceditor/drawing_tools.h"

#include "pictoolkit/block_transform.h"

namespace piceditor {

// Draws the tools' strokes and outline previews on the graphics library, and works out whether an
// ellipse fits and how a block size changes. Colour, line style and write mode are state of the
// shared Graph, so each stroke sets what it depends on. The XOR previews go back to copy mode for
// the strokes that follow.
void DrawPenPoint(pc::Graph& g, int x, int y, int colour) { g.PutPixel(x, y, colour); }

void FillFromPoint(pc::Graph& g, int x, int y, int colour, int second_colour) {
  g.SetLineStyle(pc::graph::kSolidLine, 0, pc::graph::kNormalWidth);
  g.SetColour(colour);
  g.Rectangle(30, 30, 530, 270);
  g.SetColour(second_colour);
  // The flood fill stops at this colour, so the closed outer frame keeps it from running out over
  // the screen around the area.
  g.Rectangle(29, 29, 531, 271);
  g.SetFillStyle(pc::graph::kSolidFill, colour);
  g.FloodFill(x, y, second_colour);
}

void SpanFillFromPoint(pictoolkit::ToolkitState& kit, int x, int y, int colour) { pictoolkit::SpanFill(kit, x, y, colour); }

void DrawBoxOutline(pc::Graph& g, int x, int y, int width, int height, int colour) {
  g.SetColour(colour);
  g.Rectangle(x, y, x + width, y + height);
}

void DrawLineFromLastPoint(pc::Graph& g, int x, int y, int colour) {
  g.SetColour(colour);
  g.LineTo(x, y);
}

void DrawFullEllipse(pc::Graph& g, int x, int y, int width, int height, int colour) {
  g.SetColour(colour);
  g.Ellipse(x, y, 0, 360, width / 2, height / 2);
}

bool EllipseFits(int x, int y, int width, int height) {
  const int rx = width / 2, ry = height / 2;
  // With x = 100, width 140 gives 100 - 70 = 30 and is refused, while 138 gives 31 and passes.
  return x - rx > 30 && x + rx < 530 && y - ry > 30 && y + ry < 270;
}

BlockSize ResizeByMotion(BlockSize size, int motion_x, int motion_y, int step) {
  auto change = [step](int value, int motion) {
    if (motion > 0) return value + step;
    // A size of 3 with step 5 becomes 0, not -2.
    if (motion < 0 && value > 0) return value - step < 0 ? 0 : value - step;
    return value;
  };
  return {change(size.width, motion_x), change(size.height, motion_y)};
}

void XorOutline(pc::Graph& g, int x1, int y1, int x2, int y2, int colour) {
  // Drawing the same outline again in this mode restores the pixels under it.
  g.SetWriteMode(pc::graph::kXorMode);
  g.SetLineStyle(pc::graph::kSolidLine, 0, pc::graph::kNormalWidth);
  g.SetColour(colour);
  g.Rectangle(x1, y1, x2, y2);
  g.SetWriteMode(pc::graph::kCopyMode);
}

void XorLine(pc::Graph& g, int x1, int y1, int x2, int y2, int colour) {
  g.SetWriteMode(pc::graph::kXorMode);
  g.SetLineStyle(pc::graph::kSolidLine, 0, pc::graph::kNormalWidth);
  g.SetColour(colour);
  g.Line(x1, y1, x2, y2);
  g.SetWriteMode(pc::graph::kCopyMode);
}

}  // namespace piceditor
