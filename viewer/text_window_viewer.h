// `ShowTextWindowViewer`: the toolkit's text window in the viewer's edition
// (literal titles, texts from taverlin.err and taverlin.hlp, no save of the
// status line, buttons in the title bar in mode 3, the palette keys), and
// the windows the viewer opens with it: the error window and the questions.
#pragma once

#include <string>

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

// `EditLineViewer`: the toolkit's line editor in the viewer's edition: the
// field is the n cells it shows and holds at most n characters, class 3
// takes letters, digits, the space and _ & ! ( ) ?, F1 opens the help of
// the field, Esc empties the text. The scan code of the ending key.
int EditLineViewer(Viewer& v, std::string& text, const std::string& font, int x, int y, int n, int c, int text_colour,
                   int background, int edit_class);
// The line editor's help: message 302 of taverlin.hlp, 304 for a field of
// 49 cells, at (100, 108), 445 x 175.
void ShowLineEditorHelp(Viewer& v, int visible_length);

}  // namespace viewer
