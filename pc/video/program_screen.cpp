// The running program's adapter and graphics library.
#include "pc/video/program_screen.h"

#include "pc/dos/console.h"
#include "pc/machine/machine.h"

#include <memory>

namespace pc {
namespace {

struct ProgramScreen {
  std::uint64_t machine_serial = 0;
  std::unique_ptr<Ega> ega;
  std::unique_ptr<Graph> graph;
};

// Rebuilt when the process's machine is replaced (test fixtures do that).
ProgramScreen& Screen() {
  static ProgramScreen screen;
  Machine& m = ThisMachine();
  if (!screen.graph || screen.machine_serial != m.serial()) {
    screen.machine_serial = m.serial();
    screen.ega = std::make_unique<Ega>(m.block().ega);
    screen.graph = std::make_unique<Graph>(*screen.ega);
    screen.graph->SetCloseAction([] { TextScreenClear(ThisMachine().text()); });
  }
  return screen;
}

}  // namespace

Ega& ThisEga() { return *Screen().ega; }
Graph& ThisGraph() { return *Screen().graph; }

}  // namespace pc
