// Reading b1.tmp section by section.
#include "solverlib/task_reader.h"

#include <algorithm>

#include "formats/number_text.h"
#include "solverlib/formula_scanner.h"
#include "solverlib/text_reader.h"

namespace solver {
namespace {

// Reads fields in file order and keeps the first failure.
class SectionReader {
 public:
  SectionReader(std::string_view bytes, TaskReadResult& result) : in_(bytes), result_(result) {}

  bool ok() const { return result_.ok(); }

  std::int32_t Integer(std::string_view field) {
    std::int32_t v = 0;
    if (ok()) Check(in_.ReadInteger(v), field);
    return ok() ? v : 0;
  }
  std::uint8_t Byte(std::string_view field) {
    return static_cast<std::uint8_t>(Integer(field) & 0xFF);
  }
  std::int16_t Word(std::string_view field) {
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(Integer(field) & 0xFFFF));
  }
  float Single(std::string_view field) {
    double v = 0;
    if (ok()) Check(in_.ReadReal(v), field);
    if (ok() && !formats::FitsSingle(v)) Fail(TaskReadResult::Status::kBadNumber, field);
    return ok() ? static_cast<float>(v) : 0.0f;
  }
  std::string_view Rest() { return ok() ? in_.ReadRestOfLine() : std::string_view(); }
  std::string_view Line(std::string_view field) {
    std::string_view line;
    if (ok()) Check(in_.ReadLine(line), field);
    return line;
  }
  // A count line: the number, then the comment after it, which is skipped.
  int Count(std::string_view field, int capacity) {
    const int count = Byte(field);
    Rest();
    if (count > capacity) result_.truncated = true;
    return count;
  }

 private:
  void Check(TextReader::Status status, std::string_view field) {
    if (status == TextReader::Status::kBadNumber) Fail(TaskReadResult::Status::kBadNumber, field);
    else if (status == TextReader::Status::kEndOfFile) Fail(TaskReadResult::Status::kShortFile, field);
  }
  void Fail(TaskReadResult::Status status, std::string_view field) {
    result_.status = status;
    result_.line = in_.line();
    result_.field = field;
  }

  TextReader in_;
  TaskReadResult& result_;
};

// Entries beyond a table are read to keep the file position but not kept,
// and neither are their names.
std::uint8_t KeepName(bool keep, StringList& strings, std::string_view name) {
  return keep ? AddTaskString(strings, name) : 0;
}

}  // namespace

void SplitParameterText(std::string_view text, formats::PString<3>& code, std::string_view& name) {
  const auto skip_blanks = [](std::string_view s) {
    const std::size_t first = s.find_first_not_of(' ');
    return first == std::string_view::npos ? std::string_view() : s.substr(first);
  };
  std::string_view s = skip_blanks(text);
  const std::size_t blank = s.find(' ');
  if (blank == std::string_view::npos) {
    code = std::string_view();
    name = s;
    return;
  }
  code = LowerLatin(s.substr(0, blank));
  name = skip_blanks(s.substr(blank));
}

TaskReadResult ReadTaskFile(std::string_view bytes, TaskTables& task, StringList& strings) {
  TaskReadResult result;
  SectionReader in(bytes, result);
  task = TaskTables{};
  strings = StringList{};

  task.task_flag = in.Byte("task flag");
  in.Rest();
  task.title_index = AddTaskString(strings, in.Line("task title"));
  task.text_index = AddTaskString(strings, in.Line("task text"));

  const int indicators = in.Count("indicator count", kMaxIndicators);
  for (int k = 1; k <= indicators && in.ok(); ++k) {
    IndicatorEntry e;
    e.id = in.Word("indicator id");
    e.weight = in.Single("indicator weight");
    e.direction = in.Byte("indicator direction");
    const std::string_view name = in.Rest();
    const bool keep = k <= kMaxIndicators;
    e.name_index = KeepName(keep && in.ok(), strings, name);
    if (keep) task.indicators[k - 1] = e;
  }
  task.indicator_count = static_cast<std::uint8_t>(std::min(indicators, kMaxIndicators));

  const int parameters = in.Count("parameter count", kMaxParameters);
  for (int p = 1; p <= parameters && in.ok(); ++p) {
    ParameterEntry e;
    e.id = in.Word("parameter id");
    e.minimum = in.Single("parameter minimum");
    e.maximum = in.Single("parameter maximum");
    std::string_view name;
    SplitParameterText(in.Rest(), e.code, name);
    const bool keep = p <= kMaxParameters;
    e.name_index = KeepName(keep && in.ok(), strings, name);
    if (keep) task.parameters[p - 1] = e;
  }
  task.parameter_count = static_cast<std::uint8_t>(std::min(parameters, kMaxParameters));

  const int phases = in.Count("phase count", kMaxPhases);
  for (int h = 1; h <= phases && in.ok(); ++h) {
    PhaseEntry e;
    const int items = in.Byte("item count of a phase");
    if (items > kMaxPhaseItems) result.truncated = true;
    for (int t = 0; t < items && in.ok(); ++t) {
      const std::uint8_t item = in.Byte("indicator number of a phase");
      if (t < kMaxPhaseItems) e.items[t] = item;
    }
    e.item_count = static_cast<std::uint8_t>(std::min(items, kMaxPhaseItems));
    const std::string_view name = in.Rest();
    const bool keep = h <= kMaxPhases;
    e.name_index = KeepName(keep && in.ok(), strings, name);
    if (keep) task.phases[h - 1] = e;
  }
  task.phase_count = static_cast<std::uint8_t>(std::min(phases, kMaxPhases));

  const int elements = in.Count("element count", kMaxElements);
  for (int j = 1; j <= elements && in.ok(); ++j) {
    ElementEntry e;
    e.element_code = in.Word("element code");
    e.element_flag = in.Byte("element flag");
    const std::string_view name = in.Rest();
    const bool keep = j <= kMaxElements;
    e.name_index = KeepName(keep && in.ok(), strings, name);
    if (keep) task.elements[j - 1] = e;
  }
  task.element_count = static_cast<std::uint8_t>(std::min(elements, kMaxElements));

  const int formulas = in.Count("formula count", kMaxFormulas);
  for (int i = 1; i <= formulas && in.ok(); ++i) {
    const std::string_view line = in.Line("formula");
    if (i <= kMaxFormulas) task.formulas[i - 1] = line;
  }
  task.formula_count = static_cast<std::uint8_t>(std::min(formulas, kMaxFormulas));
  return result;
}

StopReason TaskReadResult::Reason() const {
  StopReason r{"b1.tmp line " + std::to_string(line) + ":", {}};
  if (status == Status::kBadNumber) r.problem = "the " + std::string(field) + " is not a number";
  else r.problem = "the file ends before the " + std::string(field);
  return r;
}

}  // namespace solver
