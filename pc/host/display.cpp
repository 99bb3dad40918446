// Rendering and screenshots.
#include "pc/host/display.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

#include "pc/input/input_queue.h"
#include "pc/input/mouse.h"
#include "pc/video/screen_image.h"
#include "pc/video/text_render.h"

namespace pc {
// Turns the machine's screen state into host pixels, PNG and plane files, and a change signal.
// RenderScreen fills a caller's buffer from the visible graphics page or, in text mode, from
// colour indexes mapped through the default palette; DrawCursor must run after it, since it alters
// the pixels already there. Screenshot takes the same two sources but leaves the cursor out.
// ScreenWatch keeps a byte snapshot between calls so that a presenter can skip frames in which
// nothing differs.
extern const std::uint8_t kTextFont[kTextFontSize];
}

namespace pc::display {
namespace {

// The driver's default arrow: rows of (screen mask, cursor mask), the
// leftmost pixel in bit 15; screen AND mask, then cursor XOR mask.
constexpr std::uint16_t kArrowScreen[16] = {0x3FFF, 0x1FFF, 0x0FFF, 0x07FF, 0x03FF, 0x01FF, 0x00FF, 0x007F,
                                            0x003F, 0x001F, 0x01FF, 0x10FF, 0x30FF, 0xF87F, 0xF87F, 0xFC7F};
// A pixel whose screen bit is 1 and cursor bit 0 keeps the picture; 0 and 0 give black, 0 and 1
// give white. Row 1 (0x1FFF, 0x4000) is therefore black, white, black, then transparent.
constexpr std::uint16_t kArrowCursor[16] = {0x0000, 0x4000, 0x6000, 0x7000, 0x7800, 0x7C00, 0x7E00, 0x7F00,
                                            0x7F80, 0x7C00, 0x6C00, 0x4600, 0x0600, 0x0300, 0x0300, 0x0000};

// The text screen as colour indexes (one byte a pixel).
std::vector<std::uint8_t> TextIndexes(const MachineBlock& m) {
  std::vector<std::uint8_t> pixels(kPixels);
  RenderTextScreen(m.text, std::span<const std::uint8_t, kTextFontSize>(kTextFont, kTextFontSize), pixels,
                   m.text.cursor_visible);
  return pixels;
}

}  // namespace

void RenderScreen(const MachineBlock& m, std::span<std::uint32_t> out) {
  // A buffer that is too short is left untouched, with no report to the caller.
  if (out.size() < kPixels) return;
  if (m.ega.graphics_mode) {
    RenderVisiblePage(m.ega, out);
    return;
  }
  std::uint32_t rgb[16];
  for (int i = 0; i < 16; ++i) rgb[i] = EgaColourToRgb(kDefaultPalette[static_cast<std::size_t>(i)]);
  const auto indexes = TextIndexes(m);
  for (std::size_t i = 0; i < kPixels; ++i) out[i] = rgb[indexes[i] & 15];
}

void DrawCursor(const MachineBlock& m, std::span<std::uint32_t> out) {
  if (out.size() < kPixels || !mouse::CursorShown(m.mouse)) return;
  // The hot spot is the arrow's tip at the pointer position.
  for (int row = 0; row < 16; ++row) {
    const int y = m.mouse.y + row;
    if (y < 0 || y >= kScreenHeight) continue;
    for (int col = 0; col < 16; ++col) {
      const int x = m.mouse.x + col;
      // Rows and columns beyond the edge are clipped one by one, so a pointer in the last column
      // still shows the arrow's leftmost column and never wraps into the next row.
      if (x < 0 || x >= kScreenWidth) continue;
      const std::uint16_t bit = static_cast<std::uint16_t>(0x8000 >> col);
      std::uint32_t& p = out[static_cast<std::size_t>(y) * kScreenWidth + static_cast<std::size_t>(x)];
      if (!(kArrowScreen[row] & bit)) p = 0;
      if (kArrowCursor[row] & bit) p ^= 0xFFFFFF;
    }
  }
}

bool Screenshot(const MachineBlock& m, const std::string& stem) {
  if (m.ega.graphics_mode) return WritePng(stem + ".png", m.ega) && WritePlaneDump(stem + ".planes", m.ega);
  // The text picture goes through a scratch adapter with the default palette.
  auto scratch = std::make_unique<EgaState>();
  ResetAdapter(*scratch);
  const auto indexes = TextIndexes(m);
  // Each index is split into four plane bits, leftmost pixel in the high bit: pixel 10 with colour
  // 5 sets 0x20 in byte 1 of planes 0 and 2.
  for (std::size_t i = 0; i < kPixels; ++i)
    for (int p = 0; p < 4; ++p)
      if (indexes[i] & (1 << p)) scratch->planes[p][i / 8] |= static_cast<std::uint8_t>(0x80 >> (i % 8));
  return WritePng(stem + ".png", *scratch) && WritePlaneDump(stem + ".planes", *scratch);
}

bool ScreenWatch::Changed(const MachineBlock& m) {
  std::vector<std::uint8_t> now;
  now.reserve(4 * kPageBytes + sizeof(TextScreen) + 64);
  const auto add = [&](const void* p, std::size_t n) {
    const auto* b = static_cast<const std::uint8_t*>(p);
    now.insert(now.end(), b, b + n);
  };
  add(&m.ega.graphics_mode, sizeof m.ega.graphics_mode);
  if (m.ega.graphics_mode) {
    const std::uint32_t start = static_cast<std::uint32_t>(m.ega.crtc[kCrtcStartHigh] << 8 | m.ega.crtc[kCrtcStartLow]);
    add(&start, sizeof start);
    add(m.ega.palette, sizeof m.ega.palette);
    for (int p = 0; p < 4; ++p) {
      // The clamp keeps the page-sized copy inside the plane. The unclamped start is already in
      // the snapshot, so a move beyond the limit still counts as a change.
      const std::uint32_t first = std::min<std::uint32_t>(start, kPlaneSize - kPageBytes);
      add(m.ega.planes[p] + first, kPageBytes);
    }
  } else {
    add(&m.text, sizeof m.text);
  }
  const bool shown = mouse::CursorShown(m.mouse);
  add(&shown, sizeof shown);
  // The position is recorded just while the cursor shows; moving a hidden pointer causes no
  // redraw.
  if (shown) {
    add(&m.mouse.x, sizeof m.mouse.x);
    add(&m.mouse.y, sizeof m.mouse.y);
  }
  // The first call returns true, because last_ is still empty while the new snapshot holds at
  // least the mode and cursor flags.
  if (now == last_) return false;
  last_.swap(now);
  return true;
}

}  // namespace pc::display
