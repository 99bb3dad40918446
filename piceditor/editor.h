// The picture editor program's own data: its state, its settings record,
// the picture toolkit it draws with, its kit buffers, the work name, and
// what its start has made so far, so that its exit undoes only that.
#pragma once

#include <array>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "imaging/virtual_buffer.h"
#include "pc/machine/clock.h"
#include "pc/video/ega.h"
#include "pc/video/graph.h"
#include "piceditor/editor_config.h"
#include "piceditor/editor_hooks.h"
#include "piceditor/editor_state.h"
#include "piceditor/tool_state.h"
#include "pictoolkit/text_window.h"
#include "pictoolkit/toolkit_state.h"

namespace piceditor {

// Library variants of the command line: where the button bar comes from and
// how the current-tool box is drawn.
inline constexpr int kVariantStandard = 0;
inline constexpr int kVariantMenu = 10;

// Exit codes.
enum ExitCode : int {
  kExitOk = 0,
  kExitNoSettings = 1,  // zelvora.cfg can be neither opened nor made
  kExitNoMemory = 2,    // the work buffers or the area buffers were refused
  kExitNoPictures = 3,  // a library picture of the editor cannot be shown
  kExitNoMouse = 4,     // no mouse, and the user chose not to go on
  kExitNoDisplay = 5,
  kExitFatal = 6,      // an error the editor cannot go on after
};

// What the loop keeps from one pass to the next beside the editor state.
struct LoopMemory {
  // The block size and placing state put aside by a button, for undo.
  Size16 aside_block;
  std::int16_t aside_place_mode = 0;
  Point16 pointer;                 // where the pointer was when a button went down
  Point16 shown_position{-1, -1};  // what the position field shows
  Size16 shown_block{-1, -1};      // what the block-size field shows
  // Without a mouse: where the cursor was when the button bar or the
  // palette last chose, so that resting there chooses once.
  Point16 rest{-1, -1};
  int buttons = 0;          // the mouse buttons of this pass
  bool enter = false;       // this pass took Enter
  bool scroll_lock = false;
};

struct Editor {
  Editor(pc::Ega& adapter, pc::Graph& library) : ega(adapter), graph(library), kit(adapter, library) {}
  // Frees what the start made and the exit did not (a test's editor).
  ~Editor();
  Editor(const Editor&) = delete;
  Editor& operator=(const Editor&) = delete;

  pc::Ega& ega;
  pc::Graph& graph;
  pictoolkit::ToolkitState kit;  // the picture screen toolkit the editor draws with
  pictoolkit::TextWindowEdition text_window;  // the editor's edition of the text window
  EditorState state;
  ToolsState tools{graph};  // the tools' stamp sets and grid
  EditorConfig config;
  EditorHooks hooks;  // the commands of the units beside the loop
  LoopMemory loop;

  int library_variant = kVariantStandard;
  // The name chosen in the catalogue or given on the command line; after a
  // load or save it holds the full path.
  std::string work_name;

  // The undo snapshot of the drawing area (and the carrier of page strips),
  // and the block that is placed: 510 x 250 each.
  imaging::KitBuffer area_buffer = imaging::kNullBuffer;
  imaging::KitBuffer block_buffer = imaging::kNullBuffer;
  // The text window's four pane records.
  std::vector<pictoolkit::PaneState> panes;

  // What the start has made, for the exit.
  bool graphics_open = false;
  bool work_buffers_claimed = false;  // the text window's records and blocks

  // Shows a text window and returns its answer; empty for the toolkit's
  // text window in the editor's edition. Tests put a recorder in its place.
  std::function<int(int x, int y, int w, int h, int number, int kind)> show_text_window;
  // The machine's timed delay, and the end of the process; tests replace them.
  std::function<void(int ms)> delay = [](int ms) { pc::clock::Delay(static_cast<unsigned>(ms)); };
  std::function<void(int code)> terminate = [](int code) { std::exit(code); };
};

// `EditorExit`: deletes the work files (page strips, save-under stores,
// back.ems), frees what was made, closes the graphics and the settings
// record, and ends the program with the code given: "Ok" and 0, or why.
[[noreturn]] void EditorExit(Editor& e, int code = kExitOk, std::string_view why = {});

}  // namespace piceditor
