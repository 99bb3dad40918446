// The question window 59 that blanks the current text field: opened by
// title button 1 of a task-entry window, answered by Enter or the Yes
// button, closed without change by Esc or its close box.
#pragma once

namespace shell {

struct Shell;

// Opens the question over the current text field (nothing for a check box).
void AskClearField(Shell& s);
void DrawClearFieldQuestion(Shell& s);
void ConfirmClearField(Shell& s);
// Blanks the current text field, caret at column 0; a name field no longer
// stands for a catalogue entry.
void ClearCurrentField(Shell& s);

}  // namespace shell
