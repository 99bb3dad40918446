// `ViewerMain`: the viewer's three uses by its command line: the normal run
// after the solver ("swap swap /m"), the show mode of the opening and closing
// pictures ("swap show add.ima" | "swap show pic2.ima"), and the banner for
// anything else.
#pragma once

#include <string>
#include <vector>

#include "viewer/viewer.h"

namespace viewer {

enum class RunKind { kNormal, kShow, kBanner };

RunKind ClassifyCommandLine(const std::vector<std::string>& args);

inline constexpr std::string_view kOpeningPicture = "add.ima";
inline constexpr std::string_view kClosingPicture = "pic2.ima";

// The whole program; the exit code (the normal run ends through ViewerExit).
int ViewerMain(Viewer& v, const std::vector<std::string>& args);

// The show mode, once the screen and the settings record are set up:
// the picture's sequence, then the graphics closed. Touches no work file.
void RunShowMode(Viewer& v, std::string_view picture);

}  // namespace viewer
