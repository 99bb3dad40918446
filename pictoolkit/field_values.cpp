// Field-value lists.
#include "pictoolkit/field_values.h"

namespace pictoolkit {

bool AppendFieldValue(FieldValueList& list, std::string_view value) {
  // The 2 covers this value's '#' and the closing '@', so the loop in SplitFieldValues, which
  // stops at 2048, reaches every mark.
  if (list.text.size() + value.size() + 2 > kFieldValueListRoom) return false;
  list.text.append(value);
  list.text.push_back('#');
  return true;
}

// Call once per list: "ab#c#" gains its '@', gets the starts 0, 3 and 5, and returns 2 after 5 is
// dropped. A second call finds no '#', empties the starts and returns 0.
int SplitFieldValues(FieldValueList& list) {
  list.text.push_back('@');
  list.starts.assign(1, 0);
  for (std::size_t i = 0; i < list.text.size() && i < kFieldValueListRoom; ++i) {
    // The first '@' ends the split, so the values themselves must not contain one.
    if (list.text[i] == '@') break;
    if (list.text[i] == '#') {
      list.text[i] = '\0';
      list.starts.push_back(i + 1);
    }
  }
  const int count = static_cast<int>(list.starts.size()) - 1;
  list.starts.pop_back();  // the start after the last value is no value
  return count;
}

std::string_view FieldValue(const FieldValueList& list, std::size_t index) {
  if (index >= list.starts.size()) return {};
  const std::string_view rest = std::string_view(list.text).substr(list.starts[index]);
  return rest.substr(0, rest.find('\0'));
}

void FillTextFields(TextBlock& block, const FieldValueList& list) {
  std::size_t next = 0;
  std::size_t i = 0;
  while (i < block.size() && block[i] != formats::kMessageTextEnd && next < list.starts.size()) {
    if (block[i] != '@') {
      ++i;
      continue;
    }
    const std::string_view value = FieldValue(list, next++);
    std::size_t j = i + 1, k = 0;
    // A NUL or the text's end also stops the field, so an unclosed '@' still uses up its value.
    for (; j < block.size() && block[j] != '@' && block[j] != 0 && block[j] != formats::kMessageTextEnd; ++j)
      if (k < value.size()) block[j] = static_cast<std::uint8_t>(value[k++]);
    // After a closing '@' the character that follows it opens no field.
    i = j < block.size() && block[j] == '@' ? j + 2 : j;
  }
}

}  // namespace pictoolkit
