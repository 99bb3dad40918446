// The viewer program's own data: its state, settings record, work files,
// loaded results, pane texts and icon buffers, with what its start has
// made so far, so that its exit undoes only that.
#pragma once

#include <array>
#include <cstdlib>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "imaging/virtual_buffer.h"
#include "pc/machine/clock.h"
#include "pc/video/ega.h"
#include "pc/video/graph.h"
#include "pictoolkit/text_window.h"
#include "pictoolkit/toolkit_state.h"
#include "viewer/pane_text.h"
#include "viewer/solution_records.h"
#include "viewer/viewer_config.h"
#include "viewer/viewer_state.h"
#include "viewer/work_files.h"

namespace viewer {

inline constexpr int kPaneCount = 4;
inline constexpr int kIconCount = 30;
// The bytes of the buffers made at start: 50 + 50 solution records of 20
// bytes, 50 standard records of 12, and four panes of a 16-byte state and
// a 4096-byte text.
inline constexpr std::uint32_t kStartBufferBytes = 50 * 20 + 50 * 20 + 50 * 12 + kPaneCount * (16 + 4096);

// Exit codes of the normal run.
enum ExitCode : int {
  kExitOk = 0,
  kExitNoSettings = 1,    // taverlin.cfg can be neither opened nor made
  kExitNoMemory = 2,      // the start's buffers were refused
  kExitDamagedResults = 3,
  kExitNoPictures = 4,    // the viewer's own pictures in taverlin.lib cannot be shown
};

struct Viewer {
  Viewer(pc::Ega& adapter, pc::Graph& library) : ega(adapter), graph(library), kit(adapter, library) {}

  pc::Ega& ega;
  pc::Graph& graph;
  pictoolkit::ToolkitState kit;  // the picture screen toolkit the viewer draws with
  ViewerState state;
  ViewerConfig config;
  WorkFiles work;
  LoadedSolution results;
  std::array<PaneText, kPaneCount> panes;  // 0 left, 1 scratch, 2 lower right, 3 upper right
  std::vector<pictoolkit::PaneState> pane_states = std::vector<pictoolkit::PaneState>(kPaneCount);
  PaneText information;                    // message, help, menu and information windows
  // The icon buffers are the toolkit's: kit.icons.normal and kit.icons.pressed.

  // What the start has made, for the exit.
  bool show_mode = false;
  bool graphics_open = false;
  bool buffers_claimed = false;
  bool work_files_reached = false;  // the start came as far as the work files

  // The machine's timed delay, and the end of the process; tests replace them.
  std::function<void(int ms)> delay = [](int ms) { pc::clock::Delay(static_cast<unsigned>(ms)); };
  std::function<void(int code)> terminate = [](int code) { std::exit(code); };
};

// `ViewerExit`: frees what was made, closes the graphics, keeps the
// background colour in the settings, closes the files, deletes the work
// files once the start had reached them, and ends the program: with
// "Ok" and code 0, or with why and the code given.
[[noreturn]] void ViewerExit(Viewer& v, int code = kExitOk, std::string_view why = {});

}  // namespace viewer
