// The two fields of the task shell's working copy current.tmp that the solver
// writes back: the flag that optimal values are present and the column of the
// parameter table that shows them (`OptimalValueColumn`), at their offsets in
// the task-file layout, every other byte left as it is.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "formats/file_store.h"
#include "formats/pstring.h"
#include "formats/task_file.h"

namespace formats {

inline constexpr std::string_view kWorkingTaskFileName = "current.tmp";
// The task file's header: a length byte, then the version text.
inline constexpr std::size_t kTaskHeaderSize = kTaskFileVersion.size() + 1;
inline constexpr std::size_t kHasOptimalValuesAt = kHasOptimalValuesOffset;
// `ParameterTable`: 20 entries of String[11], 12 bytes each.
inline constexpr std::size_t kParameterTableAt = kHasOptimalValuesOffset + 1;
inline constexpr std::size_t kParameterTableEntries = 20;
inline constexpr std::size_t kParameterTextWidth = 11;
inline constexpr std::size_t kParameterEntrySize = kParameterTextWidth + 1;
// Entries 10..19 hold the optimal values of parameters 1..10 (`OptimalValueColumn`).
inline constexpr std::size_t kOptimalValueRow = 10;
inline constexpr int kOptimalValueParameters = 10;

// The 26 header bytes every task file begins with.
std::string TaskFileHeader();

// Where the optimal value of parameter p (1..10) is kept.
constexpr std::size_t OptimalValueColumnAt(int p) {
  return kParameterTableAt + kParameterEntrySize * (kOptimalValueRow + static_cast<std::size_t>(p) - 1);
}

// The value as the shell shows it: fixed point with 2 decimals, right-aligned
// in 11 characters ("       1.50"); a value too wide for that in exponent
// form (" 1.5000E+12") instead of cut.
PString<kParameterTextWidth> FormatOptimalValue(double value);

struct OptimalValueEntry {
  int parameter = 0;  // 1..10; others are not written
  float value = 0;
};

enum class TaskPatchStatus {
  kDone,
  kNoFile,        // there is no working copy to patch
  kNotATaskFile,  // it lacks the header or is too short to hold the parameter table
  kIoError,
};

// Marks the working copy as holding optimal values and writes each value
// into its parameter's row, leaving every other byte as it was.
TaskPatchStatus PatchOptimalValues(FileStore& work, std::span<const OptimalValueEntry> values);

}  // namespace formats

static_assert(formats::OptimalValueColumnAt(1) == formats::kOptimalValuesOffset);
