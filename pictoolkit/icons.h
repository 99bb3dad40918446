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

}  // namespace pictoolkit
