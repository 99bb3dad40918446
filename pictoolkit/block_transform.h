// Pixel operations of the picture editor on a block of its drawing area:
// enlarging, transposing, turning and flipping a block, reading a column
// of the hidden page, and the fill by horizontal spans.
#pragma once

#include <cstdint>
#include <span>

#include "pictoolkit/toolkit_state.h"

namespace pictoolkit {

// The picture editor's drawing area; the transforms clip what they draw
// against its right and bottom edges, the fill stays inside it.
struct DrawingArea {
  int left = 30, top = 30, right = 530, bottom = 270;  // right and bottom exclusive
};
inline constexpr DrawingArea kDrawingArea{};

// The column buffer of the transforms: one colour byte a pixel.
inline constexpr int kColumnBufferSize = 4096;

enum TransformType : int {
  kDoubleSize = 1,
  kTranspose = 2,
  kDoubleHeight = 3,
  kDoubleWidth = 4,
  kTurn = 5,
  kFlip = 6,
  kTurnInBuffer = 7,
  kFlipInBuffer = 8,
};

// Rebuilds the block (x, y), width x height, of page 0 by the type. Types
// 1-6 copy the block to the origin of page 1 first and draw it back column
// by column, stepping the lamp; types 7 and 8 keep the block in the column
// buffer and need width x height <= 4096. A block the buffer cannot hold is
// left as it is. Returns 0.
int TransformBlock(ToolkitState& kit, int x, int y, int width, int height, int type);

// Steps the lamp at (580, 20), reads pixels (column, 0) .. (column, length - 1)
// of page 1 into the buffer (at most its size) and makes page 0 active.
void ReadPageColumn(ToolkitState& kit, int column, int length, std::span<std::uint8_t> buffer);

// Fills, in the colour, the spans of the seed's colour on the rows through
// the seed whose pixel just left of the seed column still has that colour,
// first downward from the seed row, then upward from the row above it. The
// fill stays inside the area. 1 when the seed already has the colour
// (nothing is drawn), else 0.
int SpanFill(ToolkitState& kit, int x, int y, int colour, const DrawingArea& area = kDrawingArea);

}  // namespace pictoolkit
