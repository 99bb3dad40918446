// The viewer's status-line hints: literal texts, key names in colour 4 and
// their meanings in colour 1, drawn raised on the cleared status line.
#pragma once

#include <string_view>

#include "viewer/viewer.h"

namespace viewer {

// F8 and " - delete file " in "cegag.fon".
void ShowF8Hint(Viewer& v);
// F1 and " - Help  " in the font already loaded.
void ShowF1Hint(Viewer& v);
// "Wait a moment, please ..." in "chegaga.fon", while a screen area is saved to a file.
void ShowWaitHintViewer(Viewer& v);
// A window's hint by its kind: Y\N for a question (3), Alt-F1 for help
// (1); for any other kind the line is only cleared.
void ShowQuestionHint(Viewer& v, int kind);
// A status message at (x, 338) in the colour, on the cleared line.
void ShowStatusMessage(Viewer& v, int x, std::string_view text, int colour);

}  // namespace viewer
