/*
 * Checks that a text source is turned into a code page 866 file with a fixed number of lines, and
 * that a bad source fails with an error naming the source line.
 */
#include "tools/textconv/line_file.h"

#include <gtest/gtest.h>

namespace {

TEST(LineFile, CommentsShapeAndCodePage) {
  std::string out, error;
  ASSERT_TRUE(textconv::BuildLineFile("#lines 3\n#width 1 2 4\n; a comment\nВес\n\n;x\nlonger line\n", out, error)) << error;
  EXPECT_EQ(out, "\x82\xA5\xE1\r\n\r\nlonger line\r\n");
}

TEST(LineFile, ErrorsNameTheLine) {
  struct Case { const char* source; const char* error; };
  const Case cases[] = {
      {"a\n", "line 1: the source names no '#lines N'"},
      {"#lines 2\na\n", "line 2: the file has 1 lines, 2 expected"},
      {"#lines 1\n#width 1 1 2\nabc\n", "line 3: line 1 of the file has 3 characters, at most 2 fit"},
      {"#lines 1\n€\n", "line 2: a character outside code page 866"},
      {"#lines 2\none\rtwo\n", "line 2: a control character in a line"},
      {"#lines 1\nend\x1A\n", "line 2: a control character in a line"},
      {"#lines 1\ntab\there\n", "line 2: a control character in a line"},
      {"#lines x\n", "line 1: expected '#lines N'"},
  };
  for (const auto& c : cases) {
    std::string out, error;
    EXPECT_FALSE(textconv::BuildLineFile(c.source, out, error)) << c.source;
    EXPECT_EQ(error, c.error) << c.source;
  }
}

}  // namespace
