// A small program of the suite for the scripted sessions of the text
// window: in the kit's graphics mode, with icons of plain colours and the
// message files of its drive, it shows the editor's edition of the text
// window until Esc, writes what the window returned to RESULT.TXT and ends.
//   textwin NUMBER KIND    (the message and the kind of the window)
#include <cstdlib>
#include <string>

#include "imaging/picture_kit.h"
#include "imaging/virtual_buffer.h"
#include "pc/dos/dos.h"
#include "pc/host/power_on.h"
#include "pc/input/mouse.h"
#include "pc/machine/machine.h"
#include "pc/video/graph.h"
#include "pictoolkit/save_under.h"
#include "pictoolkit/text_window.h"

int main(int argc, char** argv) {
  pc::Machine& machine = pc::display::PowerOn(argc, argv);
  if (argc < 3) return 2;
  pc::Ega ega = machine.ega();
  pc::Graph graph(ega);
  if (imaging::SelectDisplay(ega, imaging::kDisplayEga) != imaging::kKitOk ||
      imaging::EnterGraphicsMode(graph) != imaging::kKitOk)
    return 1;
  pictoolkit::ToolkitState kit(ega, graph);
  kit.message_file = "zelvora.err";
  kit.mouse_present = pc::mouse::Reset();
  // Icons: the normal look of n in colour 1 + n % 14, the pressed look white.
  for (int n = 0; n < pictoolkit::kIconCount; ++n) {
    const int w = n < 15 ? 65 : 20, h = n < 15 ? 28 : 12;
    for (const bool pressed : {false, true}) {
      auto& b = (pressed ? kit.icons.pressed : kit.icons.normal)[static_cast<std::size_t>(n)];
      graph.SetActivePage(1);
      graph.SetFillStyle(pc::graph::kSolidFill, pressed ? 15 : 1 + n % 14);
      graph.Bar(0, 0, w - 1, h - 1);
      graph.SetActivePage(0);
      if (imaging::CreateBuffer(w, h, b) != imaging::kKitOk || imaging::FillBuffer(ega, b, 1, 0, 0, w - 1, h - 1))
        return 1;
    }
  }
  const pictoolkit::TextWindowEdition edition = pictoolkit::EditorTextWindowEdition(kit);
  pictoolkit::WindowText block;
  const int result = pictoolkit::ShowTextWindow(kit, edition, 100, 80, 445, 175, std::atoi(argv[1]),
                                                std::atoi(argv[2]), pictoolkit::kFullWindow, block);
  pictoolkit::DeleteStoreFiles(kit);
  const std::string text = std::to_string(result) + "\r\n";
  pc::dos::WriteFileReplacing("RESULT.TXT", std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
  return 0;
}
