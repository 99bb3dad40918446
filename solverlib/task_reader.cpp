// The task tables from b1.tmp as its codec reads it.
#include "solverlib/task_reader.h"

#include <algorithm>

#include "formats/solver_input_file.h"
#include "solverlib/formula_scanner.h"

namespace solver {
namespace {

// Keeps the low 8 bits, so a number outside 0..255 wraps instead of failing: 300 becomes 44 and -1
// becomes 255.
std::uint8_t Low8(std::int32_t v) { return static_cast<std::uint8_t>(v & 0xFF); }
// The step through the unsigned type lets the upper half of the range turn negative: 40000 is
// stored as -25536.
std::int16_t Low16(std::int32_t v) { return static_cast<std::int16_t>(static_cast<std::uint16_t>(v & 0xFFFF)); }

}  // namespace

void SplitParameterText(std::string_view text, formats::PString<3>& code, std::string_view& name) {
  const auto skip_blanks = [](std::string_view s) {
    const std::size_t first = s.find_first_not_of(' ');
    return first == std::string_view::npos ? std::string_view() : s.substr(first);
  };
  std::string_view s = skip_blanks(text);
  const std::size_t blank = s.find(' ');
  // A blank after the only word counts as a separator: "x " gives code "x" and an empty name,
  // while "x" gives an empty code and the name "x". A text of blanks alone gives two empty
  // results.
  if (blank == std::string_view::npos) {
    code = std::string_view();
    name = s;
    return;
  }
  code = LowerLatin(s.substr(0, blank));
  name = skip_blanks(s.substr(blank));
}

TaskReadResult ReadTaskFile(std::string_view bytes, TaskTables& task, StringList& strings) {
  formats::SolverInputFile file;
  const formats::SolverInputRead read = formats::DecodeSolverInputFile(bytes, file);
  TaskReadResult result;
  // A failed read does not return here: what was decoded still goes into the tables below, and
  // only the status tells the caller that they are incomplete.
  if (!read.ok()) {
    result.status = read.status == formats::SolverInputRead::Status::kBadNumber ? TaskReadResult::Status::kBadNumber
                                                                               : TaskReadResult::Status::kShortFile;
    result.line = read.line;
    result.field = read.field;
  }
  // Both are cleared first, because the loops below write only the entries that were read and the
  // names are appended to the list.
  task = TaskTables{};
  strings = StringList{};

  task.task_flag = Low8(file.option);
  // The order of these calls fixes the name indexes: title 1, text 2, then the names table by
  // table. With every table full that makes 2 + 10 + 10 + 50 + 10 = 82 texts, so the list of 90
  // cannot overflow here.
  task.title_index = AddTaskString(strings, file.title);
  task.text_index = AddTaskString(strings, file.text);

  // Entries beyond a table are dropped, and so are their names.
  const auto kept = [&](std::size_t count, int capacity) {
    // One flag serves all tables and stays set: 12 indicators give a count of 10 and mark the
    // whole result as truncated.
    if (count > static_cast<std::size_t>(capacity)) result.truncated = true;
    return static_cast<int>(std::min<std::size_t>(count, static_cast<std::size_t>(capacity)));
  };
  task.indicator_count = static_cast<std::uint8_t>(kept(file.indicators.size(), kMaxIndicators));
  for (int k = 0; k < task.indicator_count; ++k) {
    const auto& in = file.indicators[static_cast<std::size_t>(k)];
    IndicatorEntry& e = task.indicators[static_cast<std::size_t>(k)];
    e.id = Low16(in.code);
    e.weight = static_cast<float>(in.weight.value);
    e.direction = Low8(in.direction);
    e.name_index = AddTaskString(strings, in.rest);
  }
  task.parameter_count = static_cast<std::uint8_t>(kept(file.parameters.size(), kMaxParameters));
  for (int p = 0; p < task.parameter_count; ++p) {
    const auto& in = file.parameters[static_cast<std::size_t>(p)];
    ParameterEntry& e = task.parameters[static_cast<std::size_t>(p)];
    e.id = Low16(in.code);
    // The field value is not touched, so it stays at UNDEFINED_VALUE until the analysis computes
    // it.
    e.minimum = static_cast<float>(in.lower.value);
    e.maximum = static_cast<float>(in.upper.value);
    std::string_view name;
    SplitParameterText(in.rest, e.code, name);
    e.name_index = AddTaskString(strings, name);
  }
  task.phase_count = static_cast<std::uint8_t>(kept(file.phases.size(), kMaxPhases));
  for (int h = 0; h < task.phase_count; ++h) {
    const auto& in = file.phases[static_cast<std::size_t>(h)];
    PhaseEntry& e = task.phases[static_cast<std::size_t>(h)];
    // A phase with too many items is itself kept with its first ten, and sets the same truncated
    // flag.
    e.item_count = static_cast<std::uint8_t>(kept(in.items.size(), kMaxPhaseItems));
    for (int t = 0; t < e.item_count; ++t) e.items[static_cast<std::size_t>(t)] = Low8(in.items[static_cast<std::size_t>(t)]);
    e.name_index = AddTaskString(strings, in.rest);
  }
  task.element_count = static_cast<std::uint8_t>(kept(file.elements.size(), kMaxElements));
  for (int j = 0; j < task.element_count; ++j) {
    const auto& in = file.elements[static_cast<std::size_t>(j)];
    ElementEntry& e = task.elements[static_cast<std::size_t>(j)];
    e.element_code = Low16(in.code);
    e.element_flag = Low8(in.flag);
    e.name_index = AddTaskString(strings, in.rest);
  }
  task.formula_count = static_cast<std::uint8_t>(kept(file.formulas.size(), kMaxFormulas));
  for (int i = 0; i < task.formula_count; ++i) task.formulas[static_cast<std::size_t>(i)] = file.formulas[static_cast<std::size_t>(i)];
  return result;
}

// Meant for a result that is not ok: any status but kBadNumber, kOk included, gets the wording of
// a short file. Message() therefore tests ok() first.
StopReason TaskReadResult::Reason() const {
  StopReason r{"b1.tmp line " + std::to_string(line) + ":", {}};
  if (status == Status::kBadNumber) r.problem = "the " + std::string(field) + " is not a number";
  else r.problem = "the file ends before the " + std::string(field);
  return r;
}

}  // namespace solver
