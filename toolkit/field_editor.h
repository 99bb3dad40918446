// The field editor shared by the shell and the knowledge-base editor: draws
// an input field in its three looks (plain, focused, unfocused), moves the
// caret and the focus along the neighbour links, and applies the current
// event to a text field or a check box. The program keeps the fields, their
// texts and check values and lends them through a FieldHost; the toolkit's
// edition (profile.h) sets the caret, the typed characters and the hit widths.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace toolkit {

struct Toolkit;

struct FieldRecord {
  std::int16_t x = 0;  // character i (from 1) sits in the cell at (x rounded down to 8) + 8 i
  std::int16_t y = 0;  // top row of the text
  std::uint8_t ink_colour = 0;
  std::uint8_t paper_colour = 14;
  std::uint8_t focus_paper_colour = 12;
  std::uint8_t focused = 0;
  // Fields the cursor keys move to; a link to the field itself means stay.
  std::int16_t up = 0, down = 0, left = 0, right = 0;
  std::uint8_t is_check_box = 0;
  std::int16_t check_index = 0;   // check boxes: index into the check table
  std::uint8_t caret_column = 0;  // text fields: 0..max_length
  std::uint8_t max_length = 0;    // check boxes: their glyph cells
  std::uint8_t window = 255;      // the owning window; 255 none
};

// A program's fields as the editor reaches them.
class FieldHost {
 public:
  virtual ~FieldHost() = default;
  virtual FieldRecord& Field(int n) = 0;
  // Field n's text, padded to its length.
  virtual std::string Text(int n) = 0;
  // A typed change of field n's text from before to after.
  virtual void StoreEdit(int n, const std::string& before, const std::string& after) = 0;
  virtual std::uint8_t& Check(int index) = 0;
  virtual int& CurrentField() = 0;
};

void DrawField(Toolkit& tk, FieldHost& host, int n);
void FocusField(Toolkit& tk, FieldHost& host, int n);
void UnfocusField(Toolkit& tk, FieldHost& host, int n);
// Applies the current event to field n.
void EditField(Toolkit& tk, FieldHost& host, int n);
// Moves the focus from the current field to field n.
void SetFocusField(Toolkit& tk, FieldHost& host, int n);
// Raises window w and, unless the current field is one of w's, moves the
// focus to w's field `first` (negative: w has no field, only the raise).
void ActivateWindowField(Toolkit& tk, FieldHost& host, std::uint8_t w, int first);
// On a focused text field: the caret moves to col and the text is redrawn.
void MoveFieldCaret(Toolkit& tk, FieldHost& host, int n, int col);
// The caret under the cell of the character after pixel column x: shown
// (on) or taken away (off). An XOR caret toggles either way.
void DrawFieldCaret(Toolkit& tk, int x, int y, bool on);
// On a focused check box: its value := v, then drawn focused.
void SetCheckBox(Toolkit& tk, FieldHost& host, int n, std::uint8_t v);
void ToggleCheckBox(Toolkit& tk, FieldHost& host, int n);

// String helpers of the field editor.
void PadField(std::size_t length, std::string& s);
void MakeBlankString(std::size_t n, std::string& s);
void TrimTrailingBlanks(std::string& s);
// The column just after the last non-blank character, 0 for a blank text.
int TextEndColumn(std::string_view text);
// s cut to, or padded with blanks to, exactly length characters.
std::string FitText(std::string_view s, std::size_t length);
// True when s holds only blanks (or nothing).
bool IsBlankText(std::string_view s);
// s without its blanks, the letters upper-cased (code page 866 too).
std::string SqueezeUpperCase(std::string_view s);

}  // namespace toolkit
