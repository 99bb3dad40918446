/*
 * Turns a mouse press on a window's vertical scroll bar into a key code or a line number, and
 * paints the thumb. A press is first located by arithmetic alone; then an arrow is flashed, or the
 * track is redrawn with the thumb at the line found. No position is kept here between calls, so
 * the caller passes the current line each time and acts on the returned code.
 */
#include "pictoolkit/scroll_bar.h"

#include <algorithm>
#include <cmath>

#include "pc/input/key_table.h"
#include "pictoolkit/hidden_pointer.h"
#include "pictoolkit/icons.h"

namespace pictoolkit {

namespace {

// The rows the thumb can travel: the track less its arrows and the thumb.
int ThumbTravel(int h) { return h - 150; }

}  // namespace

ScrollBarHit VerticalScrollBarPart(int mouse_x, int mouse_y, int x, int y, int w, int h, int current_line,
                                   int line_count) {
  ScrollBarHit hit;
  if (line_count <= 0 || current_line <= 0) return hit;
  if (!(x + w - 27 < mouse_x && mouse_x < x + w - 5 && y + 45 < mouse_y && mouse_y < y + h - 20)) return hit;
  if (y + 47 < mouse_y && mouse_y < y + 62) {
    // The arrows are tested before the track, whose rows run down to y + h - 50 and so include
    // those of the down arrow.
    hit.part = ScrollBarHit::kUpArrow;
  } else if (y + h - 67 < mouse_y && mouse_y < y + h - 52) {
    hit.part = ScrollBarHit::kDownArrow;
  } else if (y + 65 < mouse_y && mouse_y < y + h - 50) {
    hit.part = ScrollBarHit::kTrack;
    // Rows of the track a line: at least one row, so that a low window
    // still reaches every line from the top of its track.
    const double rows_per_line = std::max(ThumbTravel(h), 1) / static_cast<double>(line_count);
    const double line = std::trunc((mouse_y - y - 65) / rows_per_line + 1.0);
    hit.line = static_cast<int>(std::clamp(line, 1.0, static_cast<double>(line_count)));
  }
  return hit;
}

int VerticalThumbY(int y, int h, int current_line, int line_count) {
  const int travel = std::max(ThumbTravel(h), 0);
  const int line = std::clamp(current_line, 1, std::max(line_count, 1));
  return static_cast<int>(std::trunc(y + 70 + (line - 1) * static_cast<double>(travel) / std::max(line_count, 1)));
}

int DrawVerticalScrollThumb(ToolkitState& kit, int x, int y, int w, int h, int current_line, int line_count) {
  if (current_line <= 0 || line_count <= 0) return 1;
  const HiddenPointer hidden(kit);
  pc::Graph& g = kit.graph;
  g.SetFillStyle(pc::graph::kSolidFill, 15);
  // Clearing the track wipes out the old thumb, so the new one has to be drawn last.
  g.Bar(x + w - 28, y + 65, x + w - 6, y + h - 68);
  g.SetColour(0);
  g.Bar3D(x + w - 21, y + 65, x + w - 15, y + h - 70, 0, false);
  DrawIcon(kit, x + w - 27, VerticalThumbY(y, h, current_line, line_count), kit.edition.thumb_icon);
  return 1;
}

int HitVerticalScrollBar(ToolkitState& kit, int mouse_x, int mouse_y, int x, int y, int w, int h, int current_line,
                         int line_count) {
  const ScrollBarHit hit = VerticalScrollBarPart(mouse_x, mouse_y, x, y, w, h, current_line, line_count);
  const HiddenPointer hidden(kit);
  switch (hit.part) {
    case ScrollBarHit::kUpArrow:
      FlashIcon(kit, x + w - 27, y + 50, kIconArrowUp);
      return pc::keys::kScanPgUp;
    case ScrollBarHit::kDownArrow:
      FlashIcon(kit, x + w - 27, y + h - 63, kIconArrowDown);
      return pc::keys::kScanPgDn;
    case ScrollBarHit::kTrack:
      DrawVerticalScrollThumb(kit, x, y, w, h, hit.line, line_count);
      // The low byte is zero and the smallest value is 256, so a line cannot be mistaken for the
      // codes 73 and 81.
      return hit.line * 256;
    case ScrollBarHit::kNothing:
      break;
  }
  return 0;
}

}  // namespace pictoolkit
