// The AreaBuffer's uses: the undo snapshot of the drawing area, and the
// carrier of rectangles between the pages.
#pragma once

#include "piceditor/editor.h"

namespace piceditor {

// Grabs (x1, y1)-(x2, y2) of the page into the AreaBuffer, or puts it at
// (x, y) of page 0 with the put operation; a kit error is shown and the
// status line cleared. The kit's code.
int GrabToAreaBuffer(Editor& e, int x1, int y1, int x2, int y2, int page);
int PutAreaBuffer(Editor& e, int x, int y, int operation);

// The undo snapshot of the drawing area (31, 31)-(529, 269), and putting it back.
void SnapshotDrawingArea(Editor& e);
void RestoreDrawingArea(Editor& e);

}  // namespace piceditor
