// The concept editor's command.
#include "viewer/concept_editor.h"

#include <algorithm>

#include "pc/input/key_table.h"
#include "viewer/descriptions.h"

namespace viewer {
namespace {

namespace keys = pc::keys;

constexpr std::uint8_t kCharCtrlY = 25;
// Scan codes of the function keys and the cursor block, which type nothing.
constexpr std::uint8_t kFirstCommandScan = 59, kLastCommandScan = 113;

// Rows inserted or deleted through the editor's row routines.
void ChangeRows(std::vector<std::string>& rows, int line, bool insert) {
  // The rows pass through a text block and back, so that the row limit of InsertEditorLine holds
  // here too.
  PaneText block = MakePaneText(rows);
  const int count = static_cast<int>(rows.size());
  // An unchanged count means the change was refused, and the rows stay as they are.
  if ((insert ? InsertEditorLine(block, line, count) : DeleteEditorLine(block, line, count)) == count) return;
  rows.clear();
  for (std::size_t i = 0; i < block.lines.size(); ++i) rows.emplace_back(block.Line(i));
}

}  // namespace

int SolutionTextPane(const ViewerState& state) { return state.current_view == kStandardView ? 3 : 2; }

void EditDescription(Viewer& v, const ConceptEditorScreen& screen) {
  ViewerState& s = v.state;
  PaneText& left = v.panes[0];
  // Taken once per solution: the touched mark set at the end sends the next F6 to the editor.
  if (FindDescription(v.work.descriptions, s, v.results) == 0 && s.description_touched == 0) {
    const PaneText& text = v.panes[static_cast<std::size_t>(SolutionTextPane(s))];
    AppendBlockLines(left, text, static_cast<int>(text.lines.size()));
  } else {
    v.panes[1] = left;
    v.panes[1].IndexLines();
    // The editor's row routines compute offsets from a fixed row size, so the lines are first
    // padded or cut to one width.
    const int rows = FormatEditorRows(v.panes[1], v.information);
    if (screen.edit_rows) screen.edit_rows(v.information, rows);
    left = v.information;
    left.IndexLines();
  }
  // WriteDescription does nothing until the touched mark is 1. The mark is set only below, so the
  // first F6 writes no page; the next F6 or LeaveSolution does.
  WriteDescription(v.work.descriptions, s, v.results, left);
  if (screen.show_left_pane) screen.show_left_pane(left);
  s.description_touched = 1;
}

void LeaveSolution(Viewer& v) {
  WriteDescription(v.work.descriptions, v.state, v.results, v.panes[0]);
  v.state.description_touched = 0;
}

bool ConceptEditorKey(std::vector<std::string>& rows, int& line, int& column, std::uint16_t key) {
  const auto ch = static_cast<std::uint8_t>(key & 0xFF);
  const auto scan = static_cast<std::uint8_t>(key >> 8);
  const int last_column = kEditorWidth - 1;
  // With the cursor outside the rows there is no row to change, and typed characters are taken
  // without effect.
  std::string* row = line >= 1 && line <= static_cast<int>(rows.size()) ? &rows[static_cast<std::size_t>(line - 1)] : nullptr;
  // At full width, any column from 0 to 37 is a valid place to erase or insert.
  if (row) row->resize(kEditorWidth, ' ');
  column = std::clamp(column, 0, last_column);
  // A character byte of 0 or 0xE0 marks a key known only by its scan code.
  if (ch == 0 || ch == 0xE0) {
    switch (scan) {
      case keys::kScanLeft: column = std::max(column - 1, 0); return true;
      case keys::kScanRight: column = std::min(column + 1, last_column); return true;
      case keys::kScanHome: column = 0; return true;
      case keys::kScanEnd: column = last_column; return true;
      case keys::kScanUp: line = std::max(line - 1, 1); return true;
      case keys::kScanDown: line = std::min(line + 1, std::max(static_cast<int>(rows.size()), 1)); return true;
      case keys::kScanDel:
        if (row) {
          row->erase(static_cast<std::size_t>(column), 1);
          row->push_back(' ');
        }
        return true;
      default: return false;
    }
  }
  if (scan == keys::kScanEnter && ch == keys::kCharEnter) {
    ChangeRows(rows, std::max(line, 1), true);
    return true;
  }
  if (ch == kCharCtrlY) {
    ChangeRows(rows, line, false);
    // After the last row is deleted the cursor moves up to the new last one, or stays at 1 when
    // none is left.
    line = std::clamp(line, 1, std::max(static_cast<int>(rows.size()), 1));
    return true;
  }
  // Must precede the control character test below, which would hand Backspace back to the window.
  if (scan == keys::kScanBackspace) {
    if (row && column > 0) {
      row->erase(static_cast<std::size_t>(--column), 1);
      row->push_back(' ');
    }
    return true;
  }
  // Esc and the other control characters are not typed: Esc leaves the editor.
  if (ch < ' ' || scan == keys::kScanInsert || (scan >= kFirstCommandScan && scan <= kLastCommandScan)) return false;
  if (!row) return true;
  row->insert(static_cast<std::size_t>(column), 1, static_cast<char>(ch));
  // The insertion pushes the row's last character out, and it is cut off here.
  row->resize(kEditorWidth);
  column = std::min(column + 1, last_column);
  return true;
}

}  // namespace viewer
