// The graphics library: image blocks (get, put and their size).
#include "pc/video/graph.h"

#include <algorithm>
#include <cstdlib>

namespace pc {

// Moves rectangles of pixels between the screen and a block of bytes. A block starts with width
// and height, two bytes each, low byte first, followed by rows that each hold four planes one
// after another, the leftmost pixel in bit 7. GetImage writes this layout and PutImage reads it
// back, both taking coordinates relative to the view and checking the block against ImageSize
// before they touch a pixel.
std::uint32_t Graph::ImageSize(int x1, int y1, int x2, int y2) {
  const std::uint32_t w = static_cast<std::uint32_t>(std::abs(x2 - x1) + 1);
  const std::uint32_t h = static_cast<std::uint32_t>(std::abs(y2 - y1) + 1);
  // Each plane row is rounded up to whole bytes: 9 x 2 pixels take 2 bytes per plane row, so 4 + 4
  // * 2 * 2 = 20.
  return 4 + 4 * ((w + 7) / 8) * h;
}

void Graph::GetImage(int x1, int y1, int x2, int y2, std::span<std::uint8_t> block) {
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  const int w = x2 - x1 + 1, h = y2 - y1 + 1;
  if (block.size() < ImageSize(x1, y1, x2, y2) || w > 0xFFFF || h > 0xFFFF) {
    result_ = graph::kError;
    return;
  }
  block[0] = static_cast<std::uint8_t>(w & 0xFF);
  block[1] = static_cast<std::uint8_t>(w >> 8);
  block[2] = static_cast<std::uint8_t>(h & 0xFF);
  block[3] = static_cast<std::uint8_t>(h >> 8);
  const std::size_t row_bytes = static_cast<std::size_t>((w + 7) / 8);
  std::uint8_t* out = block.data() + 4;
  // Pixels only ever set bits below, so the planes must start at zero; pixels off the screen
  // thereby read as colour 0.
  std::fill(out, out + 4 * row_bytes * static_cast<std::size_t>(h), 0);
  for (int r = 0; r < h; ++r) {
    const int ay = y1 + r + view_.y1;
    if (ay < 0 || ay > MaxY()) continue;
    std::uint8_t* row = out + 4 * row_bytes * static_cast<std::size_t>(r);
    for (int i = 0; i < w; ++i) {
      const int ax = x1 + i + view_.x1;
      if (ax < 0 || ax > MaxX()) continue;
      const int colour = PixelAbs(ax, ay);
      // Plane p takes bit p of the colour: colour 5 at i = 10 sets 0x20 in byte 1 of planes 0 and
      // 2.
      const std::uint8_t bit = static_cast<std::uint8_t>(0x80 >> (i & 7));
      for (int p = 0; p < 4; ++p)
        if ((colour >> p) & 1) row[static_cast<std::size_t>(p) * row_bytes + static_cast<std::size_t>(i >> 3)] |= bit;
    }
  }
  Done();
}

void Graph::PutImage(int x, int y, std::span<const std::uint8_t> block, int op) {
  if (block.size() < 4) {
    result_ = graph::kError;
    return;
  }
  const int w = block[0] | block[1] << 8, h = block[2] | block[3] << 8;
  // Empty sizes are refused before w - 1 and h - 1 could become negative and be measured as a real
  // size.
  if (w == 0 || h == 0 || block.size() < ImageSize(0, 0, w - 1, h - 1)) {
    result_ = graph::kError;
    return;
  }
  const Clip c = ClipRect();
  const std::size_t row_bytes = static_cast<std::size_t>((w + 7) / 8);
  // The inversion is done on the colour itself (5 becomes 10), so plotting is then a plain copy.
  const int plot_op = op == graph::kNotPut ? graph::kCopyPut : op;
  for (int r = 0; r < h; ++r) {
    const int ay = y + r + view_.y1;
    if (ay < c.y1 || ay > c.y2) continue;
    const std::uint8_t* row = block.data() + 4 + 4 * row_bytes * static_cast<std::size_t>(r);
    for (int i = 0; i < w; ++i) {
      const int ax = x + i + view_.x1;
      if (ax < c.x1 || ax > c.x2) continue;
      const int bit = 7 - (i & 7);
      int colour = 0;
      for (int p = 0; p < 4; ++p)
        colour |= ((row[static_cast<std::size_t>(p) * row_bytes + static_cast<std::size_t>(i >> 3)] >> bit) & 1) << p;
      if (op == graph::kNotPut) colour ^= 15;
      Plot(ax, ay, colour, plot_op);
    }
  }
  Done();
}

}  // namespace pc
