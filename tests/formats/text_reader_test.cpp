/*
 * Checks a reader that takes numbers and lines from a text in one forward pass, the way a Pascal
 * runtime reads text files. Number reads skip blanks and line ends and take a whole word; line
 * reads go up to the next line end and step over it. Both move the same position and line number,
 * so what a call returns depends on the calls before it.
 */
#include "formats/text_reader.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using formats::TextReader;
using Status = TextReader::Status;

TEST(TextReader, IntegersInTheRuntimeNotations) {
  struct Case { const char* text; Status status; std::int32_t value; };
  // The sign comes before the $ of a hexadecimal number: -$10 is -16. The whole word must be a
  // number, so 12abc is refused and not read as 12. A text of blanks and line ends alone gives
  // kEndOfFile, not kBadNumber.
  const Case cases[] = {
      {"42", Status::kOk, 42},          {"  -7 ", Status::kOk, -7},
      {"+3", Status::kOk, 3},           {"$1F", Status::kOk, 31},
      {"-$10", Status::kOk, -16},       {"2147483647", Status::kOk, 2147483647},
      {"-2147483648", Status::kOk, -2147483647 - 1},
      {"2147483648", Status::kBadNumber, 0}, {"3.5", Status::kBadNumber, 0},
      {"12abc", Status::kBadNumber, 0}, {"-", Status::kBadNumber, 0},
      {"$", Status::kBadNumber, 0},     {"Speed", Status::kBadNumber, 0},
      {"", Status::kEndOfFile, 0},      {" \r\n \t", Status::kEndOfFile, 0},
  };
  for (const auto& c : cases) {
    TextReader in(c.text);
    std::int32_t v = 0;
    EXPECT_EQ(in.ReadInteger(v), c.status) << c.text;
    // On a refusal only the status is checked; callers should not rely on the value then.
    if (c.status == Status::kOk) {
      EXPECT_EQ(v, c.value) << c.text;
    }
  }
}

TEST(TextReader, RealsInIntegerAndRealNotation) {
  struct Case { const char* text; Status status; double value; };
  // A value too small for a double becomes 0 and is accepted, one too large is refused. inf, nan
  // and 0x10 are refused although C's strtod would take them.
  const Case cases[] = {
      {"0.5", Status::kOk, 0.5},     {"100", Status::kOk, 100},   {"-2.5e3", Status::kOk, -2500},
      {"1E-2", Status::kOk, 0.01},   {"+.5", Status::kOk, 0.5},   {"5.", Status::kOk, 5},
      {"1e-400", Status::kOk, 0},    {"1e400", Status::kBadNumber, 0},
      {"inf", Status::kBadNumber, 0}, {"nan", Status::kBadNumber, 0},
      {"0,5", Status::kBadNumber, 0}, {"1e", Status::kBadNumber, 0},
      {".", Status::kBadNumber, 0},  {"0x10", Status::kBadNumber, 0},
  };
  for (const auto& c : cases) {
    TextReader in(c.text);
    // Not 0, so that 1e-400 passes only if the reader really stored its 0.
    double v = -1;
    EXPECT_EQ(in.ReadReal(v), c.status) << c.text;
    if (c.status == Status::kOk) {
      EXPECT_DOUBLE_EQ(v, c.value) << c.text;
    }
  }
}

TEST(TextReader, NumbersSkipLineEndsAndTheRestKeepsItsBlank) {
  TextReader in("3 0.5\r\n1 Speed\r\nnext");
  std::int32_t id = 0, direction = 0;
  double weight = 0;
  ASSERT_EQ(in.ReadInteger(id), Status::kOk);
  ASSERT_EQ(in.ReadReal(weight), Status::kOk);
  ASSERT_EQ(in.ReadInteger(direction), Status::kOk);  // on the next line
  EXPECT_EQ(in.line(), 2);
  // Reading the direction stopped right behind the 1, which leaves the blank to the rest. This
  // call also consumes the line end, so the line number goes to 3.
  EXPECT_EQ(in.ReadRestOfLine(), " Speed");
  EXPECT_EQ(in.line(), 3);
  std::string_view line;
  ASSERT_EQ(in.ReadLine(line), Status::kOk);
  EXPECT_EQ(line, "next");  // the last line needs no line end
  EXPECT_EQ(in.ReadLine(line), Status::kEndOfFile);
}

TEST(TextReader, LineEndsOfEveryKindAndLongLines) {
  const std::string long_line(300, 'x');
  // CR, LF and the pair CR LF each end one line. The last literal is split because the "af" of
  // "after" would otherwise be read as further hexadecimal digits of the escape.
  const std::string text = "a\nb\rc\r\n" + long_line + "\r\nd\x1A" + "after the end of file";
  TextReader in(text);
  std::string_view line;
  for (const char* expected : {"a", "b", "c"}) {
    ASSERT_EQ(in.ReadLine(line), Status::kOk);
    EXPECT_EQ(line, expected);
  }
  ASSERT_EQ(in.ReadLine(line), Status::kOk);
  EXPECT_EQ(line, std::string(255, 'x'));  // cut; the rest of the line is skipped
  // The 45 characters past the 255th do not come back as a line of their own.
  ASSERT_EQ(in.ReadLine(line), Status::kOk);
  EXPECT_EQ(line, "d");
  // The Ctrl-Z closes line "d" and counts as the end, though more bytes follow it.
  EXPECT_TRUE(in.AtEnd());
  EXPECT_EQ(in.ReadLine(line), Status::kEndOfFile);
}

TEST(TextReader, EmptyLinesAreLines) {
  TextReader in("\r\n\r\nx");
  // Preset, so an empty result shows that the reader stored it.
  std::string_view line = "unset";
  ASSERT_EQ(in.ReadLine(line), Status::kOk);
  EXPECT_EQ(line, "");
  ASSERT_EQ(in.ReadLine(line), Status::kOk);
  EXPECT_EQ(line, "");
  EXPECT_EQ(in.line(), 3);
}

}  // namespace
