// The task file: a task as the shell keeps it, saved by the user (task\*.id)
// and as the working copy current.tmp that carries it across the other
// programs' runs. Little-endian, length-prefixed strings in their full room:
//   0     26   header: length 25, "QUARTEX_VER_3.0" and 10 blanks
//   26    1    has optimal values
//   27    240  parameter table, 20 x string[11] (optimal values from 147)
//   267   492  long texts, 12 x string[40]
//   759   1300 names, 50 x string[25]
//   2059  850  phase names, 50 x string[16]
//   2909  350  range texts, 50 x string[6]
//   3259  250  weight texts, 50 x string[4]
//   3509  550  check table
//   4059  80   catalogue codes, 40 x int16
//   4139  61   current.tmp only: the task file name, string[60]
//   +50        reserved, zero
//   then the notebook: int16 N (last non-blank line, -1 for none), lines
//   0..N as a length byte and the characters without trailing blanks.
#pragma once

#include "formats/pstring.h"

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace formats {

inline constexpr std::string_view kTaskFileVersion = "QUARTEX_VER_3.0          ";  // 25 characters
inline constexpr std::size_t kTaskFileFixedSize = 4189;     // a task file without its notebook
inline constexpr std::size_t kWorkingCopyExtra = 61;        // the task file name of current.tmp
inline constexpr std::size_t kOptimalValuesOffset = 147;    // parameter table entries 10..19
inline constexpr std::size_t kHasOptimalValuesOffset = 26;
inline constexpr int kNotebookLines = 251;
inline constexpr int kNotebookWidth = 36;

struct TaskData {
  std::uint8_t has_optimal_values = 0;
  std::array<PString<11>, 20> parameter_table{};
  std::array<PString<40>, 12> long_texts{};
  std::array<PString<25>, 50> name_texts{};
  std::array<PString<16>, 50> phase_names{};
  std::array<PString<6>, 50> range_texts{};
  std::array<PString<4>, 50> weight_texts{};
  std::array<std::uint8_t, 550> check_table{};
  std::array<std::int16_t, 40> catalogue_codes{};
  PString<60> task_file_name;
  std::array<PString<kNotebookWidth>, kNotebookLines> notebook{};
};

// An empty task as the shell starts one: blank texts padded to their width,
// weights "0.5", bounds "0", no ticks, every catalogue code -1. The entries
// the program does not use and the task file name are left as they are.
void ClearTaskData(TaskData& task);

// Pads every text the shell edits to its field's width with blanks (a
// longer one is left as it is), so that a file written with short entries
// reads as the same task as one typed in.
void PadTaskTexts(TaskData& task);

std::vector<std::uint8_t> EncodeTaskFile(const TaskData& task, bool working_copy);

enum class TaskFileProblem { kNone, kWrongHeader, kDamaged };

// Decodes a whole file. Nothing of `task` changes unless the file is sound:
// its header, every length against its room, the notebook's count and
// lines, the file ending where its notebook ends, no CR, LF or Ctrl-Z in a
// text that the shell edits (it would break the line of b1.tmp it goes into). The notebook lines come back padded to 36.
TaskFileProblem DecodeTaskFile(std::span<const std::uint8_t> bytes, bool working_copy, TaskData& task);

}  // namespace formats
