// `ShowTextWindowViewer`: the toolkit's text window in the viewer's edition
// (literal titles, texts from taverlin.err and taverlin.hlp, no save of the
// status line, buttons in the title bar in mode 3, the palette keys), and
// the windows the viewer opens with it: the error window and the questions.
#pragma once

#include "pictoolkit/text_window.h"
#include "viewer/viewer.h"

namespace viewer {

inline constexpr char kViewerErrorFile[] = "taverlin.err";
inline constexpr char kViewerHelpFile[] = "taverlin.hlp";

pictoolkit::TextWindowEdition ViewerTextWindowEdition(Viewer& v);

int ShowTextWindowViewer(Viewer& v, int x, int y, int w, int h, int number, int kind, int mode,
                         pictoolkit::WindowText& block);

// The question window at (80, 80), 450 x 165, for the message of a code;
// true when the user answered yes.
bool AskQuestion(Viewer& v, int code);

}  // namespace viewer
