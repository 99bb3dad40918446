// The text windows 45 and 54 (the element text and the text of a found
// element record) and 51, 52, 55, 56 (the two standard texts and the two
// texts of a found standard record): their list records, drawing and events.
#pragma once

#include "kbedit/kbedit_state.h"
#include "kbedit/text_editor.h"

namespace kbedit {

struct TextWindowSpec {
  std::uint8_t window;
  int part;                  // first line in KbTextLines
  int count;                 // lines of the window
  int rows;                  // rows r; r + 1 lines are shown
  int bottom;                // bottom pixel row of the scroll area below y1
  std::uint8_t closes_to;    // the menu Esc returns to
  std::uint8_t partner;      // the window title button 1 switches to
};

// The spec of text window w, nullptr for other windows.
const TextWindowSpec* FindTextWindow(std::uint8_t w);

// Sets the text windows' list records: caret at column 0 of row 1, first
// line 0, their rows, line counts and scroll areas.
void SetUpTextWindows(KbEdit& s);
// The DrawTable and EventTable entries of the six windows.
void InstallTextWindowHandlers(KbEdit& s);

// The base menu on top gives way to the text being edited: window 45 for
// the element base, windows 51 and 52 for the standard base.
void OpenFirstTexts(KbEdit& s, bool elements);
// Clears the client area of w and draws its visible lines and its caret.
void DrawEditorText(KbEdit& s, std::uint8_t w);
// Erases w's caret (drawn white), draws it at (col, row) in colour, keeps it.
void MoveEditorCaret(KbEdit& s, std::uint8_t w, int col, int row, std::uint8_t colour);
void HandleTextEditorWindow(KbEdit& s);

}  // namespace kbedit
