// F6, the description of the solution shown: the first F6 on a solution
// without a description puts the solution's text under its concept in the
// left pane; any later F6 edits the left pane's text in the concept editor,
// whose edit is written as the solution's description page by the next F6
// or when the user moves to another solution.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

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

// A key of the concept editor over its rows (38 characters each): the
// cursor at line (1-based) and column (0..37) moves, a character is typed
// in, a line is inserted (Enter) or deleted (Ctrl-Y). False for the keys
// the window itself takes (Esc, F1, the function keys, PgUp and PgDn).
bool ConceptEditorKey(std::vector<std::string>& rows, int& line, int& column, std::uint16_t key);

}  // namespace viewer
