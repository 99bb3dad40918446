// The editor's function keys F1..F8 and the routing of Tab and mouse
// presses between the windows on the stack: which key the window on top
// lets through (its behaviour flags), the key's handler, and the window a
// press activates.
#pragma once

#include "kbedit/kbedit_state.h"

namespace kbedit {

// The function key of the current event that the window on top lets
// through, after its button was shown pressed and its handler ran; 0 none.
int DispatchFunctionKey(KbEdit& s);
// Raises w and moves the focus to its first field unless it holds it.
void FocusWindowField(KbEdit& s, std::uint8_t w);
// Tab and presses outside the window on top; true when the event is used up.
bool RouteMouseToWindow(KbEdit& s);

// F1 and F4: the help page of the window under the help window.
void KbOpenContextHelp(KbEdit& s);
// F3: the record form of the current base in place of its menu or texts.
void ShowRecordForm(KbEdit& s);
// F5: the current event becomes Tab.
void KbInjectTabEvent(KbEdit& s);
// F6: a pick for the list window on top.
void RequestListPick(KbEdit& s);
// F8: the window on top to the printer.
void PrintTopWindow(KbEdit& s);
// The key bar's buttons 1..8, the Yes button 9 of the message window and
// the buttons 10 and 11 of the entry window.
void SetUpKeyButtons(KbEdit& s);

}  // namespace kbedit
