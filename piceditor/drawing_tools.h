// What the drawing tools of the picture editor draw at the cursor, in the
// drawing area (31, 31)-(529, 269) of page 0, and the right-button resize
// of the block size they use.
#pragma once

#include "pc/video/graph.h"
#include "pictoolkit/toolkit_state.h"

namespace piceditor {

// Pen: one pixel.
void DrawPenPoint(pc::Graph& g, int x, int y, int colour);
// Fill: the area's inner frame in the colour and its outer frame in the
// second colour, then a flood fill from the point up to the second colour.
void FillFromPoint(pc::Graph& g, int x, int y, int colour, int second_colour);
// Span fill: the region of the clicked pixel's colour.
void SpanFillFromPoint(pictoolkit::ToolkitState& kit, int x, int y, int colour);
// Rectangle: the outline (x, y)-(x + width, y + height).
void DrawBoxOutline(pc::Graph& g, int x, int y, int width, int height, int colour);
// Lines: from the graphics position (the last point) to (x, y).
void DrawLineFromLastPoint(pc::Graph& g, int x, int y, int colour);
// Ellipse: the full ellipse centred at (x, y), radii width / 2 and height / 2.
void DrawFullEllipse(pc::Graph& g, int x, int y, int width, int height, int colour);
// The ellipse lies strictly inside 30..530 x 30..270.
bool EllipseFits(int x, int y, int width, int height);

// The block size grown or shrunk by one step for each mouse motion
// direction: right and down add the step, left and up take it away while
// the size is above 0, and a size never goes below 0.
struct BlockSize {
  int width = 0, height = 0;
};
BlockSize ResizeByMotion(BlockSize size, int motion_x, int motion_y, int step);

// The outline previews, drawn and erased in exclusive-or with solid lines.
void XorOutline(pc::Graph& g, int x1, int y1, int x2, int y2, int colour);
void XorLine(pc::Graph& g, int x1, int y1, int x2, int y2, int colour);

}  // namespace piceditor
