/*
 * Checks the text form of optimal values and the patch that writes them into an existing task
 * file. The patch works on a named file in a store: it checks the header and the length, sets a
 * flag byte and overwrites only the rows it was given values for. Tests compare the whole file
 * afterwards, so a stray write anywhere is noticed.
 */
#include "formats/optimal_value_column.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace formats;
using Bytes = std::vector<std::uint8_t>;

// A working copy: the header, then bytes of a known pattern.
Bytes WorkingCopy(std::size_t size = 4250) {
  // The header takes 26 bytes: a length byte of 25 and its text. Byte 26, the flag, starts as 26 *
  // 7 = 182, so setting it to 1 is visible.
  const std::string header = TaskFileHeader();
  Bytes bytes(header.begin(), header.end());
  for (std::size_t i = bytes.size(); i < size; ++i) bytes.push_back(static_cast<std::uint8_t>(i * 7 % 251));
  return bytes;
}

// Builds a table entry as stored: a length byte, then the text. An 11-character value takes 12
// bytes, which is the distance between rows.
Bytes Entry(std::string_view text) {
  Bytes b(1 + text.size());
  b[0] = static_cast<std::uint8_t>(text.size());
  std::copy(text.begin(), text.end(), b.begin() + 1);
  return b;
}

TEST(OptimalValueColumn, HeaderAndOffsets) {
  EXPECT_EQ(TaskFileHeader(), std::string("\x19QUARTEX_VER_3.0") + std::string(10, ' '));
  // Row n starts at 147 + 12 * (n - 1), so row 3 is at 171.
  EXPECT_EQ(OptimalValueColumnAt(1), 147u);
  EXPECT_EQ(OptimalValueColumnAt(3), 171u);
  EXPECT_EQ(OptimalValueColumnAt(10), 255u);  // the last entry ends with the table at 267
}

TEST(OptimalValueColumn, OptimalValueText) {
  struct Case { double value; const char* text; };
  // Values are right-aligned to 11 characters with two decimals. The sign is settled after
  // rounding: -0.004 loses it, -0.006 keeps it as -0.01.
  const Case cases[] = {
      {1.5, "       1.50"},
      {0, "       0.00"},
      {-2.25, "      -2.25"},
      {0.004, "       0.00"},
      {-0.004, "       0.00"},  // never -0.00
      {-0.0, "       0.00"},
      {-1e-30, "       0.00"},
      {-0.006, "      -0.01"},
      {99.999, "     100.00"},
      {12345678.5, "12345678.50"},   // exactly 11 characters
      {123456789.0, " 1.2346E+08"},  // too wide: exponent form, not cut
      {-123456789.0, "-1.2346E+08"},
      {3.4e38, " 3.4000E+38"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FormatOptimalValue(c.value).view(), c.text) << c.value;
    EXPECT_LE(FormatOptimalValue(c.value).size(), kParameterTextWidth);
  }
}

TEST(OptimalValueColumn, PatchWritesTheFlagAndTheRowsOfTheValues) {
  MemoryFileStore work;
  const Bytes before = WorkingCopy();
  ASSERT_TRUE(WriteWholeFile(work, kWorkingTaskFileName, before));
  // Rows 11 and 0 lie outside the table's 1 to 10. They are skipped, and the patch still reports
  // kDone.
  const OptimalValueEntry values[] = {{1, 1.5f}, {3, -20.0f}, {11, 4.0f}, {0, 4.0f}};
  EXPECT_EQ(PatchOptimalValues(work, values), TaskPatchStatus::kDone);

  Bytes expected = before;
  expected[26] = 1;
  const Bytes first = Entry("       1.50"), third = Entry("     -20.00");
  std::copy(first.begin(), first.end(), expected.begin() + 147);
  std::copy(third.begin(), third.end(), expected.begin() + 171);
  EXPECT_EQ(ReadWholeFile(work, kWorkingTaskFileName), expected);  // 159..170 and the rest as they were
}

TEST(OptimalValueColumn, PatchLeavesWhatIsNoWorkingCopyAlone) {
  const OptimalValueEntry values[] = {{1, 1.5f}};
  MemoryFileStore work;
  EXPECT_EQ(PatchOptimalValues(work, values), TaskPatchStatus::kNoFile);
  EXPECT_FALSE(work.Exists(kWorkingTaskFileName));

  struct Case { const char* what; Bytes bytes; };
  Bytes other_version = WorkingCopy();
  // Byte 13 is the major version digit within the header text.
  other_version[13] = '2';
  std::vector<Case> cases = {
      {"other version", other_version},
      {"shorter than the parameter table", WorkingCopy(266)},
      {"empty", Bytes{}},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(WriteWholeFile(work, kWorkingTaskFileName, c.bytes));
    EXPECT_EQ(PatchOptimalValues(work, values), TaskPatchStatus::kNotATaskFile) << c.what;
    EXPECT_EQ(ReadWholeFile(work, kWorkingTaskFileName), c.bytes) << c.what;
  }
  // 267 bytes, just enough to hold the last row, is the shortest length accepted; 266 was refused
  // above.
  ASSERT_TRUE(WriteWholeFile(work, kWorkingTaskFileName, WorkingCopy(267)));
  EXPECT_EQ(PatchOptimalValues(work, values), TaskPatchStatus::kDone);
}

}  // namespace
