/*
 * Checks the table that BuildFieldTable fills for the data-entry windows. Hand-written sample
 * records pin positions, lengths, buffers and links; a sweep over the whole table then tests what
 * samples cannot, that links stay inside a window and that no string or check entry is shared.
 * Another test writes through SetFieldText and reads the task's buffers directly, so table and
 * task data must agree. The string helpers need no shell and are tested on plain strings.
 */
#include "shell/field_table.h"

#include "tests/shell/field_fixture.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <utility>

namespace {

using shell::FieldBuffer;
using shell_test::FieldTest;

struct Expected {
  int index;
  int window;
  int x, y;
  FieldBuffer buffer;  // kNone: a check box
  int target;          // buffer entry, or check-table index
  int length, caret;
  // Links are field indexes. A field with no neighbour on a side links to itself, as field 0 does
  // for up, left and right.
  int up, down, left, right;
};

constexpr FieldBuffer kCheck = FieldBuffer::kNone;
constexpr FieldBuffer kLong = FieldBuffer::kLongTexts;
constexpr FieldBuffer kName = FieldBuffer::kNameTexts;
constexpr FieldBuffer kPhase = FieldBuffer::kPhaseNames;
constexpr FieldBuffer kRange = FieldBuffer::kRangeTexts;
constexpr FieldBuffer kWeight = FieldBuffer::kWeightTexts;
constexpr FieldBuffer kParam = FieldBuffer::kParameterTable;

// In window 44 the boxes run down columns of ten, so right adds 10 to the index and 16 to x: field
// 32 at x 207 leads to 42 at x 223. Down passes from the foot of one column to the head of the
// next, 41 to 42.
TEST_F(FieldTest, SampleRecordsFollowTheLayoutRules) {
  // Windows 45 to 51 repeat a pattern of 66 fields, six names and then 60 boxes, so window 46
  // starts at 102 + 66 = 168 and window 51 at 102 + 6 * 66 = 498. Buffer entries count on across
  // windows: the names of window 51 start at 6 * 6 = 36.
  const Expected cases[] = {
      {0, 43, 6, 97, kLong, 0, 39, 0, 0, 1, 0, 0},
      {1, 43, 6, 125, kLong, 1, 39, 0, 0, 2, 1, 1},
      {2, 43, 27, 171, kName, 0, 25, 0, 1, 3, 2, 12},
      {11, 43, 27, 297, kName, 9, 25, 0, 10, 12, 11, 21},
      {12, 43, 247, 171, kWeight, 0, 4, 3, 11, 13, 2, 22},
      {21, 43, 247, 297, kWeight, 9, 4, 3, 20, 22, 11, 31},
      {22, 43, 295, 171, kCheck, 0, 2, 0, 21, 23, 12, 22},
      {31, 43, 295, 297, kCheck, 9, 2, 0, 30, 31, 21, 31},
      {32, 44, 207, 188, kCheck, 10, 2, 0, 32, 33, 32, 42},
      {41, 44, 207, 305, kCheck, 19, 2, 0, 40, 42, 41, 51},
      {42, 44, 223, 188, kCheck, 20, 2, 0, 41, 43, 32, 52},
      {101, 44, 303, 305, kCheck, 79, 2, 0, 100, 101, 91, 101},
      {102, 45, 23, 125, kPhase, 0, 16, 0, 102, 103, 102, 105},
      {105, 45, 177, 125, kPhase, 3, 16, 0, 104, 106, 102, 105},
      {108, 45, 215, 188, kCheck, 80, 2, 0, 107, 109, 108, 118},
      {167, 45, 295, 305, kCheck, 139, 2, 0, 166, 167, 157, 167},
      {168, 46, 23, 125, kPhase, 6, 16, 0, 168, 169, 168, 171},
      {174, 46, 215, 188, kCheck, 140, 2, 0, 173, 175, 174, 184},
      {498, 51, 23, 125, kPhase, 36, 16, 0, 498, 499, 498, 501},
      {503, 51, 177, 149, kPhase, 41, 16, 0, 502, 504, 500, 503},
      {563, 51, 295, 305, kCheck, 499, 2, 0, 562, 563, 553, 563},
      {564, 52, 6, 211, kName, 10, 25, 0, 564, 565, 564, 574},
      {574, 52, 211, 211, kRange, 0, 6, 1, 573, 575, 564, 584},
      {593, 52, 271, 310, kRange, 19, 6, 1, 592, 593, 583, 593},
      {594, 53, 207, 185, kParam, 0, 11, 0, 594, 595, 594, 604},
      {603, 53, 207, 293, kParam, 9, 11, 0, 602, 604, 603, 613},
      {604, 53, 303, 185, kCheck, 500, 2, 0, 603, 605, 594, 604},
      {614, 53, 303, 305, kCheck, 510, 2, 0, 613, 614, 604, 614},
      {615, 54, 111, 131, kName, 20, 25, 0, 615, 616, 615, 615},
      {624, 54, 111, 266, kName, 29, 25, 0, 623, 624, 624, 624},
      {625, 55, 295, 85, kLong, 2, 40, 0, 625, 626, 625, 625},
      {634, 55, 295, 184, kLong, 11, 40, 0, 633, 634, 634, 634},
      {635, 56, 271, 197, kCheck, 511, 2, 0, 635, 636, 635, 635},
      {644, 56, 271, 305, kCheck, 520, 2, 0, 643, 644, 644, 644},
      {645, 57, 110, 70, FieldBuffer::kTaskFileName, 0, 57, 0, 645, 645, 645, 645},
  };
  for (const Expected& c : cases) {
    const shell::FieldRecord& f = shell::Field(*s, c.index);
    SCOPED_TRACE(c.index);
    EXPECT_EQ(f.window, c.window);
    EXPECT_EQ(f.x, c.x);
    EXPECT_EQ(f.y, c.y);
    EXPECT_EQ(f.is_check_box, c.buffer == kCheck ? 1 : 0);
    if (c.buffer == kCheck) {
      EXPECT_EQ(f.check_index, c.target);
    } else {
      EXPECT_EQ(f.buffer, c.buffer);
      EXPECT_EQ(f.buffer_index, c.target);
      // Zero is also the real check index of field 22, so is_check_box must be looked at before
      // this value means anything.
      EXPECT_EQ(f.check_index, 0);
    }
    EXPECT_EQ(f.max_length, c.length);
    EXPECT_EQ(f.caret_column, c.caret);
    EXPECT_EQ(f.up, c.up);
    EXPECT_EQ(f.down, c.down);
    EXPECT_EQ(f.left, c.left);
    EXPECT_EQ(f.right, c.right);
    EXPECT_EQ(f.ink_colour, 0);
    EXPECT_EQ(f.paper_colour, 14);
    EXPECT_EQ(f.focus_paper_colour, 12);
    EXPECT_EQ(f.focused, 0);
  }
}

TEST_F(FieldTest, EveryFieldBelongsToOneWindowAndLinksStayInIt) {
  std::map<int, int> per_window;
  std::set<int> check_indexes;
  std::set<std::pair<FieldBuffer, int>> targets;
  for (int i = 0; i < shell::kFieldCount; ++i) {
    const shell::FieldRecord& f = shell::Field(*s, i);
    SCOPED_TRACE(i);
    ++per_window[f.window];
    for (const int link : {f.up, f.down, f.left, f.right}) {
      // Asserted rather than expected, because the link is then used as an index into the table.
      ASSERT_GE(link, 0);
      ASSERT_LT(link, shell::kFieldCount);
      EXPECT_EQ(shell::Field(*s, link).window, f.window);
    }
    // Up and Down walk the window in index order.
    const bool first = i == 0 || shell::Field(*s, i - 1).window != f.window;
    // The bounds tests come first so that records -1 and kFieldCount are not asked for. Field 31
    // ends window 43, so its down link stays 31, and 32 opens window 44, so its up link stays 32.
    const bool last = i == shell::kFieldCount - 1 || shell::Field(*s, i + 1).window != f.window;
    EXPECT_EQ(f.up, first ? i : i - 1);
    EXPECT_EQ(f.down, last ? i : i + 1);
    if (f.is_check_box) {
      EXPECT_EQ(f.max_length, 2);
      EXPECT_TRUE(check_indexes.insert(f.check_index).second) << "check index used twice";
    } else {
      EXPECT_NE(f.buffer, FieldBuffer::kNone);
      EXPECT_LE(f.caret_column, f.max_length);
      EXPECT_TRUE(targets.insert({f.buffer, f.buffer_index}).second) << "string edited twice";
      // The text comes back padded with blanks, so even in a cleared task its size is the field's
      // length.
      EXPECT_EQ(Text(i).size(), f.max_length);
    }
  }
  // The counts add up to 646, for fields 0 to 645. Comparing whole maps also catches a field filed
  // under an unlisted window.
  const std::map<int, int> expected = {{43, 32}, {44, 70}, {45, 66}, {46, 66}, {47, 66}, {48, 66}, {49, 66},
                                       {50, 66}, {51, 66}, {52, 30}, {53, 21}, {54, 10}, {55, 10}, {56, 10},
                                       {57, 1}};
  EXPECT_EQ(per_window, expected);
  // The boxes cover the check table from 0 to 520 without a gap.
  EXPECT_EQ(check_indexes.size(), 521u);
  // With 521 different indexes, a lowest of 0 and a highest of 520 leave no room for a hole.
  EXPECT_EQ(*check_indexes.begin(), 0);
  EXPECT_EQ(*check_indexes.rbegin(), 520);
}

TEST_F(FieldTest, FieldsEditTheTaskBuffers) {
  EXPECT_EQ(s->task.task_file_name.view(), "task\\*.id");
  // The task keeps these nine characters unpadded; reading through the field adds 48 blanks.
  EXPECT_EQ(Text(645), Padded("task\\*.id", 57));
  shell::SetFieldText(*s, 12, "0.75");
  EXPECT_EQ(s->task.weight_texts[0].view(), "0.75");
  shell::SetFieldText(*s, 593, "1234567890");  // cut to the field
  EXPECT_EQ(s->task.range_texts[19].view(), "123456");
  shell::SetFieldText(*s, 503, "Pour");
  EXPECT_EQ(s->task.phase_names[41].view(), Padded("Pour", 16));
  EXPECT_EQ(Text(12), "0.75");
  EXPECT_EQ(shell::FirstFieldOfWindow(*s, 53), 594);
  EXPECT_EQ(shell::FirstFieldOfWindow(*s, 57), -1);  // the task-file name is not searched
  EXPECT_EQ(shell::FirstFieldOfWindow(*s, 37), -1);
  // Three runs of name fields share one numbering, equal to their entries in the name buffer: 2 to
  // 11 give 0 to 9, 564 to 573 give 10 to 19, and 615 to 624 give 20 to 29. The weight, parameter
  // and long-text fields tried here give -1.
  for (const auto& [field, code] : std::initializer_list<std::pair<int, int>>{
           {2, 0}, {11, 9}, {564, 10}, {573, 19}, {615, 20}, {624, 29}, {12, -1}, {594, -1}, {1, -1}})
    EXPECT_EQ(shell::CatalogueCodeIndex(field), code) << field;
}

TEST(FieldStrings, PadBlankAndTrim) {
  std::string text = "ab";
  shell::PadField(5, text);
  EXPECT_EQ(text, "ab   ");
  // A string already longer than the width is left as it is, not cut.
  shell::PadField(3, text);
  EXPECT_EQ(text, "ab   ");
  shell::TrimTrailingBlanks(text);
  EXPECT_EQ(text, "ab");
  shell::MakeBlankString(0, text);
  EXPECT_EQ(text, "");
  shell::MakeBlankString(3, text);
  EXPECT_EQ(text, "   ");
  EXPECT_EQ(shell::TextEndColumn("   "), 0);
  // The result is the column after the last non-blank, so the inner blank counts and the final one
  // does not.
  EXPECT_EQ(shell::TextEndColumn("a b "), 3);
}

}  // namespace
