// The field editor: draws a field in its three looks (plain, focused,
// unfocused), moves the XOR caret and the focus along the neighbour links,
// and applies the current event to a text field or a check box.
#pragma once

#include <cstdint>

namespace shell {

struct Shell;

void DrawField(Shell& s, int n);
void FocusField(Shell& s, int n);
void UnfocusField(Shell& s, int n);
// Applies the current event to field n.
void EditField(Shell& s, int n);
// Moves the focus from the current field to field n.
void SetFocusField(Shell& s, int n);
// Raises window w and moves the focus to its first field, unless it holds it.
void ActivateWindowField(Shell& s, std::uint8_t w);
// On a focused text field: the caret moves to col and the text is redrawn.
void MoveFieldCaret(Shell& s, int n, int col);
// The caret under the cell of the character after pixel column x (an XOR
// caret: drawing it again erases it).
void DrawFieldCaret(Shell& s, int x, int y, int rows, std::uint8_t colour);
// On a focused check box: its value := v (toggled), then drawn focused.
void SetCheckBox(Shell& s, int n, std::uint8_t v);
void ToggleCheckBox(Shell& s, int n);

}  // namespace shell
