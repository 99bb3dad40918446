// The screen of the running program: the graphics library over the adapter
// of this process's machine. Closing graphics returns to the text screen
// cleared, as the mode set of a real adapter does.
#pragma once

#include "pc/video/ega.h"
#include "pc/video/graph.h"

namespace pc {

Ega& ThisEga();
Graph& ThisGraph();

}  // namespace pc
