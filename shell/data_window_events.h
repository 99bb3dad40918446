// The events of the task-entry windows: the field editing, the clear-field
// question on title button 1, the way back to the main menu and the cycle
// through the windows with PgUp and PgDn (title buttons 2 and 3), which
// shows a phase window only for a group that concerns two indicators or more.
#pragma once

#include <cstdint>

namespace shell {

struct Shell;

// Windows 43..54.
void HandleIndicatorsWindow(Shell& s);
void HandleGroupsWindow(Shell& s);
void HandleDataWindow(Shell& s);
void HandleParametersWindow(Shell& s);
void HandleElementsWindow(Shell& s);
void HandleElementNamesWindow(Shell& s);
// Window 56: no fields to edit, only the way back and the cycle.
void HandleOptimalValuesWindow(Shell& s);

// The field that has the focus when window w opens.
int DataWindowFirstField(Shell& s, std::uint8_t w);
// The window before and after the top window in the cycle.
std::uint8_t PreviousDataWindow(Shell& s);
std::uint8_t NextDataWindow(Shell& s);
// Replaces the top window by window `to` of the cycle and draws it.
void SwitchDataWindow(Shell& s, std::uint8_t to);
// Closes the task windows and shows the main menu.
void BackToMainMenu(Shell& s);
// The title buttons every task window shares: the close box back to the main
// menu, buttons 2 and 3 to the previous and the next window.
void FollowTitleButton(Shell& s, std::uint8_t button);

}  // namespace shell
