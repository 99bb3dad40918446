// The graphics library: start and state, viewport, pages, palette, pixels,
// lines and bars.
#include "pc/video/graph.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace pc {
namespace graph {
namespace {

// Pattern rows of the predefined fill styles; bit 7 is the leftmost pixel
// of each 8-pixel cell, row 0 the top row of each 8-row cell.
constexpr std::uint8_t kFillPatterns[12][8] = {
    {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00},  // empty: background colour
    {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},  // solid
    {0xFF, 0xFF, 0x00, 0x00, 0xFF, 0xFF, 0x00, 0x00},  // horizontal lines
    {0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80},  // thin slashes
    {0x07, 0x0E, 0x1C, 0x38, 0x70, 0xE0, 0xC1, 0x83},  // thick slashes
    {0xE0, 0x70, 0x38, 0x1C, 0x0E, 0x07, 0x83, 0xC1},  // thick backslashes
    {0x80, 0x40, 0x20, 0x10, 0x08, 0x04, 0x02, 0x01},  // thin backslashes
    {0xFF, 0x88, 0x88, 0x88, 0xFF, 0x88, 0x88, 0x88},  // hatch
    {0x81, 0x42, 0x24, 0x18, 0x18, 0x24, 0x42, 0x81},  // cross hatch
    {0xCC, 0x33, 0xCC, 0x33, 0xCC, 0x33, 0xCC, 0x33},  // interleaved
    {0x80, 0x00, 0x08, 0x00, 0x80, 0x00, 0x08, 0x00},  // wide dots
    {0x88, 0x00, 0x22, 0x00, 0x88, 0x00, 0x22, 0x00},  // close dots
};

// Indexed by line style, solid to dashed; a user style brings its own pattern. ThinLine reads from
// bit 15 down, so CCCCh draws two pixels and skips two, and F8F8h draws five and skips three.
constexpr std::uint16_t kLinePatterns[4] = {0xFFFF, 0xCCCC, 0xFC78, 0xF8F8};

}  // namespace

std::string_view ErrorMessage(int code) {
  switch (code) {
    case kOk: return "No error";
    case kNoInitGraph: return "Graphics not initialized";
    case kNotDetected: return "Graphics hardware not detected";
    case kFileNotFound: return "Device driver file not found";
    case kInvalidDriver: return "Invalid device driver";
    case kNoLoadMem: return "Not enough memory to load driver";
    case kNoScanMem: return "Out of memory in scan fill";
    case kNoFloodMem: return "Out of memory in flood fill";
    case kFontNotFound: return "Font file not found";
    case kNoFontMem: return "Not enough memory to load font";
    case kInvalidMode: return "Invalid graphics mode for selected driver";
    case kError: return "Graphics error";
    case kIoError: return "Graphics I/O error";
    case kInvalidFont: return "Invalid font file";
    case kInvalidFontNum: return "Invalid font number";
    default: return "Graphics error";
  }
}

}  // namespace graph

Graph::Graph(Ega& ega) : ega_(ega) {}

int Graph::RegisterDriver() { return graph::kDriverEga; }

// All checks come before the first change, so a refused start leaves the adapter and the drawing
// state as they were and only sets the result.
void Graph::Init(int driver, int mode) {
  if (!ega_.state().present) {
    result_ = graph::kNotDetected;
    return;
  }
  // Detection replaces the caller's mode as well, so any mode value is accepted together with
  // kDetect.
  if (driver == graph::kDetect) {
    driver = graph::kDriverVga;
    mode = graph::kModeHigh;
  }
  if (driver != graph::kDriverEga && driver != graph::kDriverEga64 && driver != graph::kDriverVga) {
    result_ = graph::kInvalidDriver;
    return;
  }
  if (mode != graph::kModeHigh) {
    result_ = graph::kInvalidMode;
    return;
  }
  EgaState& s = ega_.state();
  // This clears the whole of each plane, so both pages start out black, not only the active one.
  std::memset(s.planes, 0, sizeof s.planes);
  ResetRegisters(s);
  std::copy(kDefaultPalette.begin(), kDefaultPalette.end(), s.palette);
  ega_.SetDisplayStart(0);
  s.graphics_mode = true;
  open_ = true;
  driver_ = driver;
  mode_ = mode;
  colour_ = 15;
  bk_colour_ = 0;
  // Fill, line, viewport and text settings return to their member defaults. The user fill pattern
  // is not among them and survives a new start.
  fill_ = {};
  line_ = {};
  write_mode_ = graph::kCopyMode;
  view_ = {};
  cp_ = {0, 0};
  text_ = {};
  active_page_ = 0;
  result_ = graph::kOk;
}

void Graph::Close() {
  open_ = false;
  ega_.state().graphics_mode = false;
  Done();
  // The action runs last, when IsOpen already gives false and the registers are back at their
  // defaults.
  if (close_action_) close_action_();
}

// Reading clears the code. The setters write it only on failure, so an error stays through later
// successful calls until it is read here, replaced by another error or reset by Init.
int Graph::Result() {
  const int r = result_;
  result_ = graph::kOk;
  return r;
}

void Graph::SetBkColour(int colour) {
  bk_colour_ = colour & 15;
  // The background is changed by recolouring palette entry 0, so pixels already drawn in colour 0
  // change at once. The colour goes through the default palette: background 6 stores the value 20,
  // not 6.
  ega_.SetPaletteEntry(0, kDefaultPalette[static_cast<std::size_t>(bk_colour_)]);
}

void Graph::SetFillStyle(int pattern, int colour) {
  // The range test also protects PatternRow, which indexes the table of twelve patterns with this
  // value. kUserFill is allowed and selects the pattern last given to SetFillPattern.
  if (pattern < graph::kEmptyFill || pattern > graph::kUserFill) {
    result_ = graph::kError;
    return;
  }
  fill_ = {pattern, colour & 15};
}

void Graph::SetFillPattern(const std::array<std::uint8_t, 8>& pattern, int colour) {
  user_pattern_ = pattern;
  fill_ = {graph::kUserFill, colour & 15};
}

void Graph::SetLineStyle(int style, std::uint16_t pattern, int thickness) {
  if (style < graph::kSolidLine || style > graph::kUserBitLine ||
      (thickness != graph::kNormalWidth && thickness != graph::kThickWidth)) {
    result_ = graph::kError;
    return;
  }
  line_.style = style;
  // The caller's pattern counts only for the user style; the other four styles index the table,
  // which the range test above keeps within bounds.
  line_.pattern = style == graph::kUserBitLine ? pattern : graph::kLinePatterns[style];
  line_.thickness = thickness;
}

void Graph::SetViewPort(int x1, int y1, int x2, int y2, bool clip) {
  // The corners are absolute and inclusive, so x1 equal to x2 is a valid viewport one pixel wide.
  // Refusing corners off the screen lets ClearViewPort fill without clipping.
  if (x1 < 0 || y1 < 0 || x2 > MaxX() || y2 > MaxY() || x1 > x2 || y1 > y2) {
    result_ = graph::kError;
    return;
  }
  view_ = {x1, y1, x2, y2, clip};
  cp_ = {0, 0};
}

Graph::Clip Graph::ClipRect() const {
  // The result is in absolute coordinates. With clipping off the limit is still the screen, which
  // keeps Plot and FillSpan inside the page.
  if (!view_.clip) return {0, 0, MaxX(), MaxY()};
  return {view_.x1, view_.y1, view_.x2, view_.y2};
}

void Graph::ClearViewPort() {
  // The viewport is already absolute, so FillSpan is called directly. Pattern 0 and colour 0 clear
  // all planes whatever the current fill style.
  for (int y = view_.y1; y <= view_.y2; ++y) FillSpan(y, view_.x1, view_.x2, 0x00, 0);
  cp_ = {0, 0};
  Done();
}

void Graph::ClearDevice() {
  EgaState& s = ega_.state();
  // Only the 28000 visible bytes of the active page are cleared in each plane; the other page and
  // the viewport settings stay.
  for (int p = 0; p < 4; ++p) std::memset(s.planes[p] + PageBase(), 0, kPageBytes);
  cp_ = {0, 0};
  Done();
}

void Graph::SetActivePage(int page) {
  if (page != 0 && page != 1) {
    result_ = graph::kError;
    return;
  }
  // This redirects drawing only. What is shown follows the display start, which SetVisualPage
  // sets, so one page can be drawn while the other is visible.
  active_page_ = page;
}

void Graph::SetVisualPage(int page) {
  if (page != 0 && page != 1) {
    result_ = graph::kError;
    return;
  }
  ega_.SetDisplayStart(static_cast<std::uint16_t>(kPageOffset[page]));
}

void Graph::SetPalette(int index, int ega_value) {
  if (index < 0 || index > 15 || ega_value < 0 || ega_value > 63) {
    result_ = graph::kError;
    return;
  }
  ega_.SetPaletteEntry(index, static_cast<std::uint8_t>(ega_value));
}

void Graph::SetAllPalette(const std::array<int, 16>& values) {
  // A negative value keeps its entry. A value above 63 is refused by SetPalette, which records the
  // error, while the other entries are still set.
  for (int i = 0; i < 16; ++i)
    if (values[static_cast<std::size_t>(i)] >= 0) SetPalette(i, values[static_cast<std::size_t>(i)]);
}

graph::Palette Graph::GetPalette() const {
  graph::Palette p;
  for (int i = 0; i < 16; ++i) p[static_cast<std::size_t>(i)] = ega_.PaletteEntry(i);
  return p;
}

graph::Palette Graph::DefaultPalette() { return kDefaultPalette; }

// Takes absolute coordinates that the caller has already clipped. It changes the planes directly,
// so map mask, bit mask and latches have no effect on it.
void Graph::Plot(int x, int y, int colour, int op) {
  EgaState& s = ega_.state();
  const std::uint32_t offset = PageBase() + static_cast<std::uint32_t>(y) * kBytesPerRow + static_cast<std::uint32_t>(x >> 3);
  const std::uint8_t bit = static_cast<std::uint8_t>(0x80 >> (x & 7));
  for (int p = 0; p < 4; ++p) {
    std::uint8_t& b = s.planes[p][offset];
    const bool set = (colour >> p) & 1;
    switch (op) {
      case graph::kXorPut: if (set) b ^= bit; break;
      case graph::kOrPut: if (set) b |= bit; break;
      case graph::kAndPut: if (!set) b &= static_cast<std::uint8_t>(~bit); break;
      // A copy must also clear the planes whose colour bit is 0: colour 5 sets planes 0 and 2 and
      // clears 1 and 3.
      default: b = set ? (b | bit) : (b & static_cast<std::uint8_t>(~bit)); break;
    }
  }
}

int Graph::PixelAbs(int x, int y) const { return ega_.PixelAt(active_page_, x, y); }

void Graph::PlotClipped(int x, int y, int colour, int op) {
  const Clip c = ClipRect();
  // The point moves from viewport to absolute coordinates before the test, because the clip
  // rectangle is absolute.
  const int ax = x + view_.x1, ay = y + view_.y1;
  if (ax < c.x1 || ax > c.x2 || ay < c.y1 || ay > c.y2) return;
  Plot(ax, ay, colour, op);
}

std::uint8_t Graph::PatternRow(int y) const {
  if (fill_.pattern == graph::kUserFill) return user_pattern_[static_cast<std::size_t>(y & 7)];
  return graph::kFillPatterns[fill_.pattern][y & 7];
}

// Works on whole bytes and masks the two ends, with x1 not above x2. Pattern bits match bytes of
// the row, so the pattern is fixed to the screen and not to the left edge of the shape.
void Graph::FillSpan(int y, int x1, int x2, std::uint8_t pattern_row, int colour) {
  EgaState& s = ega_.state();
  const std::uint32_t row = PageBase() + static_cast<std::uint32_t>(y) * kBytesPerRow;
  const int first = x1 >> 3, last = x2 >> 3;
  for (int byte = first; byte <= last; ++byte) {
    std::uint8_t mask = 0xFF;
    // For x 3 to 12 the first mask is 1Fh and the last F8h. When both ends share a byte the two
    // masks combine: x 2 to 5 gives 3Fh and FCh, so 3Ch.
    if (byte == first) mask &= static_cast<std::uint8_t>(0xFF >> (x1 & 7));
    if (byte == last) mask &= static_cast<std::uint8_t>(0xFF << (7 - (x2 & 7)));
    const std::uint8_t ink = mask & pattern_row;
    for (int p = 0; p < 4; ++p) {
      std::uint8_t& b = s.planes[p][row + static_cast<std::uint32_t>(byte)];
      // All pixels under the mask are cleared first, so the gaps of the pattern become colour 0
      // instead of keeping the old picture.
      b = static_cast<std::uint8_t>((b & ~mask) | (((colour >> p) & 1) ? ink : 0));
    }
  }
}

void Graph::FillSpanClipped(int y, int x1, int x2) {
  const Clip c = ClipRect();
  int ay = y + view_.y1, ax1 = x1 + view_.x1, ax2 = x2 + view_.x1;
  if (ax1 > ax2) std::swap(ax1, ax2);
  if (ay < c.y1 || ay > c.y2) return;
  ax1 = std::max(ax1, c.x1);
  ax2 = std::min(ax2, c.x2);
  if (ax1 > ax2) return;
  // The pattern row is chosen by the absolute y, so neighbouring bars with the same style join
  // without a break in the pattern.
  FillSpan(ay, ax1, ax2, PatternRow(ay), fill_.colour);
}

void Graph::PutPixel(int x, int y, int colour) {
  PlotClipped(x, y, colour & 15, graph::kCopyPut);
  Done();
}

int Graph::GetPixel(int x, int y) const {
  const Clip c = ClipRect();
  const int ax = x + view_.x1, ay = y + view_.y1;
  // With clipping off, pixels outside the viewport can be read as long as they are on the screen;
  // anywhere else the result is 0.
  if (ax < 0 || ax > MaxX() || ay < 0 || ay > MaxY() || (view_.clip && (ax < c.x1 || ax > c.x2 || ay < c.y1 || ay > c.y2)))
    return 0;
  return PixelAbs(ax, ay);
}

// Steps along the line with an integer error term, where dy is kept negative. From (0,0) to (4,2)
// dx is 4, dy is -2 and err starts at 2; the pixels are (0,0), (1,1), (2,1), (3,2) and (4,2).
void Graph::ThinLine(int x1, int y1, int x2, int y2, int op, int& pattern_bit) {
  const int dx = std::abs(x2 - x1), dy = -std::abs(y2 - y1);
  const int sx = x1 < x2 ? 1 : -1, sy = y1 < y2 ? 1 : -1;
  int err = dx + dy;
  int x = x1, y = y1;
  for (;;) {
    if ((line_.pattern >> pattern_bit) & 1) PlotClipped(x, y, colour_, op);
    // Adding 15 modulo 16 moves one bit down, and bit 0 wraps to 15. The step is taken for clipped
    // and skipped pixels too, so clipping does not shift the pattern.
    pattern_bit = (pattern_bit + 15) & 15;
    if (x == x2 && y == y2) break;
    // Both tests need the error from before this step; testing err again after the first change
    // would alter the path.
    const int e2 = 2 * err;
    if (e2 >= dy) { err += dy; x += sx; }
    if (e2 <= dx) { err += dx; y += sy; }
  }
}

void Graph::StyledLine(int x1, int y1, int x2, int y2) {
  const int op = write_mode_ == graph::kXorMode ? graph::kXorPut : graph::kCopyPut;
  if (line_.thickness == graph::kThickWidth) {
    // The three copies are shifted across the main direction of the line: up and down for a flat
    // line, sideways for a steep one. Each restarts at bit 15, so their dashes lie side by side.
    const bool mostly_horizontal = std::abs(x2 - x1) >= std::abs(y2 - y1);
    for (int d = -1; d <= 1; ++d) {
      int bit = 15;
      if (mostly_horizontal) ThinLine(x1, y1 + d, x2, y2 + d, op, bit);
      else ThinLine(x1 + d, y1, x2 + d, y2, op, bit);
    }
    return;
  }
  int bit = 15;
  ThinLine(x1, y1, x2, y2, op, bit);
}

void Graph::Line(int x1, int y1, int x2, int y2) {
  StyledLine(x1, y1, x2, y2);
  Done();
}

void Graph::LineTo(int x, int y) {
  StyledLine(cp_.x, cp_.y, x, y);
  cp_ = {x, y};
  Done();
}

void Graph::LineRel(int dx, int dy) { LineTo(cp_.x + dx, cp_.y + dy); }

void Graph::Rectangle(int x1, int y1, int x2, int y2) {
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  // Four sides that share no pixel, so that an exclusive-or rectangle drawn
  // twice leaves no corner behind.
  StyledLine(x1, y1, x2, y1);
  // A rectangle of one row has no second horizontal side, and drawing it again would erase it in
  // exclusive-or mode.
  if (y2 > y1) StyledLine(x1, y2, x2, y2);
  if (y2 - y1 > 1) {
    StyledLine(x1, y1 + 1, x1, y2 - 1);
    if (x2 > x1) StyledLine(x2, y1 + 1, x2, y2 - 1);
  }
  Done();
}

void Graph::DrawPoly(std::span<const graph::Point> points) {
  // The figure is not closed: the last point must repeat the first for that. Fewer than two points
  // draw nothing, and each segment starts the line pattern anew.
  for (std::size_t i = 1; i < points.size(); ++i)
    StyledLine(points[i - 1].x, points[i - 1].y, points[i].x, points[i].y);
  Done();
}

void Graph::Bar(int x1, int y1, int x2, int y2) {
  if (y1 > y2) std::swap(y1, y2);
  // Rows are ordered here and the x ends in FillSpanClipped, so any two opposite corners will do.
  // Both edges are included, and the write mode plays no part.
  for (int y = y1; y <= y2; ++y) FillSpanClipped(y, x1, x2);
  Done();
}

void Graph::Bar3D(int x1, int y1, int x2, int y2, int depth, bool top) {
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  Bar(x1, y1, x2, y2);
  // The outline follows the fill because the bar covers the same edge pixels and would overwrite
  // it.
  Rectangle(x1, y1, x2, y2);
  // The depth runs right and up by equal amounts: with depth 10 the corner (x2, y1) goes to (x2 +
  // 10, y1 - 10). Without top only the three edges of the right side are drawn.
  if (depth != 0) {
    if (top) {
      StyledLine(x1, y1, x1 + depth, y1 - depth);
      StyledLine(x1 + depth, y1 - depth, x2 + depth, y1 - depth);
    }
    StyledLine(x2, y1, x2 + depth, y1 - depth);
    StyledLine(x2 + depth, y1 - depth, x2 + depth, y2 - depth);
    StyledLine(x2 + depth, y2 - depth, x2, y2);
  }
  Done();
}

// The primitives above write the planes without using the registers, so this only resets what
// other code left there. Palette and display start must survive it, since it runs after every
// drawing call.
void Graph::Done() { ResetRegisters(ega_.state()); }

}  // namespace pc
