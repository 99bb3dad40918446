// The notebook window (58): the task's free-text page of 251 lines of 36
// characters, shown 22 rows at a time and edited with a small line editor
// (typing, Backspace and Del, Enter splits a line, Ctrl-Y deletes one).
#pragma once

#include <cstdint>

namespace shell {

struct Shell;

inline constexpr int kNotebookRows = 22;
inline constexpr int kNotebookLastLine = 250;

void DrawNotebookWindow(Shell& s);
// Esc and the close box close the notebook as F3 does; other events edit it.
void HandleNotebookWindow(Shell& s);
void DrawNotebookRows(Shell& s);
// Erases the cursor at its cell, draws it at (column, row) in colour (0
// shows it, 15 hides it) and keeps the new place.
void MoveNotebookCursor(Shell& s, int column, int row, std::uint8_t colour);
// Applies the current event to the notebook lines 0..last_line.
void EditNotebook(Shell& s, int last_line);

}  // namespace shell
