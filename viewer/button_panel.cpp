// The panel's rows.
#include "viewer/button_panel.h"

namespace viewer {

bool OnPanel(int x, int y) { return x > 565 && x < 630 && y > 20 && y < 320; }

std::optional<PanelButton> PanelButtonAt(int x, int y) {
  if (!OnPanel(x, y)) return std::nullopt;
  // Both bounds are exclusive, so y 49 to 51, between the first two buttons, hits nothing.
  for (const PanelButton& b : kPanelButtons)
    if (y > b.top && y < b.bottom) return b;
  return std::nullopt;
}

}  // namespace viewer
