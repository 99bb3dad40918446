// Typing into the drawing area: characters of the library's 8 x 8 font with
// the text tool, or stamps of the set chosen in the catalogue, one cell at
// a time from the cursor.
#pragma once

#include <string>

#include "piceditor/editor.h"

namespace piceditor {

// The key this pass took (state.key_*), in a typing mode: a character is
// drawn in the cell at the cursor and the cursor moves one cell on;
// Backspace moves one cell back and erases it in the second colour.
void TypeKey(Editor& e);
// The idle flash of the typing cell.
void FlashTypingCell(Editor& e);
// A stamp set chosen in the catalogue (its name in the stamp directory):
// opened and checked, then typing with its stamps.
void StartStampTyping(Editor& e, const std::string& name);

}  // namespace piceditor
