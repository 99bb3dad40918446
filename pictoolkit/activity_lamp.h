// The small activity lamp that blinks while a program waits or works: a
// 3-D bar whose fill steps through a cycle of colours on every call.
#pragma once

#include <span>

#include "pictoolkit/toolkit_state.h"

namespace pictoolkit {

// The fills of the lamp's cycle, each step one call with colour 0; after
// the last the cycle takes one more step that keeps the fill colour last
// set, and starts again.
inline constexpr int kLampCycle[] = {6, 3, 7, 15, 14};

// A 3-D bar (x + 8, y + 12)-(x + 28, y + 16). A colour other than 0 draws
// it in that colour, outline included; colour 0 draws the next step of the
// cycle with an outline in colour 8. The graphics cursor stays where it was.
void DrawActivityLamp(ToolkitState& kit, int x, int y, int colour,
                      std::span<const int> cycle = kLampCycle);

}  // namespace pictoolkit
