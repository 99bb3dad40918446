// The windows and boxes the solution views and the commands draw, as the
// viewer's screen edition provides them: a pane of text, a box with its
// title bar, a help page, the F10 menu, the quit question, an information
// window, the System menu, the concept editor, the printout and the
// archive save.
#pragma once

#include <functional>
#include <string>

namespace viewer {

// A text window on the solution screen: its place, the pane buffer it shows
// (passed as the message number) and its kind.
struct PanePlace {
  int x, y, w, h, pane, kind;
};

inline constexpr int kTextPaneKind = 1;
inline constexpr int kPicturePaneKind = 8;
// The right edge of the solution screen's boxes; the key column's labels
// start just right of it, so that no pane may reach further.
inline constexpr int kRightBoxEdge = 530;

struct ViewWindows {
  // A box with its title bar (title and subtitle).
  std::function<void(int x, int y, int w, int h, const std::string& title, const std::string& subtitle)> box;
  // A title bar alone at (x, y), w wide.
  std::function<void(int x, int y, int w, const std::string& title, const std::string& subtitle)> title_bar;
  // The box (270, 19)-(530, 309) filled with the background: a view without a solution.
  std::function<void()> blank_right_pane;
  // A pane shown with its prepared text (text window mode 1); a picture pane
  // reveals the picture of the hidden page.
  std::function<void(const PanePlace& pane)> show_pane;
  // A pane re-entered: it keeps its state and takes the keyboard until left.
  std::function<void(const PanePlace& pane)> reenter_pane;
  // The element's name written over the picture at (x, y).
  std::function<void(int x, int y, const std::string& name)> write_over_picture;
  // A help page of taverlin.hlp at (x, y), w x h.
  std::function<void(int x, int y, int w, int h, int message)> help;
  // The F10 menu: the item chosen, 1..7, or 0 after Esc.
  std::function<int()> menu;
  // Says that the view chosen has nothing to show.
  std::function<void(int view)> nothing_to_show;
  // The work area (0, 17)-(530, 333) cleared to the background.
  std::function<void()> clear_work_area;
  // The quit question: true for Yes.
  std::function<bool()> quit_question;
  // The information window showing the information buffer (message argument, line count).
  std::function<void(int number, int lines)> information;
  // The System menu: YES_CODE with the archive's name when one was chosen.
  std::function<int(std::string& archive)> system_menu;
  // Opens the archive chosen; false when its work files cannot be opened.
  std::function<bool(const std::string& archive)> open_archive;
  std::function<void()> concept_editor;
  // The printout over the view current before the menu.
  std::function<void(int view)> printout;
  std::function<void()> save_to_archive;
  // The steady lamp of the focused pane.
  std::function<void()> mark_focused_pane;
  // The title-bar button hit at a pane's title bar at (x, y) by the click.
  std::function<bool(int x, int y)> help_button_hit;
  // The palette colour 3 set to the background value.
  std::function<void(int value)> set_background;
  // The panel's font loaded again after a window.
  std::function<void()> reload_panel_font;
  std::function<void()> clear_status_line;
};

}  // namespace viewer
