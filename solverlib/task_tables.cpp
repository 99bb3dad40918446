// Task tables: look-ups shared by the analysis steps.
#include "solverlib/task_tables.h"

namespace solver {

const ElementEntry& TaskTables::ElementOfParameter(int p) const {
  // Static, so the returned reference stays valid after the call.
  static constexpr ElementEntry kNoElement{kTypedElementCode, 0, 0};
  if (p < 1 || p > element_count) return kNoElement;
  return elements[p - 1];
}

int FindParameterByCode(const TaskTables& task, std::string_view code) {
  // A one-word parameter text leaves its code empty, and without this test an empty code would
  // match that parameter.
  if (code.empty()) return 0;
  for (int p = 1; p <= task.parameter_count; ++p)
    if (task.Parameter(p).code.view() == code) return p;
  return 0;
}

std::uint8_t AddTaskString(StringList& list, std::string_view text) {
  // At most 90 texts are held, so the returned index fits a byte.
  if (list.count >= kMaxTaskStrings) return 0;
  list.texts[list.count] = text;
  ++list.count;
  return static_cast<std::uint8_t>(list.count);
}

}  // namespace solver
