// The screen a benchmark draws on: an adapter of its own with the graphics
// library open in the 640x350 mode.
#pragma once

#include "pc/video/ega.h"
#include "pc/video/graph.h"

#include <memory>

namespace bench {

struct Screen {
  Screen() : state(std::make_unique<pc::EgaState>()), ega(*state), graph(ega) {
    pc::ResetAdapter(*state);
    graph.Init(pc::graph::kDriverVga, pc::graph::kModeHigh);
  }
  std::unique_ptr<pc::EgaState> state;
  pc::Ega ega;
  pc::Graph graph;
};

}  // namespace bench
