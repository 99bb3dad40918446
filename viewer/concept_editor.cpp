// The concept editor's command.
#include "viewer/concept_editor.h"

#include "viewer/descriptions.h"

namespace viewer {

int SolutionTextPane(const ViewerState& state) { return state.current_view == kStandardView ? 3 : 2; }

void EditDescription(Viewer& v, const ConceptEditorScreen& screen) {
  ViewerState& s = v.state;
  PaneText& left = v.panes[0];
  if (FindDescription(v.work.descriptions, s, v.results) == 0 && s.description_touched == 0) {
    const PaneText& text = v.panes[static_cast<std::size_t>(SolutionTextPane(s))];
    AppendBlockLines(left, text, static_cast<int>(text.lines.size()));
  } else {
    v.panes[1] = left;
    v.panes[1].IndexLines();
    const int rows = FormatEditorRows(v.panes[1], v.information);
    if (screen.edit_rows) screen.edit_rows(v.information, rows);
    left = v.information;
    left.IndexLines();
  }
  WriteDescription(v.work.descriptions, s, v.results, left);
  if (screen.show_left_pane) screen.show_left_pane(left);
  s.description_touched = 1;
}

void LeaveSolution(Viewer& v) {
  WriteDescription(v.work.descriptions, v.state, v.results, v.panes[0]);
  v.state.description_touched = 0;
}

}  // namespace viewer
