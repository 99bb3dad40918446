// Console line input from the BIOS keyboard, for runs whose input comes
// from a window or the test runner: the typed line is echoed on the text
// screen as it is typed, as DOS's buffered input does.
#pragma once

#include <cstddef>
#include <string>

namespace pc {

// Whether console lines come from the BIOS keyboard: a presenter feeds the
// machine and graphics are closed.
bool KeyboardFeedsConsole();

// Reads keys until Enter: Backspace removes the last character, Esc starts
// the line anew, other characters are taken while the line has room. The
// cursor is left where the line began (the caller echoes the line).
bool ReadKeyboardLine(std::string& line, std::size_t max_length);

}  // namespace pc
