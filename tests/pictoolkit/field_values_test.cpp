#include "pictoolkit/field_values.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace pictoolkit;

// A block holding one line and the text end.
TextBlock BlockOf(const std::string& line) {
  TextBlock b{};
  std::copy(line.begin(), line.end(), b.begin());
  b[line.size()] = 0;
  b[line.size() + 1] = 7;
  return b;
}

std::string LineOf(const TextBlock& b) { return std::string(reinterpret_cast<const char*>(b.data())); }

TEST(FieldValues, FillTheFieldsInOrder) {
  struct Case { std::string line; std::vector<std::string> values; std::string expected; };
  const std::vector<Case> cases = {
      {"x@___@y@__@", {"ab", "cdef"}, "x@ab_@y@cd@"},
      {"@___@ @___@", {"", "zz"}, "@___@ @zz_@"},          // an empty first value
      {"@__@@__@", {"ab", "cd"}, "@ab@@__@"},               // right after a closing '@' no field opens
      {"@____@ @____@ @____@", {"one"}, "@one_@ @____@ @____@"},  // the fields after the last value stay
      {"no fields", {"v"}, "no fields"},
      {"@open to the end", {"value"}, "@valueto the end"},  // a field never leaves its line
  };
  for (const Case& c : cases) {
    FieldValueList list;
    for (const auto& v : c.values) ASSERT_TRUE(AppendFieldValue(list, v));
    ASSERT_EQ(SplitFieldValues(list), static_cast<int>(c.values.size()));
    for (std::size_t i = 0; i < c.values.size(); ++i) EXPECT_EQ(FieldValue(list, i), c.values[i]);
    TextBlock b = BlockOf(c.line);
    FillTextFields(b, list);
    EXPECT_EQ(LineOf(b), c.expected) << c.line;
    EXPECT_EQ(b[c.line.size() + 1], 7) << "the text end stays";
  }
}

TEST(FieldValues, FieldsOfLaterLinesAreFilledAndTheTextEndStopsTheScan) {
  TextBlock b{};
  const std::string text = std::string("a@__@\0@___@\0\x07@__@", 18);
  std::copy(text.begin(), text.end(), b.begin());
  FieldValueList list;
  for (const char* v : {"12", "345", "67"}) AppendFieldValue(list, v);
  SplitFieldValues(list);
  FillTextFields(b, list);
  EXPECT_EQ(std::string(b.begin(), b.begin() + 18), std::string("a@12@\0@345@\0\x07@__@", 18));
}

TEST(FieldValues, TheListKeepsWithinItsRoom) {
  FieldValueList list;
  const std::string value(1000, 'v');
  EXPECT_TRUE(AppendFieldValue(list, value));
  EXPECT_TRUE(AppendFieldValue(list, value));
  EXPECT_FALSE(AppendFieldValue(list, std::string(50, 'w'))) << "2002 + 51 bytes do not fit";
  EXPECT_EQ(list.text.size(), 2002u);
  EXPECT_TRUE(AppendFieldValue(list, std::string(44, 'w')));  // 2047 with the closing '@'
  EXPECT_EQ(SplitFieldValues(list), 3);
  EXPECT_EQ(list.text.size(), 2048u);
  EXPECT_EQ(FieldValue(list, 2), std::string(44, 'w'));
  EXPECT_EQ(FieldValue(list, 3), "");
  FieldValueList empty;
  EXPECT_EQ(SplitFieldValues(empty), 0);
}

}  // namespace
