// Hit tests of a window's buttons: the four title-bar buttons and the
// footer buttons Yes, No and Esc. A hit flashes the button's icon.
#pragma once

#include "pictoolkit/toolkit_state.h"

namespace pictoolkit {

// The scan code of the title-bar button under the pointer, or 0: Enter,
// Alt-F1, Home and End, or with arrows = 1 Left, Right, Up and Down; in an
// edition of buttons by type the last two are Home and End for arrows = 2,
// PgUp and PgDn for 1, else Up and Down. A tag of -1 moves the row 20
// pixels up and leaves only the first button.
int HitTitleBarButton(ToolkitState& kit, int mouse_x, int mouse_y, int x, int y, int w, int tag, int arrows);

// 'y' (121) and 'n' (110) for Yes and No when question = 1, 27 for Esc, or 0.
int HitFooterButton(ToolkitState& kit, int mouse_x, int mouse_y, int x, int y, int w, int h, int question);

}  // namespace pictoolkit
