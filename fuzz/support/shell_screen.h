// A task shell drawing on an adapter of its own, its texts and windows laid
// out from the shipped t2.txt, for the targets that draw what files say.
#pragma once

#include <filesystem>
#include <memory>

#include "fuzz/support/fuzz_support.h"
#include "pc/video/ega.h"
#include "pc/video/graph.h"
#include "shell/message_texts.h"
#include "shell/shell_state.h"
#include "toolkit/save_under.h"
#include "toolkit/windows.h"

namespace fuzz {

inline std::string ShippedFile(const std::string& name) { return ReadHostFile(InstalledSystem() / name); }

struct ShellScreen {
  std::unique_ptr<pc::EgaState> state = std::make_unique<pc::EgaState>();
  std::unique_ptr<pc::Ega> ega;
  std::unique_ptr<pc::Graph> graph;
  std::unique_ptr<shell::Shell> shell;

  // Lays the shell out with the message file texts (the shipped one by default).
  explicit ShellScreen(const std::string& texts = ShippedFile("t2.txt")) {
    pc::ResetAdapter(*state);
    ega = std::make_unique<pc::Ega>(*state);
    graph = std::make_unique<pc::Graph>(*ega);
    graph->Init(pc::graph::kDriverVga, pc::graph::kModeHigh);
    shell = std::make_unique<shell::Shell>(*ega, *graph);
    ClearDrive();
    PutFile("t2.txt", texts);
    shell::LoadMessageTexts(*shell);
    toolkit::ClearWindowStack(shell->tk);
  }
  // Closes every open window, giving back the screen and the memory under it,
  // so that one input leaves nothing for the next.
  void CloseWindows() {
    toolkit::Toolkit& tk = shell->tk;
    while (tk.windows.stack.depth > 0) {
      const std::uint8_t w = toolkit::CurrentWindow(tk);
      toolkit::PopWindow(tk);
      toolkit::RestoreUnderWindow(tk, w);
    }
  }
  // Whether the drawing since guard left the window's outer corners.
  bool LeftWindow(const ScreenGuard& guard, std::uint8_t window) {
    const toolkit::WindowRecord& r = toolkit::Window(shell->tk, window);
    return guard.ChangedOutside(*state, r.x1, r.y1, r.x2, r.y2);
  }
};

}  // namespace fuzz
