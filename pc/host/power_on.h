// The start of a program: it joins the machine of the run that started it,
// or, started on its own, makes a machine and presents it in a window.
#pragma once

#include "pc/machine/machine.h"

namespace pc::display {

// The options of a program started on its own: no window; no sound.
inline constexpr const char* kHeadlessOption = "--headless";
inline constexpr const char* kMuteOption = "--mute";
// --cd DOSDIR: the DOS directory the program starts in (C:\SYSTEM for the
// knowledge-base editor on an installation).
inline constexpr const char* kDirectoryOption = "--cd";

// For a program's main: the machine of the run that started it, or, for a
// program started on its own, a new machine shown in a window (headless
// with --headless, silent with --mute, in the DOS directory of --cd; these
// are taken out of argv). With no display, or a --cd directory that is not
// there, the program says so in one line and ends with exit code 1.
Machine& PowerOn(int& argc, char** argv);

}  // namespace pc::display
