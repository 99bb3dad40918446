/*
 * Checks the message file against bytes written out by hand: a 14-byte header, one 6-byte index
 * entry per message number, then the texts. Writing is compared byte for byte and read back, and
 * damaged files must give an error text instead of messages.
 */
#include "formats/hypertext_file.h"

#include <gtest/gtest.h>

namespace {

using formats::KbMessageFile;

// Taking int lets numbers and characters stand in one list without casts; each value is cut to its
// low 8 bits.
std::vector<std::uint8_t> Bytes(std::initializer_list<int> values) {
  std::vector<std::uint8_t> out;
  for (const int v : values) out.push_back(static_cast<std::uint8_t>(v));
  return out;
}

TEST(KbMessageFile, WritesTheIndexOfAHypertextFileWithOneLinePages) {
  KbMessageFile file;
  // The empty message keeps its index entry, with offset and length 0, so "C" is still number 2.
  // "Ab" takes 2 + 1 + 2 = 5 bytes from 32, which puts "C" at 37.
  file.messages = {"Ab", "", "C"};
  const std::vector<std::uint8_t> expected = Bytes({
      32, 0, 5, 0, 1, 0, 0, 0, 0, 0, 1, 0, 2, 0,  // header: H = 14 + 6 * 3, largest 5, one line, A = 1, B = 2
      32, 0, 0, 0, 5, 0,                         // message 0 at 32, 5 bytes
      0, 0, 0, 0, 0, 0,                          // no message 1
      37, 0, 0, 0, 4, 0,                         // message 2 at 37
      0, 0, 2, 'A', 'b',                         // a word, then the text with its length
      0, 0, 1, 'C'});
  EXPECT_EQ(formats::WriteKbMessageFile(file), expected);
  const formats::KbMessageResult read = formats::ReadKbMessageFile(expected);
  ASSERT_TRUE(read.ok()) << read.error;
  EXPECT_EQ(read.file.messages, file.messages);
}

TEST(KbMessageFile, AFileOfMessageZeroAloneHoldsIt) {
  // A = 1, B = 0: the highest message number is 0.
  const auto bytes = Bytes({20, 0, 3, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 20, 0, 0, 0, 3, 0, 0, 0, 1, 'Z'});
  const formats::KbMessageResult read = formats::ReadKbMessageFile(bytes);
  ASSERT_TRUE(read.ok()) << read.error;
  EXPECT_EQ(read.file.messages, std::vector<std::string>{"Z"});
}

TEST(KbMessageFile, OffsetsAndLengthsOutsideTheFileAreRefused) {
  struct Case { const char* what; std::vector<std::uint8_t> bytes; };
  // The cases after the first break one bound each: 20 bytes have room for a single entry, offset
  // 200 lies outside 24 bytes, length 9 has one byte left, and the last file ends at 22, just
  // where the length byte should be.
  const Case cases[] = {
      {"shorter than the header", Bytes({20, 0, 3, 0, 1, 0, 0, 0, 0, 0, 1})},
      {"index past the end", Bytes({20, 0, 3, 0, 1, 0, 0, 0, 0, 0, 5, 0, 1, 0, 20, 0, 0, 0, 3, 0})},
      {"offset past the end", Bytes({20, 0, 3, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 200, 0, 0, 0, 3, 0, 0, 0, 1, 'Z'})},
      {"text past the end", Bytes({20, 0, 3, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 20, 0, 0, 0, 3, 0, 0, 0, 9, 'Z'})},
      {"length byte past the end", Bytes({20, 0, 3, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 20, 0, 0, 0, 3, 0, 0, 0})},
  };
  for (const Case& c : cases) {
    const formats::KbMessageResult read = formats::ReadKbMessageFile(c.bytes);
    EXPECT_FALSE(read.ok()) << c.what;
    EXPECT_FALSE(read.error.empty()) << c.what;
  }
}

}  // namespace
