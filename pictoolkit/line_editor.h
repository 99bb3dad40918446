// The one-line text input of the picture programs: a zero-terminated text
// of at most 200 characters edited in place in a row of fixed-width cells,
// with a blinking cursor, scrolling, a character filter by class and F1
// help. The editing rules are apart from the drawing so that they can be
// checked key by key.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "pictoolkit/toolkit_state.h"

namespace pictoolkit {

inline constexpr std::size_t kMaxEditLength = 200;

// Character classes of a field: digits, letters and the space, or every
// character a field accepts; paths take the picture editor's punctuation
// (with the drive and folder marks) in every edition.
enum EditClass : int { kDigitsOnly = 1, kLettersAndSpace = 2, kAnyEditable = 3, kPathCharacters = 4 };

// The characters any field accepts: Latin letters, digits and the
// punctuation (by default the space and \ : . ! , ; _ & # @ ( ) " + - % < >
// / * $; nothing of code 128 and above).
bool IsEditableCharacter(std::uint8_t c, std::string_view punctuation = kEditablePunctuation);
// Whether an editable character passes the class filter.
bool PassesClass(std::uint8_t c, int edit_class, std::string_view punctuation = kEditablePunctuation);

// The first character shown in a field of n cells with the cursor at p:
// the cursor stays in the last cell while the text is longer than the field.
inline int FirstVisible(int p, int n) { return p > n ? p - n : 0; }

enum class EditOutcome { kGoOn, kEnter, kEscape, kHelp };

// One key (scan code high, character low) applied to the text and the
// cursor. Enter and Esc end the editing (the text keeps its edits); F1 asks
// for help; the other keys edit or move the cursor, or are ignored. A
// character is put in only while the text is shorter than longest.
EditOutcome ApplyEditKey(std::string& text, int& p, std::uint16_t key, int edit_class,
                         std::string_view punctuation = kEditablePunctuation, std::size_t longest = kMaxEditLength);

// The routine itself: edits the text at (x, y) in n visible cells of width
// c in the named font, colours text on background (-1: the background is
// not painted), by the edition's rules. Returns the scan code of the key
// that ended it: 28 for Enter, 1 for Esc. The text is cut to 200
// characters first.
int EditLine(ToolkitState& kit, std::string& text, const std::string& font, int x, int y, int n, int c,
             int text_colour, int background, int edit_class);

}  // namespace pictoolkit
