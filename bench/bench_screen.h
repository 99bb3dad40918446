// The screen a benchmark draws on: an adapter of its own with the graphics
// library open in the 640x350 mode.
#pragma once

#include "pc/ega.h"
#include "pc/graph.h"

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
