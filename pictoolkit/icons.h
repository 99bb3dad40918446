// Button icons kept in kit buffers: drawn in their normal look, flashed in
// their pressed look. A kit error opens the program's error window.
#pragma once

#include "pictoolkit/toolkit_state.h"

namespace pictoolkit {

// Icons below 15 are key buttons, framed by a black rectangle (66 x 29 in
// the picture editor's edition); the small ones but the scroll thumb by a
// smaller one (21 x 13). The edition says where the frame lies and whether
// it is drawn before the icon or over it.
void DrawIcon(ToolkitState& kit, int x, int y, int n);
// The pressed look for 150 ms, then the normal look.
void FlashIcon(ToolkitState& kit, int x, int y, int n);

// Puts the buffer at (x, y) of the visible page; a kit error goes to the
// error window. An icon number outside the tables is a bad buffer.
int PutIcon(ToolkitState& kit, int x, int y, int n, bool pressed);

// The buffers of both tables: 70 x 30 for the 15 buttons, 30 x 20 for the
// 15 small icons. Each kit error goes to the error window; the rest are made.
void CreateIconBuffers(ToolkitState& kit);
// Grabs the buttons from the picture of buttons shown at (0, 0) of page 1:
// button j in column j / 8 of 80 pixels, 30 rows a button, its pressed look
// 160 pixels to the right.
void GrabButtonIcons(ToolkitState& kit);
// Grabs the small icons 15..29 from the picture of them shown at (0, 0) of
// page 1: 21 pixels apart, the pressed look 16 rows below.
void GrabSmallIcons(ToolkitState& kit);
// Frees every icon buffer.
void FreeIconBuffers(ToolkitState& kit);

}  // namespace pictoolkit
