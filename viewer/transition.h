// Picture transitions: the picture drawn on the hidden page (page 1) is
// revealed on the visible page (page 0) strip by strip through a kit buffer,
// or the visible area is closed to black strip by strip.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "imaging/picture_kit.h"
#include "pc/video/ega.h"
#include "pc/video/graph.h"

namespace viewer {

// The put mode that makes the strip effects paint black instead of copying.
inline constexpr int CLOSE_TO_BLACK = 100;

// Effects of PlayTransition.
enum TransitionType : int {
  kWholePicture = 0,       // one copy of the pane's picture
  kHalvesFromTheMiddle = 1,  // the two halves of the screen, strips of 5 from the middle
  kColumnsInwards = 2,     // columns of 10 from both edges inwards
  kFiveBands = 3,          // five bands filled line by line at the same time
  kRisingTop = 4,          // the top of the picture growing downwards
  kFiveColumnGroups = 5,   // five groups of columns of 4, side by side
  kWanderingTile = 7,      // a tile shown at random places until a key is pressed
  kFromTheMiddle = 11,     // strips of 5 from the middle outwards
  kToTheMiddle = 22,       // strips of 5 from top and bottom to the middle
  kThreeBandsClosing = 31, // three bands, each filled from both of its ends
  kRisingBanner = 44,      // a banner growing downwards two rows a step
};

struct TransitionTarget {
  pc::Ega& ega;
  pc::Graph& graph;
  std::function<void(int ms)> delay;
  // The run-time library's random generator, for the wandering tile.
  std::uint32_t random_seed = 1;
};

// One step of an effect: the rectangle (x1, y1)-(x2, y2) of the hidden page,
// bounds included, put with its top left corner at (to_x, to_y) of the
// visible page (or, closing to black, that place filled black), then a wait.
struct TransitionStep {
  int x1, y1, x2, y2;
  int to_x, to_y;
  int wait_ms = 0;
  bool operator==(const TransitionStep&) const = default;
};

// The buffer an effect copies through (0 x 0: an effect without one).
struct TransitionBuffer {
  int width = 0, height = 0;
};
TransitionBuffer TransitionBufferOf(int type);

// The steps of the strip effects (every type but the wandering tile, whose
// places are random) in the order they are played; empty for a type
// without an effect.
std::vector<TransitionStep> TransitionSteps(int type, int x, int y, int mode, int w, int h);

// `PlayTransition`(type, x, y, mode) over the extent w x h: the hidden
// page's area from its top left corner goes to (x, y) of the visible page.
// For the wandering tile x and y are the tile's size. Types without an
// effect do nothing. 0, or the kit's error code of the buffer or of a copy
// that failed (the effect stops there).
int PlayTransition(TransitionTarget& target, int type, int x, int y, int mode, int w, int h);

}  // namespace viewer
