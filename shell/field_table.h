// The input fields of the shell's data-entry windows and of the task-file
// window: one record a field, built once by rule, with the buffer each text
// field edits and the check-table value each check box shows.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace shell {

struct Shell;

inline constexpr int kFieldCount = 646;  // fields 0..645

// The task buffer that a text field edits.
enum class FieldBuffer : std::uint8_t {
  kNone,  // check boxes
  kLongTexts,
  kNameTexts,
  kPhaseNames,
  kRangeTexts,
  kWeightTexts,
  kParameterTable,
  kTaskFileName,
};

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
  std::uint8_t max_length = 0;    // check boxes: 2 (two glyph cells)
  FieldBuffer buffer = FieldBuffer::kNone;
  std::uint8_t buffer_index = 0;  // entry of the buffer
  std::uint8_t window = 255;  // none until the table is built
};

using FieldTable = std::array<FieldRecord, kFieldCount>;

// Fills every record by the layout rules and sets the task-file name to
// "task\*.id" and the notebook's top line to 0.
void BuildFieldTable(Shell& s);

// The field of index n (outside 0..645 is the runtime's range error stop).
FieldRecord& Field(Shell& s, int n);

// A text field's String, padded with blanks to its length.
std::string FieldText(Shell& s, int n);
// Stores text (cut or padded to the field's length) into the field's String.
void SetFieldText(Shell& s, int n, std::string_view text);

// The catalogue-code entry behind a name field (indicator, parameter or
// element name), -1 for other fields.
int CatalogueCodeIndex(int n);

// The lowest field of window w within 0..644, -1 when it has none.
int FirstFieldOfWindow(Shell& s, std::uint8_t w);

// String helpers of the field editor.
void PadField(std::size_t length, std::string& s);
void MakeBlankString(std::size_t n, std::string& s);
void TrimTrailingBlanks(std::string& s);
// The column just after the last non-blank character, 0 for a blank text.
int TextEndColumn(std::string_view text);

}  // namespace shell
