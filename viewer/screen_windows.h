// The windows of the solution views on the viewer's screen: the panes in
// the viewer's text window, the F10 menu, the help pages, the questions and
// information windows, the concept editor, and the boxes, lamps and colours
// of the solution screen.
#pragma once

#include <string>
#include <vector>

#include "pictoolkit/text_window.h"
#include "viewer/pane_text.h"
#include "viewer/view_windows.h"
#include "viewer/viewer.h"

namespace viewer {

// Where the F10 menu and the information windows stand.
inline constexpr int kViewMenuMessage = 33;
inline constexpr int kConceptEditorMessage = 38;

// Every slot filled for the screen of the viewer (the screen furniture's
// slots by the viewer's screen edition).
ViewWindows ScreenViewWindows(Viewer& v);

// An information window with the viewer's own lines (a short notice the
// message files hold no text for); it stays until Esc.
void ShowNotice(Viewer& v, const std::vector<std::string>& lines);

// A pane's text as the rows of a pane `columns` characters wide: each line
// wrapped (WrapLine), its own line breaks kept.
pictoolkit::WindowText PaneWindowText(const PaneText& block, std::size_t columns);

// The key a pane takes when it is re-entered: the command's key, none after a click.
std::uint16_t PaneKey(const ViewerState& s);

}  // namespace viewer
