// The small activity lamp that blinks while a program waits or works: a
// 3-D bar whose fill steps through a cycle of colours on every call.
#pragma once

#include "pictoolkit/toolkit_state.h"

namespace pictoolkit {

// A 3-D bar (x + 8, y + 12)-(x + 28, y + 16). A colour other than 0 draws
// it in that colour, outline included; colour 0 draws the next step of the
// edition's cycle with an outline in colour 8. The graphics cursor stays
// where it was unless the edition says otherwise.
void DrawActivityLamp(ToolkitState& kit, int x, int y, int colour);

}  // namespace pictoolkit
