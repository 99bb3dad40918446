// The frame of the shell: the handler tables by window, the key bar and its
// function keys, switching the active window by Tab and mouse, rebuilding
// the screen on a new start, the event loop and the clean-up.
#pragma once

#include "shell/shell_state.h"

#include <functional>
#include <string_view>

namespace shell {

void InitHandlerTables(Shell& s);
void InitKeyBar(Shell& s);
// Runs the function key of the current event; true when it consumed the event.
bool HandleFunctionKey(Shell& s);

void OpenContextHelp(Shell& s);
void ToggleNotebook(Shell& s);
void InjectTabEvent(Shell& s);
void OpenTaskFilesWindow(Shell& s);
void PrintTopWindow(Shell& s);

// Draws w with its contents in the look of a window below the top one: its
// title buttons in their colours, its title in grey.
void DrawWindowBeneath(Shell& s, std::uint8_t w);

// True when the event was swallowed by the switch.
bool SwitchWindowByEvent(Shell& s);
// Raises w; a window with fields gets the focus on its first field unless
// the current field is its own already.
void ActivateWindow(Shell& s, std::uint8_t w);
// Puts a name picked in a catalogue list into the current field; an empty
// name field also takes the dictionary entry number behind it.
void AppendToField(Shell& s, std::string_view text, int entry);
// Rebuilds the windows named in the shell's own request; true: show the main menu.
bool RestoreWindows(Shell& s);
// Erases the work files; current.tmp stays when it keeps the task for the next start.
void DeleteWorkFiles(bool keep_working_copy = false);
// Before the shell ends: a task with changes that no task file holds goes
// into current.tmp for the next start. False when that cannot be written
// (the message window says so) and the shell must go on.
bool PrepareToLeave(Shell& s);

// The event loop: until an event leaves code 17, each event goes to the
// function keys, the window switch or the top window's handler. wait is
// called when no event is waiting.
void RunEventLoop(Shell& s, const std::function<void()>& wait);

}  // namespace shell
