// The values that fill the '@' fields of a pattern text: a list of texts
// built one value after another ('#' after each), closed with '@' and split
// into its values, then copied over the fields of the block in order.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "pictoolkit/message_text.h"

namespace pictoolkit {

inline constexpr std::size_t kFieldValueListRoom = 2048;

struct FieldValueList {
  std::string text;                 // the values, each followed by '#'
  std::vector<std::size_t> starts;  // where each value starts, after SplitFieldValues
};

// Appends the value and '#'. False, leaving the list as it was, when the
// list would no longer fit its 2048 bytes with the closing '@'.
bool AppendFieldValue(FieldValueList& list, std::string_view value);

// Closes the list with '@', turns every '#' into NUL and indexes the values;
// returns their number.
int SplitFieldValues(FieldValueList& list);

// The value of a split list (empty past the last one).
std::string_view FieldValue(const FieldValueList& list, std::size_t index);

// Copies the values in order over the fields of the block (the characters
// between two '@', which stay): a longer value is cut at the field's end, a
// shorter one leaves the rest of the field's placeholders; fields after the
// last value stay as they are. A field never reaches past its line.
void FillTextFields(TextBlock& block, const FieldValueList& list);

}  // namespace pictoolkit
