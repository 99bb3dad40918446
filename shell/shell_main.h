// The task shell qtx1 as a program: start-up, the event loop, the clean-up.
#pragma once

namespace shell {

struct Shell;

// Returns the exit code.
int ShellMain();

// When the run is switched off (the window closed) the program ends at its
// next poll: a task with changes that no task file holds goes into
// current.tmp first, as leaving the shell would keep it.
void KeepTaskAtSwitchOff(Shell& s);

}  // namespace shell
