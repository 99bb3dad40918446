// The picture editor's small inputs in the status line as its tools use
// them: numbers and file names typed in the line editor, status texts, and
// the activity lamp of the editor or of an open grid.
#pragma once

#include <string>

#include "piceditor/editor.h"

namespace piceditor {

// The status line cleared, then message `number` at (x, 338) in the colour.
void ShowStatusLineMessage(Editor& e, int number, int x, int colour);
// A text at (x, 338) in the loaded font and the colour.
void ShowStatusString(Editor& e, const std::string& text, int x, int colour);
// Asks a number in the line editor (font "cegag.fon", 8-pixel cells,
// colours 4 on 13, digits) until it is in min..max; a prompt other than 0
// is shown first on a cleared status line at (prompt_x, 338) in colour 4.
int AskNumber(Editor& e, int prompt, int prompt_x, int x, int y, int cells, int min, int max, int start = 0);
// Asks a file name in the line editor at (x, y), at most `cells` characters.
std::string AskName(Editor& e, int x, int y, int cells);

// The activity lamp of the editor (580, 20), or of an open grid (545, 240).
void ShowLamp(Editor& e, int colour);

}  // namespace piceditor
