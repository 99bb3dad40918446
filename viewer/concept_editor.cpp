// The concept editor's command.
#include "viewer/concept_editor.h"

#include <algorithm>
#include <string>
#include <vector>

#include "pc/input/key_table.h"
#include "viewer/descriptions.h"
#include "viewer/text_window_viewer.h"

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

namespace {

namespace keys = pc::keys;

constexpr std::uint8_t kCtrlY = 25;

// The window's lines as editor rows, and back.
PaneText RowsOf(const std::vector<std::string>& lines) { return MakePaneText(lines); }
std::vector<std::string> LinesOf(const PaneText& rows) {
  std::vector<std::string> lines;
  for (std::size_t i = 0; i < rows.lines.size(); ++i) lines.emplace_back(rows.Line(i));
  return lines;
}

bool PassedToTheWindow(std::uint8_t scan) {
  return scan == keys::kScanBackspace || scan == keys::kScanInsert || scan == keys::kScanEnter ||
         (scan >= keys::kScanF1 && scan <= 113);
}

}  // namespace

bool ConceptEditorKey(pictoolkit::RowCursor& cursor, std::uint16_t key, pictoolkit::WindowText& text) {
  const auto ch = static_cast<std::uint8_t>(key & 0xFF);
  const auto scan = static_cast<std::uint8_t>(key >> 8);
  std::vector<std::string>& lines = text.lines;
  for (std::string& line : lines) line.resize(kEditorWidth, ' ');  // whole rows, as the row routines count them
  const int count = static_cast<int>(lines.size());
  std::string* row = cursor.line >= 1 && cursor.line <= count ? &lines[static_cast<std::size_t>(cursor.line - 1)] : nullptr;
  const auto col = static_cast<std::size_t>(cursor.column);
  if (ch == keys::kCharEsc) return false;
  if (ch == kCtrlY || scan == keys::kScanEnter) {
    PaneText rows = RowsOf(lines);
    const int now = ch == kCtrlY ? DeleteEditorLine(rows, cursor.line, count) : InsertEditorLine(rows, cursor.line, count);
    lines = LinesOf(rows);
    cursor.line = std::clamp(cursor.line, 1, std::max(now, 1));
    return true;
  }
  switch (scan) {
    case keys::kScanLeft: cursor.column = std::max(cursor.column - 1, 0); return true;
    case keys::kScanRight: cursor.column = std::min(cursor.column + 1, kEditorWidth - 1); return true;
    case keys::kScanHome: cursor.column = 0; return true;
    case keys::kScanEnd: cursor.column = kEditorWidth - 1; return true;
    case keys::kScanUp: cursor.line = std::max(cursor.line - 1, 1); return true;
    case keys::kScanDown: cursor.line = std::min(cursor.line + 1, std::max(count, 1)); return true;
    case keys::kScanDel:
      if (row != nullptr) {
        row->erase(col, 1);
        row->push_back(' ');
      }
      return true;
    case keys::kScanBackspace:
      if (row != nullptr && cursor.column > 0) {
        row->erase(col - 1, 1);
        row->push_back(' ');
        --cursor.column;
      }
      return true;
    default:
      break;
  }
  if (PassedToTheWindow(scan) || ch == 0) return false;
  if (row != nullptr && cursor.column < kEditorWidth) {
    row->insert(col, 1, static_cast<char>(ch));
    row->resize(kEditorWidth);
    cursor.column = std::min(cursor.column + 1, kEditorWidth - 1);
  }
  return true;
}

void EditRowsInWindow(Viewer& v, PaneText& rows, int count) {
  pictoolkit::WindowText block;
  block.lines = LinesOf(rows);
  block.lines.resize(static_cast<std::size_t>(std::clamp(count, 0, static_cast<int>(block.lines.size()))));
  ShowTextWindowViewer(v, 80, 30, 400, 250, kConceptEditorMessage, pictoolkit::kEditableText,
                       pictoolkit::kTitleButtonWindow, block);
  for (std::string& line : block.lines) line.resize(kEditorWidth, ' ');
  rows = RowsOf(block.lines);
}

}  // namespace viewer
