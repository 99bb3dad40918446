/*
 * Checks the source form in which a 'message N' line opens a message and the lines below it are
 * its text. ParseMessageSource converts the text to code page 866 and collects link targets apart
 * from it; the result must also be accepted by WriteMessageFile.
 */
#include "tools/msgc/message_source.h"

#include <gtest/gtest.h>

#include "cp866/cp866.h"

namespace {

TEST(MessageSource, MessagesLinesAndLinks) {
  std::vector<formats::MessageSource> messages;
  std::string error;
  // Blank lines at the end of a message are dropped, and "\;" starts a text line with a semicolon.
  // The target in ${12} moves to links while both '$' stay in the text.
  ASSERT_TRUE(msgc::ParseMessageSource("; errors\nmessage 1\nОшибка\n\nmessage 1090\n - $Помощь${12} @__@\n"
                                       "\\; semicolon\n\n\nmessage 7\n",
                                       messages, error))
      << error;
  ASSERT_EQ(messages.size(), 3u);
  EXPECT_EQ(messages[0].number, 1);
  EXPECT_EQ(messages[0].lines, (std::vector<std::string>{pc::Cp866FromUtf8("Ошибка")}));
  EXPECT_EQ(messages[1].number, 1090);
  EXPECT_EQ(messages[1].lines, (std::vector<std::string>{pc::Cp866FromUtf8(" - $Помощь$ @__@"), "; semicolon"}));
  EXPECT_EQ(messages[1].links, (std::vector<std::uint16_t>{12}));
  EXPECT_TRUE(messages[2].lines.empty());
  // The file a program reads.
  EXPECT_TRUE(formats::WriteMessageFile(messages, error)) << error;
}

TEST(MessageSource, ErrorsNameTheLine) {
  struct Case { std::string text; const char* error; };
  // Message 0 may exist but cannot be a link's target: numbers run from 0, targets from 1.
  const std::vector<Case> cases = {
      {"text first\n", "line 1: text before the first 'message' line"},
      {"message x\n", "line 1: bad message number"},
      {"message 70000\n", "line 1: message number outside 0..65535"},
      {"message 3\na\nmessage 3\n", "line 3: message 3 twice"},
      {"message 3\na $b$ c\n", "line 2: a link without its target message, written {N} after the closing '$'"},
      {"message 3\na $b${0} c\n", "line 2: a target message outside 1..65535"},
      {"message 3\nunpaired $\n", "line 2: an unpaired '$'"},
      {"message 3\n" + std::string(150, 'x') + "\n", "line 2: a line longer than 149 characters"},
      {"message 3\ntab\there\n", "line 2: a control character"},
      {"message 3\n\xE2\x82\xAC\n", "line 2: a character outside code page 866"},
      {"; nothing\n", "no message"},
  };
  std::string big = "message 9\n";
  for (int i = 0; i < 30; ++i) big += std::string(140, 'y') + "\n";
  for (const Case& c : cases) {
    std::vector<formats::MessageSource> messages;
    std::string error;
    EXPECT_FALSE(msgc::ParseMessageSource(c.text, messages, error)) << c.text;
    EXPECT_EQ(error, c.error) << c.text;
  }
  std::vector<formats::MessageSource> messages;
  std::string error;
  EXPECT_FALSE(msgc::ParseMessageSource(big, messages, error));
  EXPECT_EQ(error, "line 31: message 9 grows past the 4096 bytes of a text block");
}

}  // namespace
