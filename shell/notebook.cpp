// The notebook's window and line editor.
#include "shell/notebook.h"

#include "pc/input/key_table.h"
#include "pc/machine/speaker.h"
#include "shell/shell_frame.h"
#include "shell/shell_state.h"

#include <algorithm>
#include <string>

namespace shell {
namespace {

// Edits a page of fixed-width lines held in the task and keeps the screen in step with them. Lines
// count from 0 and columns from 0, but rows on the screen count from 1, and the line being edited
// is derived from notebook_top and notebook_row. An edit changes the stored lines first and then
// redraws: one row for a typed or deleted character, the whole page for a join, split or removed
// line. Moving past an edge shifts the picture and writes one row. The cursor is an underline
// drawn in colour 0 and erased by drawing it in colour 15.
constexpr int kWidth = formats::kNotebookWidth;
constexpr int kCellWidth = 8, kRowHeight = 12;
using pc::keys::kScanDel, pc::keys::kScanDown, pc::keys::kScanLeft, pc::keys::kScanRight, pc::keys::kScanUp;
constexpr std::uint16_t kStateCtrlY = 537;
constexpr std::int16_t kInsertToggle = 0x80;  // of the keyboard flags carried by a key event

const toolkit::WindowRecord& Frame(Shell& s) { return toolkit::Window(s.tk, kNotebookWindow); }

int CurrentLine(const Shell& s) { return s.notebook_top + s.notebook_row - 1; }

// The result is padded to the full width, so callers may index or cut at columns up to kWidth even
// when the stored text is shorter.
std::string Line(const Shell& s, int i) {
  std::string text(s.task.notebook[static_cast<std::size_t>(i)].view());
  text.resize(kWidth, ' ');
  return text;
}

// Longer text loses its tail and shorter text is filled with blanks; an empty string makes a blank
// line.
void SetLine(Shell& s, int i, std::string text) {
  text.resize(kWidth, ' ');
  s.task.notebook[static_cast<std::size_t>(i)] = text;
}

// Blanks inside the text count and trailing ones do not: "ab c  " gives 4, and a blank line gives
// 0.
int TrimmedLength(const std::string& text) {
  const auto end = text.find_last_not_of(' ');
  return end == std::string::npos ? 0 : static_cast<int>(end) + 1;
}

int RowY(Shell& s, int row) { return Frame(s).y1 + 26 + kRowHeight * (row - 1); }

// The opaque form replaces the letters already in the row. The transparent form is for a row that
// has just been cleared or scrolled in.
void WriteRow(Shell& s, int row, bool opaque) {
  const toolkit::WindowRecord& r = Frame(s);
  const std::string text = Line(s, s.notebook_top + row - 1);
  s.tk.text.SetColours(0, 15);
  const auto x = static_cast<std::int16_t>(r.x1 + 5);
  const auto y = static_cast<std::int16_t>(RowY(s, row));
  if (opaque) s.tk.text.DrawTextOpaque(x, y, text);
  else s.tk.text.DrawTextTransparent(x, y, text);
}

void RewriteCurrentLine(Shell& s) {
  toolkit::CursorHidden hidden(s.tk.cursor);
  WriteRow(s, s.notebook_row, true);
}

// The line lies 10 pixels below RowY of the same row. Column kWidth is allowed and puts the cursor
// after the last character.
void CursorLine(Shell& s, int column, int row, std::uint8_t colour) {
  const toolkit::WindowRecord& r = Frame(s);
  const int x = r.x1 + 7 + kCellWidth * column;
  const int y = r.y1 + 24 + kRowHeight * row;
  s.tk.graph.SetColour(colour);
  s.tk.graph.Line(x, y, x + kCellWidth, y);
}

// Lines from..last - 1 take the text of the line below; the last is blanked.
void RemoveLine(Shell& s, int from, int last) {
  for (int i = from; i < last; ++i) s.task.notebook[static_cast<std::size_t>(i)] = s.task.notebook[static_cast<std::size_t>(i + 1)];
  SetLine(s, last, {});
}

// Moves the page one line up (-1) or down (1); the cursor keeps its row and column and so lands on
// another line.
void Scroll(Shell& s, int by, int last_line) {
  const toolkit::WindowRecord& r = Frame(s);
  // Downward the page stops once last_line stands in the bottom row: for 250 that is top 229,
  // since 229 + 22 - 1 = 250.
  if (by < 0 ? s.notebook_top <= 0 : s.notebook_top + kNotebookRows - 1 >= last_line) return;
  toolkit::CursorHidden hidden(s.tk.cursor);
  // The underline is erased first, or it would be shifted along with the picture.
  CursorLine(s, s.notebook_column, s.notebook_row, 15);
  s.tk.text.ScrollRect(s.tk.graph, static_cast<std::int16_t>(r.x1 + 5), static_cast<std::int16_t>(r.y1 + 25),
                       static_cast<std::int16_t>(r.x2 - 5), 312, static_cast<std::int16_t>(by * kRowHeight));
  s.notebook_top += by;
  // Only the row that came into view needs writing: the first when going up, the last when going
  // down.
  WriteRow(s, by < 0 ? 1 : kNotebookRows, false);
  CursorLine(s, s.notebook_column, s.notebook_row, 0);
}

void Beep(Shell& s) {
  pc::speaker::Sound(1000);
  s.tk.delay(100);
  pc::speaker::NoSound();
}

// At column kWidth there is no cell left, so the key only beeps. Inserting into a full line drops
// its last character, which keeps the width constant; after the last cell the cursor rests at
// kWidth.
void Type(Shell& s, char c, bool overwrite) {
  if (s.notebook_column >= kWidth) {
    Beep(s);
    return;
  }
  const int line = CurrentLine(s);
  std::string text = Line(s, line);
  const auto at = static_cast<std::size_t>(s.notebook_column);
  if (overwrite) {
    text[at] = c;
  } else {
    text.insert(at, 1, c);
    text.pop_back();
  }
  SetLine(s, line, text);
  RewriteCurrentLine(s);
  MoveNotebookCursor(s, s.notebook_column + 1, s.notebook_row, 0);
}

// Removes the character at column and appends a blank.
void RemoveAt(Shell& s, int column) {
  const int line = CurrentLine(s);
  std::string text = Line(s, line);
  // Column must be below kWidth. The text is one character short after this, and SetLine adds the
  // blank.
  text.erase(static_cast<std::size_t>(column), 1);
  SetLine(s, line, text);
  RewriteCurrentLine(s);
}

// Backspace at column 0: the line's text goes onto the end of the line
// above as far as it fits; a line left blank is removed. The cursor follows
// the join, scrolling the page when the line above is out of sight.
void JoinWithPrevious(Shell& s, int last_line) {
  const int line = CurrentLine(s);
  if (line == 0) return;
  std::string above = Line(s, line - 1);
  const int join = TrimmedLength(above);
  std::string text = Line(s, line);
  // If the line above holds 30 characters and this one 10, 6 move up and 4 stay, now starting at
  // column 0. If the line above is full nothing moves, and the cursor only goes to its end.
  const int moved = std::min(TrimmedLength(text), kWidth - join);
  above = above.substr(0, static_cast<std::size_t>(join)) + text.substr(0, static_cast<std::size_t>(moved));
  text.erase(0, static_cast<std::size_t>(moved));
  SetLine(s, line - 1, above);
  if (TrimmedLength(text) == 0) RemoveLine(s, line, last_line);
  else SetLine(s, line, text);
  if (s.notebook_row > 1) --s.notebook_row;
  else --s.notebook_top;
  s.notebook_column = join;
  DrawNotebookRows(s);
}

// Enter: the text from the cursor on becomes a new line below. The last
// line has nothing below it to take the text, so there Enter does nothing.
void SplitLine(Shell& s, int last_line) {
  const int line = CurrentLine(s);
  if (line >= last_line) return;
  // Copying from the bottom up keeps each line from being overwritten before it has been moved;
  // the text of last_line drops off the page.
  for (int i = last_line; i > line + 1; --i) s.task.notebook[static_cast<std::size_t>(i)] = s.task.notebook[static_cast<std::size_t>(i - 1)];
  const std::string text = Line(s, line);
  const auto at = static_cast<std::size_t>(s.notebook_column);
  // With the cursor at kWidth the tail is empty, so Enter at the end of a line opens a blank one
  // below it.
  SetLine(s, line + 1, text.substr(at));
  SetLine(s, line, text.substr(0, at));
  s.notebook_column = 0;
  if (s.notebook_row < kNotebookRows) ++s.notebook_row;
  else ++s.notebook_top;
  DrawNotebookRows(s);
}

// Left and right stop at the ends of the line and do not wrap; up and down scroll the page once
// the cursor stands in the first or last row.
void MoveByKey(Shell& s, std::uint8_t scan, int last_line) {
  switch (scan) {
    case kScanLeft:
      if (s.notebook_column > 0) MoveNotebookCursor(s, s.notebook_column - 1, s.notebook_row, 0);
      break;
    case kScanRight:
      if (s.notebook_column < kWidth) MoveNotebookCursor(s, s.notebook_column + 1, s.notebook_row, 0);
      break;
    case kScanUp:
      if (s.notebook_row >= 2) MoveNotebookCursor(s, s.notebook_column, s.notebook_row - 1, 0);
      else Scroll(s, -1, last_line);
      break;
    case kScanDown:
      if (s.notebook_row < kNotebookRows) MoveNotebookCursor(s, s.notebook_column, s.notebook_row + 1, 0);
      else Scroll(s, 1, last_line);
      break;
    default: break;
  }
}

void MoveByMouse(Shell& s, int last_line) {
  const toolkit::CurrentEvent& e = s.tk.events.current;
  const toolkit::WindowRecord& r = Frame(s);
  // Division rounds toward zero, so the cells left of the first and above
  // the first row still count as column 0 and row 0.
  const int column = std::min((e.x - r.x1 - 5) / kCellWidth, kWidth);
  // y1 + 28 to y1 + 39 give row 1. A click above that scrolls one line up, and one from y1 + 292
  // on gives row 23 and scrolls one line down.
  const int row = (e.y - r.y1 - 16) / kRowHeight;
  if (row > kNotebookRows) Scroll(s, 1, last_line);
  else if (row <= 0) Scroll(s, -1, last_line);
  else MoveNotebookCursor(s, std::max(column, 0), row, 0);
}

}  // namespace

void DrawNotebookWindow(Shell& s) {
  toolkit::DrawTitleButtons(s.tk);
  DrawNotebookRows(s);
}

void HandleNotebookWindow(Shell& s) {
  const toolkit::CurrentEvent& e = s.tk.events.current;
  if ((e.kind == toolkit::kEventCharacter && e.code == pc::keys::kCharEsc) || toolkit::TitleBarHit(s.tk) == 0) {
    ToggleNotebook(s);
    return;
  }
  EditNotebook(s, kNotebookLastLine);
}

void DrawNotebookRows(Shell& s) {
  toolkit::CursorHidden hidden(s.tk.cursor);
  toolkit::ClearWindowClient(s.tk, Frame(s));
  for (int row = 1; row <= kNotebookRows; ++row) WriteRow(s, row, false);
  // Clearing the window wiped the cursor too, so it is drawn again at its kept place.
  CursorLine(s, s.notebook_column, s.notebook_row, 0);
}

void MoveNotebookCursor(Shell& s, int column, int row, std::uint8_t colour) {
  toolkit::CursorHidden hidden(s.tk.cursor);
  // The old cell is still in the fields here; they are updated only after the erase.
  CursorLine(s, s.notebook_column, s.notebook_row, 15);
  CursorLine(s, column, row, colour);
  s.notebook_column = column;
  s.notebook_row = row;
}

void EditNotebook(Shell& s, int last_line) {
  const toolkit::CurrentEvent& e = s.tk.events.current;
  if (e.code == 0) return;
  const std::uint8_t h = toolkit::TitleBarHit(s.tk);
  // Title button 1 and Ctrl-Y are tested before the kinds of event, so either one removes the line
  // whether it came from the mouse or the keyboard.
  if (h == 1 || e.state == kStateCtrlY) {
    if (h == 1) toolkit::AnimateTitleButton(s.tk, 1);
    RemoveLine(s, CurrentLine(s), last_line);
    DrawNotebookRows(s);
    return;
  }
  if (e.kind == toolkit::kEventExtended) {
    if (e.code == kScanDel) {
      if (s.notebook_column < kWidth) RemoveAt(s, s.notebook_column);
    } else {
      MoveByKey(s, e.code, last_line);
    }
    return;
  }
  if (e.kind == toolkit::kEventMouse) {
    if (e.code > 16) MoveByMouse(s, last_line);
    return;
  }
  if (e.kind != toolkit::kEventCharacter) return;
  if (e.state == toolkit::kStateEnter) {
    SplitLine(s, last_line);
  } else if (e.code == pc::keys::kCharBackspace) {
    if (s.notebook_column > 0) {
      // The character left of the cursor goes first; the row is rewritten, and then the cursor
      // steps back over the gap.
      RemoveAt(s, s.notebook_column - 1);
      MoveNotebookCursor(s, s.notebook_column - 1, s.notebook_row, 0);
    } else {
      JoinWithPrevious(s, last_line);
    }
  } else if (e.code > 27) {
    // For a key event e.x carries the keyboard flags and not a position; typing overwrites while
    // the toggle bit is set and inserts while it is clear.
    Type(s, static_cast<char>(e.code), (e.x & kInsertToggle) != 0);
  }
}

}  // namespace shell
