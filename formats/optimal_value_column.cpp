// The solver's fields of the working copy.
#include "formats/optimal_value_column.h"

#include <cmath>
#include <cstdio>
#include <vector>

#include "formats/byte_codec.h"

namespace formats {

// Patches the solver's results into an existing task file in place. The patch first checks the
// length and the header text, and only then sets the flag and writes the formatted values, each at
// the offset computed from its parameter number. The stored text is the one the formatter makes to
// fit the 11 characters of a table entry.
std::string TaskFileHeader() {
  return std::string(1, static_cast<char>(kTaskFileVersion.size())) + std::string(kTaskFileVersion);
}

PString<kParameterTextWidth> FormatOptimalValue(double value) {
  char text[64];
  // A huge value is cut at 63 characters here, which is still wider than the field, so the loop
  // below replaces it.
  std::snprintf(text, sizeof text, "%11.2f", value);
  // A small negative value shows as 0.00, not as -0.00.
  if (std::string_view(text) == "      -0.00") std::snprintf(text, sizeof text, "%11.2f", 0.0);
  // Fewer mantissa digits until the exponent form fits the field.
  for (int digits = 4; std::string_view(text).size() > kParameterTextWidth && digits >= 0; --digits)
    std::snprintf(text, sizeof text, "%11.*E", digits, value);
  return PString<kParameterTextWidth>(text);
}

TaskPatchStatus PatchOptimalValues(FileStore& work, std::span<const OptimalValueEntry> values) {
  if (!work.Exists(kWorkingTaskFileName)) return TaskPatchStatus::kNoFile;
  auto file = work.Open(kWorkingTaskFileName, OpenMode::kReadWrite);
  if (!file) return TaskPatchStatus::kIoError;
  const auto size = file->Size();
  if (!size) return TaskPatchStatus::kIoError;
  std::vector<std::uint8_t> header(kTaskHeaderSize);
  // The file must reach the end of the whole table, so the writes below replace bytes and never
  // extend it.
  if (*size < kParameterTableAt + kParameterTableEntries * kParameterEntrySize) return TaskPatchStatus::kNotATaskFile;
  if (!file->ReadAt(0, header)) return TaskPatchStatus::kIoError;
  if (std::string_view(reinterpret_cast<const char*>(header.data()), header.size()) != TaskFileHeader())
    return TaskPatchStatus::kNotATaskFile;

  const std::uint8_t present = 1;
  if (!file->WriteAt(kHasOptimalValuesAt, {&present, 1})) return TaskPatchStatus::kIoError;
  for (const auto& entry : values) {
    // Another number would land in a different row or outside the table; parameter 3 goes to entry
    // 12, 144 bytes into it.
    if (entry.parameter < 1 || entry.parameter > kOptimalValueParameters) continue;
    ByteWriter w;
    w.PString(FormatOptimalValue(entry.value), kParameterTextWidth);
    if (!file->WriteAt(OptimalValueColumnAt(entry.parameter), w.bytes())) return TaskPatchStatus::kIoError;
  }
  return file->Flush() ? TaskPatchStatus::kDone : TaskPatchStatus::kIoError;
}

}  // namespace formats
