// Picture transitions: the picture drawn on the hidden page (page 1) is
// revealed on the visible page (page 0) strip by strip through a kit buffer,
// or the visible area is closed to black strip by strip.
#pragma once

#include <functional>

#include "imaging/picture_kit.h"
#include "pc/video/ega.h"
#include "pc/video/graph.h"

namespace viewer {

// The put mode that makes the strip effects paint black instead of copying.
inline constexpr int CLOSE_TO_BLACK = 100;

// Effects of PlayTransition.
enum TransitionType : int {
  kColumnsInwards = 2,     // columns of 10 from both edges inwards
  kFromTheMiddle = 11,     // strips of 5 from the middle outwards
  kToTheMiddle = 22,       // strips of 5 from top and bottom to the middle
  kThreeBandsClosing = 31  // three bands, each filled from both of its ends
};

struct TransitionTarget {
  pc::Ega& ega;
  pc::Graph& graph;
  std::function<void(int ms)> delay;
};

// `PlayTransition`(type, x, y, mode) over the extent w x h: the hidden
// page's area from its top left corner goes to (x, y) of the visible page.
// Types without an effect do nothing. 0, or the kit's error code of the
// buffer or of a copy that failed (the effect stops there).
int PlayTransition(TransitionTarget& target, int type, int x, int y, int mode, int w, int h);

}  // namespace viewer
