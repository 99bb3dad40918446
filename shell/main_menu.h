// The shell's main menu (window 38): help, task entry, solve, browse the
// solutions, the command interpreter and leave, in double-size letters.
#pragma once

#include "shell/shell_state.h"

namespace shell {

void DrawMainMenu(Shell& s);
void HandleMainMenu(Shell& s);

}  // namespace shell
