// F6, the description of the solution shown: the first F6 on a solution
// without a description puts the solution's text under its concept in the
// left pane; any later F6 edits the left pane's text in the concept editor,
// whose edit is written as the solution's description page by the next F6
// or when the user moves to another solution.
#pragma once

#include <cstdint>
#include <functional>

#include "pictoolkit/text_window.h"
#include "viewer/viewer.h"

namespace viewer {

// The screen's part of F6: the concept editor over the rows, and the left
// pane shown again with its text.
struct ConceptEditorScreen {
  std::function<void(PaneText& rows, int count)> edit_rows;
  std::function<void(PaneText& left)> show_left_pane;
};

// The pane whose text a description starts from: the text pane in views 2
// and 3, the standard solution's second text in view 4.
int SolutionTextPane(const ViewerState& state);

// F6 in view 2 or 3 without the contradiction shown, or in view 4.
void EditDescription(Viewer& v, const ConceptEditorScreen& screen);

// Leaving the solution shown for another: an edit made with F6 is written.
void LeaveSolution(Viewer& v);

inline constexpr int kConceptEditorMessage = 38;

// The concept editor's keys inside its text window (kind 7): Left, Right,
// Home and End move the cursor over the 38 columns, Up and Down over the
// rows; Enter puts a blank row at the cursor's row and Ctrl-Y takes it
// away; Del and Backspace remove a character; any other character is put
// in at the cursor (the row's last drops off). False for a key the window
// handles itself (Esc, F1, the page keys, Ins and the function keys).
bool ConceptEditorKey(pictoolkit::RowCursor& cursor, std::uint16_t key, pictoolkit::WindowText& rows);

// The concept editor over the rows: the text window at (80, 30), 400 x 250,
// message 38, kind 7, with the title-bar buttons; the rows as edited.
void EditRowsInWindow(Viewer& v, PaneText& rows, int count);

}  // namespace viewer
