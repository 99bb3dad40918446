// veldor, the picture scaler: for every PCX picture that a file mask
// matches, shows it, shrinks it by a factor, doubles it or cuts a window out
// of it, and saves the result under the same name with the extension pcx.
//
//   veldor factor mask [x y w h]
//
// A factor of 1 or more shrinks by it, a factor between 0 and 1 doubles, a
// factor of 0 or less (or text that is no number) cuts the window (x, y),
// w x h out, each rounded down to a multiple of 8. A key pressed during the
// batch ends it after the current picture. The exit code is always 0.
#pragma once

#include <string>
#include <vector>

namespace scaler {

// The run over the command line's words after the program's name.
int RunScaler(const std::vector<std::string>& args);

// The name a result is saved under: what follows the last '.' of the found
// name becomes "pcx"; a name without '.' gets ".pcx".
std::string OutputName(const std::string& found);

}  // namespace scaler
