/*
 * Reshapes a block of the drawing area pixel by pixel and fills areas by horizontal lines. The
 * transforms first save the source, either in a local buffer or at the origin of page 1, and then
 * pass each saved pixel to one routine that works out its new place. The larger transforms
 * overwrite that corner of page 1 and switch the active page back and forth, ending on page 0. The
 * fill uses no copy and reads the screen as it goes.
 */
#include "pictoolkit/block_transform.h"

#include <algorithm>
#include <array>

#include "pictoolkit/activity_lamp.h"

namespace pictoolkit {

namespace {

constexpr int kLampX = 580;
constexpr int kLampY = 20;
constexpr int kTransformHint = 1089;  // the wait hint of the transforms
constexpr int kHintX = 210;
constexpr int kStatusY = 338;

// Draws pixel (x + a, y + b) of colour k at its place for the type.
void DrawTransformed(pc::Graph& g, int x, int y, int width, int height, int a, int b, int k, int type) {
  const DrawingArea& area = kDrawingArea;
  switch (type) {
    case kDoubleSize:
      // Bar includes both corners, so each pixel becomes a 3 x 3 square whose last column and row
      // are overdrawn by the next pixels. With x = 100, a = 3 covers 106 to 108 and a = 4 starts
      // at 108. Squares that would reach the area's edge are left out.
      if (x + 2 * a + 2 < area.right && y + 2 * b + 2 < area.bottom) {
        g.SetFillStyle(pc::graph::kSolidFill, k);
        g.Bar(x + 2 * a, y + 2 * b, x + 2 * a + 2, y + 2 * b + 2);
      }
      break;
    case kTranspose:
      if (x + b < area.right && y + a < area.bottom) g.PutPixel(x + b, y + a, k);
      break;
    case kDoubleHeight:
      if (x + a + 1 < area.right && y + 2 * b + 2 < area.bottom) {
        g.SetFillStyle(pc::graph::kSolidFill, k);
        g.Bar(x + a, y + 2 * b, x + a + 1, y + 2 * b + 2);
      }
      break;
    case kDoubleWidth:
      if (x + 2 * a + 2 < area.right && y + b + 1 < area.bottom) {
        g.SetFillStyle(pc::graph::kSolidFill, k);
        g.Bar(x + 2 * a, y + b, x + 2 * a + 2, y + b);
      }
      break;
    case kTurn:
    case kTurnInBuffer:
      // Column 0 lands on x + width and the last column on x + 1, so the result lies one pixel
      // right of and below the source's origin. There is no clipping here; the caller must keep
      // the block inside the area.
      g.PutPixel(x + width - a, y + height - b, k);
      break;
    case kFlip:
    case kFlipInBuffer:
      g.PutPixel(x + a, y + height - b, k);
      break;
    default:
      break;
  }
}

}  // namespace

// The lamp is stepped before the switch to page 1, so it is drawn on the page active at the call.
// Buffer entries past the length read keep their old values.
void ReadPageColumn(ToolkitState& kit, int column, int length, std::span<std::uint8_t> buffer) {
  DrawActivityLamp(kit, kLampX, kLampY, 0);
  pc::Graph& g = kit.graph;
  g.SetActivePage(1);
  const int n = std::min(length, static_cast<int>(buffer.size()));
  for (int b = 0; b < n; ++b) buffer[static_cast<std::size_t>(b)] = static_cast<std::uint8_t>(g.GetPixel(column, b));
  g.SetActivePage(0);
}

int TransformBlock(ToolkitState& kit, int x, int y, int width, int height, int type) {
  if (width <= 0 || height <= 0 || type < kDoubleSize || type > kFlipInBuffer) return 0;
  pc::Graph& g = kit.graph;
  std::array<std::uint8_t, kColumnBufferSize> buffer{};

  if (type == kTurnInBuffer || type == kFlipInBuffer) {
    // The whole block must fit at once, for example 64 x 64 = 4096 pixels.
    if (width * height > kColumnBufferSize) return 0;
    // All pixels are read before the first is drawn, because the result covers the source. The
    // buffer runs column by column: pixel (a, b) is at a * height + b.
    for (int a = 0; a < width; ++a)
      for (int b = 0; b < height; ++b)
        buffer[static_cast<std::size_t>(a * height + b)] = static_cast<std::uint8_t>(g.GetPixel(x + a, y + b));
    for (int a = 0; a < width; ++a)
      for (int b = 0; b < height; ++b)
        DrawTransformed(g, x, y, width, height, a, b, buffer[static_cast<std::size_t>(a * height + b)], type);
    return 0;
  }

  // Only the height is limited here, since the buffer holds one column at a time.
  if (height > kColumnBufferSize) return 0;
  const ProgramServices& s = kit.services;
  if (s.set_text_colour) s.set_text_colour(4);
  if (s.draw_message) s.draw_message(kHintX, kStatusY, kTransformHint, 1);

  // The source moves to page 1 first; enlarging in place would overwrite columns not yet read.
  // Page 0 is made active again after each column, so the lamp and the next reads use it.
  for (int a = 0; a < width; ++a) {
    DrawActivityLamp(kit, kLampX, kLampY, 0);
    for (int b = 0; b < height; ++b) buffer[static_cast<std::size_t>(b)] = static_cast<std::uint8_t>(g.GetPixel(x + a, y + b));
    g.SetActivePage(1);
    for (int b = 0; b < height; ++b) g.PutPixel(a, b, buffer[static_cast<std::size_t>(b)]);
    g.SetActivePage(0);
  }
  for (int a = 0; a < width; ++a) {
    ReadPageColumn(kit, a, height, buffer);
    for (int b = 0; b < height; ++b) DrawTransformed(g, x, y, width, height, a, b, buffer[static_cast<std::size_t>(b)], type);
  }
  if (s.clear_status_line) s.clear_status_line();
  return 0;
}

int SpanFill(ToolkitState& kit, int x, int y, int colour, const DrawingArea& area) {
  pc::Graph& g = kit.graph;
  // Kept to 0 to 15 so that it can be compared with the pixel values read back.
  colour &= 15;
  g.SetColour(colour);
  g.SetFillStyle(pc::graph::kSolidFill, colour);
  auto inside = [&](int px, int py) { return px >= area.left && px < area.right && py >= area.top && py < area.bottom; };
  if (!inside(x, y)) return 0;
  const int d = g.GetPixel(x, y);
  if (d == colour) return 1;
  auto has_seed_colour = [&](int px, int py) { return inside(px, py) && g.GetPixel(px, py) == d; };
  // The column whose pixels decide whether the next row is filled: the one
  // just left of the seed, or the seed's own at the area's left edge.
  const int probe = std::max(x - 1, area.left);

  // The search to the right starts at the seed column and the one to the left just before it. If
  // the seed column has another colour in this row, right stays at x - 1 and only the part left of
  // it is filled.
  auto fill_row = [&](int r) {
    int right = x - 1;
    while (has_seed_colour(right + 1, r)) ++right;
    int left = x;
    while (has_seed_colour(left - 1, r)) --left;
    if (left <= right) g.Line(left, r, right, r);
  };

  // The seed row is filled whatever the probe column holds; every further row is tested first, and
  // the first row whose probe pixel differs ends that direction.
  for (int r = y; r == y || has_seed_colour(probe, r); ++r) fill_row(r);
  for (int r = y - 1; has_seed_colour(probe, r); --r) fill_row(r);
  return 0;
}

}  // namespace pictoolkit
