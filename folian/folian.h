// folian, the library and print program of the suite. It runs on the
// machine of the program that starts it, by the command interpreter or by
// program execution, and leaves the screen as it found it.
//
//   folian a|e|d|m [/switch ...] library file ... [swap]
//   folian x1 y1 x2 y2 option width dot|las
//
// a adds files to the library (made when missing), m moves them in (the
// files go once the library holds them), e extracts members into the
// current directory, d deletes them. Files and members may be masks ("*.*"
// all). Switches and a closing "swap" are accepted and have no effect. The
// print form is described in screen_print.h. The exit code is 0 on success;
// otherwise one line on the console says why (codes in library_edit.h).
#pragma once

#include <string>
#include <vector>

#include "folian/library_edit.h"

namespace folian {

// The run over the words after the program's name.
int RunFolian(const std::vector<std::string>& args, FileSteps& steps);

}  // namespace folian
