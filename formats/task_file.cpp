// The task file codec.
#include "formats/task_file.h"

#include "formats/byte_codec.h"

namespace formats {
namespace {

std::string_view TrimRight(std::string_view s) {
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

template <std::size_t N, std::size_t C>
void WriteStrings(ByteWriter& w, const std::array<PString<C>, N>& strings) {
  for (const auto& s : strings) w.PString(s.view(), C);
}

template <std::size_t N, std::size_t C>
void ReadStrings(ByteReader& r, std::array<PString<C>, N>& strings) {
  for (auto& s : strings) s = r.PString(C);
}

}  // namespace

std::vector<std::uint8_t> EncodeTaskFile(const TaskData& t, bool working_copy) {
  ByteWriter w;
  w.PString(kTaskFileVersion, kTaskFileVersion.size());
  w.U8(t.has_optimal_values);
  WriteStrings(w, t.parameter_table);
  WriteStrings(w, t.long_texts);
  WriteStrings(w, t.name_texts);
  WriteStrings(w, t.phase_names);
  WriteStrings(w, t.range_texts);
  WriteStrings(w, t.weight_texts);
  for (const std::uint8_t b : t.check_table) w.U8(b);
  for (const std::int16_t c : t.catalogue_codes) w.I16(c);
  if (working_copy) w.PString(t.task_file_name.view(), 60);
  w.Fill(50);
  int last = -1;
  for (int i = 0; i < kNotebookLines; ++i)
    if (!TrimRight(t.notebook[static_cast<std::size_t>(i)].view()).empty()) last = i;
  w.I16(static_cast<std::int16_t>(last));
  for (int i = 0; i <= last; ++i) {
    const std::string_view line = TrimRight(t.notebook[static_cast<std::size_t>(i)].view());
    w.U8(static_cast<std::uint8_t>(line.size()));
    w.Bytes(line);
  }
  return w.Take();
}

TaskFileProblem DecodeTaskFile(std::span<const std::uint8_t> bytes, bool working_copy, TaskData& task) {
  ByteReader r(bytes);
  if (r.PString(kTaskFileVersion.size()) != kTaskFileVersion || !r.ok()) return TaskFileProblem::kWrongHeader;
  TaskData t;
  t.has_optimal_values = r.U8();
  ReadStrings(r, t.parameter_table);
  ReadStrings(r, t.long_texts);
  ReadStrings(r, t.name_texts);
  ReadStrings(r, t.phase_names);
  ReadStrings(r, t.range_texts);
  ReadStrings(r, t.weight_texts);
  for (std::uint8_t& b : t.check_table) b = r.U8();
  for (std::int16_t& c : t.catalogue_codes) c = r.I16();
  if (working_copy) t.task_file_name = r.PString(60);
  r.Skip(50);
  const int last = r.I16();
  if (!r.ok() || last < -1 || last >= kNotebookLines) return TaskFileProblem::kDamaged;
  for (auto& line : t.notebook) line = std::string(kNotebookWidth, ' ');
  for (int i = 0; i <= last; ++i) {
    const std::size_t n = r.U8();
    const std::string text = r.Bytes(n);
    if (!r.ok() || n > static_cast<std::size_t>(kNotebookWidth)) return TaskFileProblem::kDamaged;
    std::string padded = text + std::string(kNotebookWidth - n, ' ');
    t.notebook[static_cast<std::size_t>(i)] = padded;
  }
  if (!r.ok()) return TaskFileProblem::kDamaged;
  // The task file name belongs to the session; a task file does not carry it.
  if (!working_copy) t.task_file_name = task.task_file_name;
  task = t;
  return TaskFileProblem::kNone;
}

void ClearTaskData(TaskData& t) {
  const auto blanks = [](std::size_t n) { return std::string(n, ' '); };
  t.long_texts[0] = blanks(39);
  t.long_texts[1] = blanks(39);
  for (std::size_t i = 0; i < 30; ++i) t.name_texts[i] = blanks(25);
  for (std::size_t i = 0; i < 10; ++i) t.weight_texts[i] = "0.5 ";
  for (std::size_t i = 0; i < 42; ++i) t.phase_names[i] = blanks(16);
  for (std::size_t i = 0; i < 20; ++i) t.range_texts[i] = "0     ";
  for (auto& p : t.parameter_table) p = blanks(11);
  for (std::size_t i = 2; i < 12; ++i) t.long_texts[i] = blanks(40);
  for (auto& line : t.notebook) line = blanks(kNotebookWidth);
  t.check_table.fill(0);
  t.catalogue_codes.fill(-1);
  t.has_optimal_values = 0;
}

}  // namespace formats
