// The view modes of the picture pane: which transition reveals an
// illustration, chosen in the System menu and kept in the settings record.
#pragma once

#include <cstdint>
#include <vector>

#include "viewer/viewer.h"

namespace viewer {

enum ViewMode : std::int16_t {
  VIEW_COMMON = 1,
  VIEW_MIXED = 2,
  VIEW_BLIND = 3,
  VIEW_JALOUSIE = 4,
  VIEW_CENTER = 5,
  VIEW_SIDE = 6,
};

// The mixed mode cycles through this many effects.
inline constexpr std::int16_t kMixedEffects = 5;

// A transition of the pane, placed relative to the pane's position.
struct PaneEffect {
  int type, dx, dy;
  bool operator==(const PaneEffect&) const = default;
};

// The effects, played in order, that reveal a picture in the given mode
// (a value outside the modes counts as the common view); the mixed mode
// takes the one its counter names.
std::vector<PaneEffect> PaneEffects(int mode, int mixed_counter);

// Reveals the picture of the hidden page in the picture pane at (px, py),
// by the view mode the settings record holds now, over the pane's extent,
// and moves `MixedCounter` on whatever the mode. A kit error ends the
// program.
void RevealPanePicture(Viewer& v, int px, int py);

}  // namespace viewer
