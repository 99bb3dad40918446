// `ShowLibraryPictureViewer`: a member of a picture library shown on a
// page, with or without its palette, and optionally copied, cut to a height,
// from the hidden page to the visible one.
#pragma once

#include <string_view>

#include "viewer/viewer.h"

namespace viewer {

inline constexpr std::string_view kViewerLibrary = "taverlin.lib";
inline constexpr int kHiddenPage = 1;

// A member the library lacks only beeps (0 is returned); otherwise the
// member is shown at (0, 0) of the page (of the hidden page when a clip
// height is given) and, with a clip height h, its area up to h rows high is
// copied to (x, y) of the visible page. The kit's code of any other failure.
int ShowLibraryPictureViewer(Viewer& v, std::string_view library, int x, int y, std::string_view member,
                             bool palette, int page, int clip_height);

}  // namespace viewer
