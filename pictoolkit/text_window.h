// The text window: the one routine through which the picture programs show
// messages, questions, help pages, choice lists and text panes. A framed
// window with a title bar, a white text area of 12-pixel lines, a vertical
// scroll bar, footer buttons, "$" links that lead to other messages with a
// history to go back, keyboard and mouse handling, and the screen under it
// saved and restored.
//
// Each program shows it in an edition of its own: the table of the points
// where the editions differ (titles, text sources, status-line hints, help
// pages, buttons, marks). The machinery below serves every edition.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "pc/input/mouse.h"
#include "pictoolkit/message_line.h"
#include "pictoolkit/toolkit_state.h"

namespace pictoolkit {

inline constexpr int kYesCode = 777;
inline constexpr int kMaxHistory = 100;
inline constexpr int kMaxWindowLines = 150;
inline constexpr int kMaxWindowLinks = kMaxWindowLines * kMaxLineSpans;

enum TextKind : int {
  kInformation = 0,
  kContextHelp = 1,
  kErrorMessage = 2,
  kQuestion = 3,
  kChoiceList = 4,
  kPatternRead = 5,
  kPatternEdit = 6,
  kEditableText = 7,
  kPicturePane = 8,
  kInformationByNumber = 9,
};

enum TextMode : int {
  kFrameOnly = 0,
  kPreparedText = 1,
  kFullWindow = 2,
  kTitleButtonWindow = 3,
  kReenterPane = 4,
};

// The text a window shows: its lines (without their ends) and the messages
// its links lead to, link j to link_targets[j - 1].
struct WindowText {
  std::vector<std::string> lines;
  std::vector<int> link_targets;
  // The '@' field values of a pattern text, value j drawn over field j.
  std::vector<std::string> field_values;
};

// The state of a text pane that lives across calls (modes 1 and 4).
struct PaneState {
  int line_count = 0, first = 0, last = 0, current_line = 0, current_link = 0, link_count = 0;
  int has_text = 0;
};

// What an edition's hooks learn of the window. A key the edition takes may
// move the current line and link (an editor's line and column) and ask
// for the text to be drawn again.
struct TextWindowContext {
  int x = 0, y = 0, w = 0, h = 0;  // after mode 2 moved the origin
  int number = 0, kind = 0, mode = 0;
  int current_link = 0;
  int current_line = 0, first = 0;  // 1-based
  bool redraw = false;
};

// A nested help window.
struct HelpPlace {
  int number = 0, x = 0, y = 0, w = 445, h = 185;
};

// Draws one line and reports its spans: `DrawMessageLine` or an edition's own.
using LineRenderer = std::function<int(ToolkitState& kit, int x, int y, int visible_length, int cell_width,
                                       std::string_view text, bool draw, std::array<MarkedSpan, kMaxLineSpans>& spans)>;

struct TextWindowEdition {
  // Save-under of the status line before the window; without it the status
  // line is cleared at the end.
  bool save_status_line = true;
  // How much lower than h the window box is drawn.
  int box_height_less = 0;
  // The title-bar subtitle for a mode ("w": the four title-bar buttons).
  std::function<std::string(int mode)> subtitle;
  // The title of a kind (by message number, or a literal).
  std::function<std::string(int kind)> title;
  // Reads the text of a kind into the block; false when its file is missing.
  // Preloaded kinds leave the block as the caller filled it.
  std::function<bool(int kind, int number, WindowText& text)> read_text;
  // The footer buttons' row below y + h, and whether they are drawn only in mode 2.
  int footer_rise = 18;
  bool footer_only_in_full_window = false;
  // The status-line hint while the window is open, and after a nested help window.
  std::function<void(int kind)> show_open_hint;
  std::function<void()> show_help_closed_hint;
  // The position line of a pattern text: the current, first and last link in view.
  std::function<void(int current, int first, int last)> show_link_position;
  // F1: whether it opens help here, and where.
  std::function<bool(int kind, int mode)> f1_allowed;
  std::function<HelpPlace(const TextWindowContext& window)> help_place;
  // The title-bar Enter button becomes F1: when links are in view (false)
  // or whenever the kind is not 1 (true).
  bool title_enter_always_f1 = false;
  // The history button of a mode-3 window acts as Esc.
  bool history_button_is_esc = false;
  // A click on the track makes the clicked line current (else the first visible).
  bool track_click_sets_clicked_line = false;
  std::function<bool(int kind)> current_line_mark;
  std::function<bool(int kind)> link_bar;
  // The two labels of the information box.
  std::function<std::array<std::string, 2>()> info_labels;
  // Fonts and cells of the text area: mode 1, and the rest.
  std::string pane_font = "ctrips.fon";
  int pane_cell = 6;
  std::string text_font = "cegaga.fon";
  int text_cell = 7;
  std::string editable_font = "cegaga.fon";  // kind 7
  int editable_cell = 7;
  // The background of a pattern field while it is edited.
  int field_background = 13;
  LineRenderer draw_line;
  // The mouse pointer hidden while drawing.
  bool hide_pointer = false;
  // Kind 8 in modes 1 and 4: the right edge of the pane box, x + w + 16
  // when 0 (a program whose screen has something right of the pane limits it).
  int picture_pane_right = 0;
  // Kind 8: draws the picture pane.
  std::function<void(const TextWindowContext& window)> draw_picture_pane;
  // A key the edition takes itself before the window's own table
  // (palette keys, the concept editor); true when it was taken.
  std::function<bool(TextWindowContext& window, std::uint16_t key, WindowText& text)> own_key;
  // An editor's cursor in XOR at the current line and link: drawn before
  // each key and drawn again (taken away) after it.
  std::function<void(const TextWindowContext& window)> toggle_cursor;
  // Edits a line of the text in place with the line editor; true when the
  // edit was accepted.
  std::function<bool(ToolkitState& kit, std::string& line, const std::string& font, int x, int y, int n, int cell,
                     int text_colour, int background)>
      edit_line;
  // The mouse of a re-entered pane (mode 4) as the caller read it with its
  // event, so that the pane does not look at the mouse a second time (which
  // a waiting program's poll would take for idleness); without it the
  // mouse is read.
  std::function<pc::mouse::Status()> pane_mouse;
  // The panes of modes 1 and 4, by the number argument.
  std::vector<PaneState>* panes = nullptr;
  // Rebuilds the program's line table after the text changed.
  std::function<void(const WindowText& text)> index_lines;
  std::function<void()> bell;
};

// The picture editor's edition, and the message file it reads a kind's
// text from (nullptr for a text the caller puts into the block).
TextWindowEdition EditorTextWindowEdition(ToolkitState& kit);
const char* EditorTextSource(int kind);

// A message of a message file (or the message an error code names) as the
// window's lines and link targets; false when the file cannot be opened.
bool ReadWindowText(ToolkitState& kit, const char* file, int number, WindowText& text);

// Shows the window; the result is 777 for a question answered yes, the
// chosen item of a choice list (0 after Esc), in mode 4 the first visible
// line, else 0. Mode 4 handles the one event the caller read, pane_key
// (scan code high, character low).
int ShowTextWindow(ToolkitState& kit, const TextWindowEdition& edition, int x, int y, int w, int h, int number,
                   int kind, int mode, WindowText& block, std::uint16_t pane_key = 0);

}  // namespace pictoolkit
