// The input fields of the shell's data-entry windows and of the task-file
// window: one record a field, built once by rule, with the buffer each text
// field edits and the check-table value each check box shows.
#pragma once

#include "toolkit/field_editor.h"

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

// The toolkit's field record with the task buffer that a text field edits.
struct FieldRecord : toolkit::FieldRecord {
  FieldBuffer buffer = FieldBuffer::kNone;
  std::uint8_t buffer_index = 0;  // entry of the buffer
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
using toolkit::MakeBlankString;
using toolkit::PadField;
using toolkit::TextEndColumn;
using toolkit::TrimTrailingBlanks;

}  // namespace shell
