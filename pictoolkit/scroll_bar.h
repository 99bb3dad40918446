// The vertical scroll bar at the right edge of a window: its arrows, its
// track and the thumb that shows the current line of a list or text.
#pragma once

#include "pictoolkit/toolkit_state.h"

namespace pictoolkit {

// Where a press falls on the scroll bar of the window (x, y), w x H.
struct ScrollBarHit {
  enum Part { kNothing, kUpArrow, kDownArrow, kTrack } part = kNothing;
  int line = 0;  // on the track: the line it stands for, 1 .. line count
};

// The geometry alone, nothing drawn. Nothing is hit while the line count or
// the current line is not positive. A window too low for the thumb to
// move (H <= 150) still maps its track onto the lines, never past the last.
ScrollBarHit VerticalScrollBarPart(int mouse_x, int mouse_y, int x, int y, int w, int h, int current_line,
                                   int line_count);

// The row of the thumb's icon for the current line: inside the track for
// every line, the current line taken into 1 .. line count.
int VerticalThumbY(int y, int h, int current_line, int line_count);

// 73 (PgUp) for the up arrow, 81 (PgDn) for the down arrow, each flashed;
// line * 256 for the track, redrawn with the thumb at that line; else 0.
int HitVerticalScrollBar(ToolkitState& kit, int mouse_x, int mouse_y, int x, int y, int w, int h, int current_line,
                         int line_count);

// Redraws the track with the thumb at the current line when both numbers
// are positive. Returns 1.
int DrawVerticalScrollThumb(ToolkitState& kit, int x, int y, int w, int h, int current_line, int line_count);

}  // namespace pictoolkit
