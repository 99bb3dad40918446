// The editor loop's meeting points with the units built beside it: the
// drawing tools, the fat-bits editors, placing, the picture files and the
// tall picture. Each unit fills its entries in InstallEditorHooks; the loop
// calls an entry only when it is set, and a tool or command whose entry is
// empty is not offered (its button and key do nothing).
#pragma once

#include <functional>
#include <string>

namespace piceditor {

struct Editor;

// View moves of the keys (outside the fat-bits tools).
enum class ViewMove {
  kPageUp,      // PgUp: y - 117
  kStepUp,      // Up with Scroll Lock: y - step
  kTop,         // Ctrl-Home with Scroll Lock: y := 0
  kPageDown,    // PgDn: y + 117
  kStepDown,    // Down with Scroll Lock: y + step
  kBottom,      // Ctrl-End with Scroll Lock: y := 110
  kStepRight,   // Right with Scroll Lock
  kStepLeft,    // Left with Scroll Lock
  kHome,        // Home with Scroll Lock: (0, 0)
  kEnd,         // End with Scroll Lock: (141, 110)
};

using EditorStep = std::function<void(Editor&)>;

struct EditorHooks {
  // Steps of one loop pass, in the loop's order.
  EditorStep grid_paint;    // right-button painting in an open fat-bits grid
  EditorStep placing;       // placing preview, right-button placing and resize, dropping
  EditorStep place_after_key;  // a key while something is placed: Enter or start mode 7 drops it
  EditorStep typing_cell;   // the idle flash of the typing cell
  // The key just taken (state.key_*) in the typing modes, Backspace included
  // (while the cursor is right of x 40).
  EditorStep typing_key;
  // After the button bar: the ellipse, the tool clicks, the previews. The
  // buttons of the drawing tools (pen, ellipse, text, fill, span fill,
  // rectangle, lines) are offered when it is set.
  EditorStep tool_actions;

  // The buttons' own actions.
  EditorStep open_area_bits;    // area-bits tool chosen (after the undo snapshot)
  EditorStep open_stamp_editor;
  EditorStep print_dialog;

  // Keys of the stamp editor with its grid open.
  EditorStep stamp_number_entry;                        // Esc or F5
  std::function<void(Editor&, int dx, int dy)> shift_stamp;  // arrows with Scroll Lock
  std::function<void(Editor&, int delta)> step_stamp;        // PgUp -1, PgDn +1

  // The tall picture.
  std::function<void(Editor&, ViewMove)> move_view;

  // Files: F5 outside the fat-bits tools, and the catalogue's results.
  EditorStep capture_frame;
  std::function<void(Editor&, int code, const std::string& name)> load_picture;  // codes 770..778
  EditorStep save_picture;                                                     // command 2
  std::function<void(Editor&, const std::string& name)> stamp_typing;         // code 779
};

// Fills the hooks of every unit the program is built with.
void InstallEditorHooks(EditorHooks& hooks);

}  // namespace piceditor
