/*
 * Checks the writer and the block scanner of message files against exact bytes and exact error
 * texts. A file is an index followed by one block per message: lines each ended by byte 1, an end
 * mark 7, a 16-bit link count and the 16-bit links. Index entries give a message's number and the
 * file offset of its block, from which the scanner finds the line ends, the text end and the
 * links.
 */
#include "formats/message_file.h"

#include <gtest/gtest.h>

namespace {

using namespace formats;

TEST(MessageFile, TheLayout) {
  std::string error;
  const auto file = WriteMessageFile({{5, {"A", "B"}, {}}, {1090, {"$x$ y"}, {200}}}, error);
  ASSERT_TRUE(file) << error;
  // The first block takes 7 bytes, so with the texts starting at 112 the second one starts at 119.
  const std::vector<std::uint8_t> expected_texts = {'A', 1, 'B', 1, 7, 0, 0, '$', 'x', '$', ' ', 'y', 1, 7, 1, 0, 200, 0};
  ASSERT_EQ(file->size(), 112 + expected_texts.size());
  EXPECT_EQ((*file)[0], 1) << "the number of the last entry";
  EXPECT_EQ(std::vector<std::uint8_t>(file->begin() + 112, file->end()), expected_texts);
  ByteReader r(*file);
  r.Seek(kMessageIndexOffset);
  const auto e0 = DecodeMessageIndexEntry(r);
  const auto e1 = DecodeMessageIndexEntry(r);
  EXPECT_EQ(e0.number, 5);
  EXPECT_EQ(e0.offset, 112u);
  EXPECT_EQ(e1.number, 1090);
  EXPECT_EQ(e1.offset, 119u);

  // Positions in the scan count from the start of the block, not of the file: "$x$ y" fills 0 to
  // 4, so its line end is at 5.
  const auto scan = ScanMessageBlock(std::span<const std::uint8_t>(*file).subspan(119));
  ASSERT_TRUE(scan);
  EXPECT_EQ(scan->line_ends, (std::vector<std::uint16_t>{5}));
  EXPECT_EQ(scan->text_end, 6);
  EXPECT_EQ(scan->links, (std::vector<std::uint16_t>{200}));
}

TEST(MessageFile, WritingRefusesWhatNoReaderCouldRead) {
  struct Case { std::vector<MessageSource> messages; const char* error; };
  // The literal after \x01 is split because the escape would otherwise take in the b as a hex
  // digit. Message 4 takes 30 * 141 bytes of lines, 1 for the end mark and 2 for the link count:
  // 4233.
  const std::vector<Case> cases = {
      {{}, "a message file needs at least one message"},
      {{{1, {"a"}, {}}, {1, {"b"}, {}}}, "message 1 twice"},
      {{{2, {std::string(150, 'x')}, {}}}, "message 2: a line of 150 bytes (at most 149)"},
      {{{3, {"a\x01" "b"}, {}}}, "message 3: a line holds a control byte that ends lines or texts"},
      {{{4, std::vector<std::string>(30, std::string(140, 'y')), {}}},
       "message 4: its text and links take 4233 bytes (at most 4096)"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(WriteMessageFile(c.messages, error));
    EXPECT_EQ(error, c.error);
  }
  // Exactly a block fits.
  std::string error;
  // 40 * 101 + 51 bytes of lines, 1 end mark, 2 for the count and 2 for one link make 4096. A
  // second link makes 4098.
  std::vector<std::string> lines(40, std::string(100, 'z'));
  lines.push_back(std::string(50, 'z'));
  EXPECT_TRUE(WriteMessageFile({{4, lines, {9}}}, error)) << error;
  EXPECT_FALSE(WriteMessageFile({{4, lines, {9, 9}}}, error));
}

TEST(MessageFile, ScanningABlock) {
  struct Case { std::vector<std::uint8_t> block; bool ok; std::size_t links; };
  for (const Case& c : std::vector<Case>{{{'a', 1, 7, 0, 0}, true, 0},
                                         {{7, 2, 0, 1, 0, 2, 0}, true, 2},
                                         {{7, 2, 0, 1, 0, 2}, false, 0},  // the second link word is cut
                                         {{7, 1}, false, 0},             // the link count is cut
                                         {{'a', 1, 'b'}, false, 0},      // no text end
                                         {{}, false, 0}}) {
    const auto scan = ScanMessageBlock(c.block);
    EXPECT_EQ(scan.has_value(), c.ok);
    if (scan) {
      EXPECT_EQ(scan->links.size(), c.links);
    }
  }
  // Only 4096 bytes are a block: an end mark after them does not count.
  std::vector<std::uint8_t> big(5000, 'x');
  big[4500] = 7;
  EXPECT_FALSE(ScanMessageBlock(big));
}

}  // namespace
