// The task shell qtx1 as a program: start-up, the event loop, the clean-up.
#pragma once

namespace shell {

// Returns the exit code.
int ShellMain();

}  // namespace shell
