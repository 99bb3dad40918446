// The effects of the view modes.
#include "viewer/view_modes.h"

#include <array>

#include "imaging/picture_kit.h"
#include "viewer/transition.h"

namespace viewer {
namespace {

// The mixed mode's effects by counter; the blind, jalousie, center and side
// views are its first four.
const std::array<std::vector<PaneEffect>, kMixedEffects> kMixed = {{
    {{kFiveBands, 5, 51}},
    {{kFromTheMiddle, 5, 47}, {kWholePicture, 5, 51}},
    {{kColumnsInwards, 5, 51}},
    {{kFiveBands, 5, 52}},
    {{kToTheMiddle, 5, 51}},
}};

}  // namespace

std::vector<PaneEffect> PaneEffects(int mode, int mixed_counter) {
  switch (mode) {
    // The remainder keeps the table index in range for a counter of 0 or more: counter 7 gives
    // entry 2.
    case VIEW_MIXED: return kMixed[static_cast<std::size_t>(mixed_counter % kMixedEffects)];
    case VIEW_BLIND:
    case VIEW_JALOUSIE:
    case VIEW_CENTER:
    // The four modes run from 3 to 6, so subtracting VIEW_BLIND gives entries 0 to 3. Reordering
    // the enum or the first rows of kMixed changes what these modes show.
    case VIEW_SIDE: return kMixed[static_cast<std::size_t>(mode - VIEW_BLIND)];
    default: return {{kWholePicture, 7, 51}};
  }
}

void RevealPanePicture(Viewer& v, int px, int py) {
  const int mode = v.config.ReadWord(kViewModeWord);
  TransitionTarget target{v.ega, v.graph, v.delay};
  for (const PaneEffect& e : PaneEffects(mode, v.state.mixed_counter)) {
    // Each effect carries its own offset: a pane at x = 10 with dx 5 is revealed from x = 15.
    if (PlayTransition(target, e.type, px + e.dx, py + e.dy, 0, v.state.pane_width, v.state.pane_height) != imaging::kKitOk)
      ViewerExit(v, kExitNoMemory, "the picture of the pane cannot be shown");
  }
  // Stepped only after the loop, which selects by the old value; 4 wraps to 0.
  v.state.mixed_counter = static_cast<std::int16_t>(v.state.mixed_counter >= kMixedEffects - 1 ? 0 : v.state.mixed_counter + 1);
}

}  // namespace viewer
