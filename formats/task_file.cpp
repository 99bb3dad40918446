// The task file codec.
#include "formats/task_file.h"

#include "formats/byte_codec.h"

#include <algorithm>

namespace formats {
namespace {

// Only blanks at the end go, so a line of nothing but blanks comes back empty; EncodeTaskFile
// relies on that to tell blank notebook lines.
std::string_view TrimRight(std::string_view s) {
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

// N and C are deduced from the array, so each string is written with its own declared room and the
// fields behind it keep their offsets: 20 strings of room 11 take 20 * 12 = 240 bytes.
template <std::size_t N, std::size_t C>
void WriteStrings(ByteWriter& w, const std::array<PString<C>, N>& strings) {
  for (const auto& s : strings) w.PString(s.view(), C);
}

// Must take the arrays in the order WriteStrings wrote them. A short file is not noticed here;
// DecodeTaskFile asks r.ok() after the fixed part.
template <std::size_t N, std::size_t C>
void ReadStrings(ByteReader& r, std::array<PString<C>, N>& strings) {
  for (auto& s : strings) s = r.PString(C);
}

// Calls f(entries, first, count, width) for each run of texts the shell
// uses, with the width its fields edit them in.
template <typename Task, typename F>
void ForEachUsedText(Task& t, F&& f) {
  // Entries 0 and 1 of long_texts are edited one character narrower than their room of 40; entries
  // 2 to 11 use all of it. Entries outside these runs, such as names 30 to 49, are not padded,
  // cleared or searched for line ends.
  f(t.long_texts, 0, 2, 39);   // title lines
  f(t.long_texts, 2, 10, 40);  // formulas
  f(t.name_texts, 0, 30, 25);
  f(t.phase_names, 0, 42, 16);
  f(t.range_texts, 0, 20, 6);
  f(t.weight_texts, 0, 10, 4);
  f(t.parameter_table, 0, 20, 11);
}

// A byte that ends a line or a text file: a text holding one could not
// reach the solver whole.
bool EndsALine(char c) { return c == '\r' || c == '\n' || c == '\x1A'; }

bool HasLineEnds(const TaskData& t) {
  bool found = false;
  ForEachUsedText(t, [&](const auto& entries, std::size_t first, std::size_t count, std::size_t) {
    // Once a text is found, `found` also ends the loops of the runs that follow at their first
    // test.
    for (std::size_t i = first; i < first + count && !found; ++i) {
      const std::string_view text = entries[i].view();
      found = std::find_if(text.begin(), text.end(), EndsALine) != text.end();
    }
  });
  return found;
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
  // No field records which form was written, so reader and writer must be given the same
  // working_copy; otherwise all that follows is off by 61 bytes.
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
  // Decoding goes into a local, so each early return leaves the caller's task as it was.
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
  // Bounds the index into the notebook before the loop uses it: 250 is the highest line, and -1
  // skips the loop.
  if (!r.ok() || last < -1 || last >= kNotebookLines) return TaskFileProblem::kDamaged;
  // Lines after the last stored one stay as these blanks.
  for (auto& line : t.notebook) line = std::string(kNotebookWidth, ' ');
  for (int i = 0; i <= last; ++i) {
    const std::size_t n = r.U8();
    const std::string text = r.Bytes(n);
    // The length is tested before the subtraction below, which is unsigned and would wrap for n =
    // 37. A line of 5 characters gets 31 blanks.
    if (!r.ok() || n > static_cast<std::size_t>(kNotebookWidth)) return TaskFileProblem::kDamaged;
    std::string padded = text + std::string(kNotebookWidth - n, ' ');
    t.notebook[static_cast<std::size_t>(i)] = padded;
  }
  // The notebook ends the file: bytes after it mean the file is not what it says.
  if (!r.ok() || r.remaining() != 0) return TaskFileProblem::kDamaged;
  if (HasLineEnds(t)) return TaskFileProblem::kDamaged;
  // The task file name belongs to the session; a task file does not carry it.
  if (!working_copy) t.task_file_name = task.task_file_name;
  task = t;
  return TaskFileProblem::kNone;
}

void PadTaskTexts(TaskData& t) {
  ForEachUsedText(t, [](auto& entries, std::size_t first, std::size_t count, std::size_t width) {
    for (std::size_t i = first; i < first + count; ++i) {
      std::string text(entries[i].view());
      // A title of 30 characters gets 9 blanks to reach 39; one of 40 is left alone.
      if (text.size() < width) entries[i] = text + std::string(width - text.size(), ' ');
    }
  });
  for (auto& line : t.notebook) {
    std::string text(line.view());
    if (text.size() < static_cast<std::size_t>(kNotebookWidth)) line = text + std::string(kNotebookWidth - text.size(), ' ');
  }
}

void ClearTaskData(TaskData& t) {
  ForEachUsedText(t, [](auto& entries, std::size_t first, std::size_t count, std::size_t width) {
    for (std::size_t i = first; i < first + count; ++i) entries[i] = std::string(width, ' ');
  });
  // These defaults overwrite the blanks just set, so they must come after them, and they carry
  // their own padding to widths 4 and 6.
  for (std::size_t i = 0; i < 10; ++i) t.weight_texts[i] = "0.5 ";
  for (std::size_t i = 0; i < 20; ++i) t.range_texts[i] = "0     ";
  for (auto& line : t.notebook) line = std::string(kNotebookWidth, ' ');
  t.check_table.fill(0);
  t.catalogue_codes.fill(-1);
  t.has_optimal_values = 0;
}

}  // namespace formats
