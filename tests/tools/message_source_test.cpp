/*
 * Checks the one-message-per-line form of a message file: a number, one blank, then the text.
 * ParseMessageSource uses the numbers as positions in the list and names the line of a mistake.
 */
#include "tools/hypc/message_source.h"

#include <gtest/gtest.h>

namespace {

TEST(MessageSource, NumberedLinesBecomeMessagesInCodePage866) {
  formats::KbMessageFile file;
  std::string error;
  ASSERT_TRUE(hypc::ParseMessageSource("; messages\n2 Two  words \n\n0 Ноль\n", file, error)) << error;
  // The numbers may come out of order; 0 and 2 make three entries, and the gap at 1 becomes an
  // empty message.
  ASSERT_EQ(file.messages.size(), 3u);
  EXPECT_EQ(file.messages[0], "\x8D\xAE\xAB\xEC");
  EXPECT_EQ(file.messages[1], "");
  EXPECT_EQ(file.messages[2], "Two  words ");  // blanks kept as they stand
}

TEST(MessageSource, BadLinesNameTheirLine) {
  struct Case { const char* source; const char* error; };
  const Case cases[] = {
      {"x text\n", "line 1: a message line starts with its number and one blank"},
      {"1 a\n1 b\n", "line 2: message 1 twice"},
      {"3\n", "line 1: message 3 without text"},
      {"2001 far\n", "line 1: message number above 2000"},
      {"; nothing\n", "line 0: no message"},
      {"1 \xE2\x82\xAC\n", "line 1: a character outside code page 866"},
  };
  for (const Case& c : cases) {
    formats::KbMessageFile file;
    std::string error;
    EXPECT_FALSE(hypc::ParseMessageSource(c.source, file, error)) << c.source;
    EXPECT_EQ(error, c.error) << c.source;
  }
}

}  // namespace
