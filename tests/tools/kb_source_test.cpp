/*
 * Pins down the text form of the knowledge base: what ParseKbSource accepts, what it stores, and
 * which message it gives for a mistake. The source goes in as a string with a file name, and the
 * result carries both the parsed records and a list of errors, empty on success. Messages start
 * with the file name and a line: the faulty line for a bad field, the record's opening line for
 * something missing or too large in the record as a whole.
 */
#include "tools/kbc/kb_source.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cp866/cp866.h"

namespace kbc {
namespace {

TEST(KbSource, FieldsAndTexts) {
  // One blank after the bar is dropped, further blanks stay, and a bare bar is an empty line. A
  // '#' line outside the bar is skipped even in the middle of a text, while "| #3" is text. The \r
  // of a line end is dropped as well.
  const auto parsed = ParseKbSource(
      "code-groups\n"
      "  2 = 910 1164\n"
      "elc 1\r\n"
      "  item-a 787\n"
      "  item-b 1164\n"
      "  list 1 65535\n"
      "  text\n"
      "  |  Два  пробела\n"
      "  |\n"
      "  # not a line of the text\n"
      "  | #3\n"
      "std 1\n"
      "  list 7:0 8:99 9\n"
      "  text\n"
      "  text\n"
      "  | second\n",
      "t.kb");
  // The streamed errors[0] is evaluated only when the assert fails, and then the list is not
  // empty.
  ASSERT_TRUE(parsed.errors.empty()) << parsed.errors[0];
  const auto& s = parsed.source;
  EXPECT_EQ(s.code_groups.groups[2][0], 1);
  // Item-B entries are stored less 909, so that 910 to 1164 fit one byte as 1 to 255.
  EXPECT_EQ(s.code_groups.groups[2][1], 255);
  ASSERT_EQ(s.elc_records.size(), 1u);
  const auto& elc = s.elc_records[0];
  EXPECT_EQ(elc.index.item_a, 787);
  EXPECT_EQ(elc.index.item_b, 255);
  EXPECT_EQ(elc.list, (std::vector<std::uint16_t>{1, 65535}));
  EXPECT_EQ(elc.text.lines, (std::vector<std::string>{" Два  пробела"_cp866.str(), "", "#3"}));
  ASSERT_EQ(s.std_records.size(), 1u);
  // An item without ':number' gets the number 0.
  EXPECT_EQ(s.std_records[0].list, (std::vector<formats::StdListItem>{{7, 0}, {8, 99}, {9, 0}}));
  EXPECT_TRUE(s.std_records[0].texts[0].lines.empty());
  EXPECT_EQ(s.std_records[0].texts[1].lines, std::vector<std::string>{"second"});
}

TEST(KbSource, MistakesAreReportedWithTheirLine) {
  const std::string elc = "elc 1\n  item-a 1\n  item-b 910\n  list 1\n";
  struct Case {
    std::string source;
    std::string error;  // the start of the first error
  };
  // Limits are tried just outside: 908 below 909, 65536 above 65535, 41 characters above 40. The
  // entry 909 lies in the range of item-b but is refused in a code group, where less 909 it would
  // be 0, the mark of a free place.
  const std::vector<Case> cases = {
      {"elc 2\n  item-a 1\n  item-b 910\n  list 1\n", "k:1: expected \"elc 1\""},
      {elc + "elc 1\n  item-a 1\n  item-b 910\n  list 1\n", "k:5: expected \"elc 2\""},
      {"elc 1\n  item-b 910\n  list 1\n", "k:1: the record needs item-a"},
      {"elc 1\n  item-a 1\n  item-b 908\n  list 1\n", "k:3: item-b takes one number from 909 to 1164"},
      {"elc 1\n  item-a 65536\n  item-b 910\n  list 1\n", "k:2: item-a takes one number"},
      {"elc 1\n  item-a 1\n  item-a 2\n  item-b 910\n  list 1\n", "k:3: item-a given twice"},
      {"elc 1\n  item-a 1\n  item-b 910\n", "k:1: the record needs a list"},
      {"elc 1\n  item-a -1\n  item-b 910\n  list 1\n", "k:2: item-a takes"},
      {"elc 1\n  item-a 1\n  item-b 910\n  list 1 x2\n", "k:4: \"x2\" is not a number"},
      {elc + "  codes 1\n", "k:5: elc records have no field \"codes\""},
      {elc + "  | stray\n", "k:5: a text line outside a text"},
      {elc + "  text\n  | " + std::string(41, 'x') + "\n", "k:6: a text line holds at most 40 characters"},
      {elc + "  text\n  | " + std::string(40, 'x') + "   \n", ""},  // trailing blanks do not count
      {elc + "  text\n  | 日本\n", "k:6: a character that code page 866 lacks"},
      {elc + "  text\n  | bad \xFF byte\n", "k:6: a character that code page 866 lacks"},
      {elc + "  text\n  text\n", "k:1: elc records have one text"},
      {"std 1\n  list 1:100\n", "k:2: \"1:100\" is not entry:number"},
      {"std 1\n  list 1\n  text\n  text\n  text\n", "k:1: std records have two texts"},
      {"prm 1\n  codes 8\n", "k:2: \"8\" is not a number from 0 to 7"},
      {"cnc 1\n  list 1\n", "k:2: type comes before the list"},
      {"cnc 1\n  type X\n  list 1\n", "k:2: type is P or S"},
      {"cnc 1\n  type P\n  list 1\n", "k:3: there is no prm record 1"},
      {"cnc 1\n  reserved\n  type S\n  list 910\n", "k:1: a reserved record has no other field"},
      {"cnc 1\n  reserved 2\n", "k:2: reserved takes nothing"},
      {"cnc 1\n  reserved\n", ""},
      {"cnc 1\n  type S\n  list 910\n  text\n  text\n", "k:1: cnc records have one text"},
      {"prm 1\n  codes 1\n  acts element often\n", "k:3: acts takes element, addition and phases"},
      {"prm 1\n  codes 1\n  acts element\n  acts phases\n", "k:4: acts given twice"},
      {elc + "  acts element\n", "k:5: elc records have no field \"acts\""},
      {"code-groups\n  8 = 910\n", "k:2: a code group is written"},
      {"code-groups\n  1 = 910 911 912 913 914 915\n", "k:2: a code group holds at most 5 entries"},
      {"code-groups\n  1 = 909\n", "k:2: \"909\" is not an item-B entry"},
      {"code-groups\n  1 = 910\n  1 = 911\n", "k:3: code 1 given twice"},
      {"  picture 3\n", "k:1: a field outside a record"},
  };
  for (const auto& c : cases) {
    const auto parsed = ParseKbSource(c.source, "k");
    // An empty expectation marks a source that must parse.
    if (c.error.empty()) {
      EXPECT_TRUE(parsed.errors.empty()) << c.source << parsed.errors[0];
      continue;
    }
    ASSERT_FALSE(parsed.errors.empty()) << c.source;
    // Only the start of the first error is compared, so a case need not list follow-on errors or
    // the rest of a long message.
    EXPECT_EQ(parsed.errors[0].substr(0, c.error.size()), c.error) << parsed.errors[0];
  }
}

TEST(KbSource, TextLimitsOfEachBase) {
  std::string std_source = "std 1\n  list 1\n  text\n";
  // 26 short lines are one too many yet only about 130 bytes, so the line count alone is at fault.
  for (int i = 0; i < 26; ++i) std_source += "  | line\n";
  const auto std_parsed = ParseKbSource(std_source, "k");
  ASSERT_FALSE(std_parsed.errors.empty());
  EXPECT_EQ(std_parsed.errors[0], "k:1: a text of this record holds at most 25 lines");

  std::string cnc_source = "cnc 1\n  type S\n  list 910\n  text\n";
  for (int i = 0; i < 26; ++i) cnc_source += "  | line\n";
  const auto cnc_parsed = ParseKbSource(cnc_source, "k");
  ASSERT_FALSE(cnc_parsed.errors.empty());
  EXPECT_EQ(cnc_parsed.errors[0], "k:1: a text of this record holds at most 25 lines");

  std::string elc_source = "elc 1\n  item-a 1\n  item-b 910\n  list 1\n  text\n";
  // Each line counts one byte beyond its 40 characters: 49 lines make 2009 bytes, and the 50th
  // goes over 2048. The first error is about bytes although there are more than 25 lines, unlike
  // in the two bases above.
  for (int i = 0; i < 50; ++i) elc_source += "  | " + std::string(40, 'x') + "\n";  // 50 x 41 = 2050 bytes
  const auto elc_parsed = ParseKbSource(elc_source, "k");
  ASSERT_FALSE(elc_parsed.errors.empty());
  EXPECT_EQ(elc_parsed.errors[0], "k:1: a text holds at most 2048 bytes");
}

}  // namespace
}  // namespace kbc
