// The drawing area (31, 31)-(529, 269) of page 0 and the area buffer
// behind undo: the snapshot taken and put back, the directories of the
// editor's files, and the click of a chosen button.
#pragma once

#include <string>

#include "piceditor/editor.h"

namespace piceditor {

// The kit's grab into, and copy-put of, the area buffer; a kit error is
// shown and the status line cleared. The kit's code.
int GrabToAreaBuffer(Editor& e, int x1, int y1, int x2, int y2, int page);
int PutAreaBuffer(Editor& e, int x, int y, int page);

// The undo snapshot of the drawing area, and undo.
void SnapshotDrawingArea(Editor& e);
void RestoreDrawingArea(Editor& e);

// 1000 Hz for 10 ms; 1.
int ClickSound();

// The picture directory (settings offset 100) and the stamp directory
// (offset 200); a field shorter than 2 characters means the current
// directory followed by "\PCX" or "\SIMPLERS".
std::string PictureDirectory(Editor& e);
std::string StampDirectory(Editor& e);

}  // namespace piceditor
