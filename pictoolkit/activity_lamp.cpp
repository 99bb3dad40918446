/*
 * Draws a small bar in a given colour or in the next colour of a cycle. The place in the cycle is
 * kept in the toolkit state, so callers that share a kit step one common sequence wherever they
 * draw.
 */
#include "pictoolkit/activity_lamp.h"

#include "pictoolkit/hidden_pointer.h"

namespace pictoolkit {

void DrawActivityLamp(ToolkitState& kit, int x, int y, int colour) {
  const HiddenPointer hidden(kit);
  pc::Graph& g = kit.graph;
  const std::span<const int> cycle = kit.edition.lamp_cycle;
  const int cursor_x = g.X();
  const int cursor_y = g.Y();
  if (colour != 0) {
    g.SetColour(colour);
    g.SetFillStyle(pc::graph::kSolidFill, colour);
  } else {
    g.SetColour(8);
    kit.lamp_counter += 1;
    // The counter runs from 0 to the cycle's size, so a cycle of three colours takes four calls:
    // 1, 2 and 3 set a colour, then 0 sets none.
    if (kit.lamp_counter > static_cast<int>(cycle.size())) {
      kit.lamp_counter = 0;  // this step keeps the fill last set
    } else {
      g.SetFillStyle(pc::graph::kSolidFill, cycle[static_cast<std::size_t>(kit.lamp_counter - 1)]);
    }
  }
  g.Bar3D(x + 8, y + 12, x + 28, y + 16, 0, false);
  if (kit.edition.lamp_keeps_cursor) g.MoveTo(cursor_x, cursor_y);
}

}  // namespace pictoolkit
