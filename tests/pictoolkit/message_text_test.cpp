/*
 * Checks how message files and base texts are read into a text block, and how the line table, link
 * list and counts in tk->text describe that block afterwards. Most tests write a small file into
 * the drive's root, read one message and look at both the block and the tables. An error code is
 * first mapped to a message number, and a number that is not in the file falls back to the file's
 * first entry. Refused reads return -1 and must leave the block as it was, which the tests prove
 * with filler values.
 */
#include "pictoolkit/message_text.h"

#include <gtest/gtest.h>

#include "pc/input/keyboard.h"
#include "tests/pictoolkit/pic_fixture.h"

namespace {

using namespace pictoolkit;
using pic_test::PicTest;

class MessageTest : public PicTest {
 protected:
  // The line of the block that line-table entry k points at, up to its NUL.
  std::string LineAt(const TextBlock& b, int k) const {
    const std::size_t start = tk->text.line_table[static_cast<std::size_t>(k)];
    std::string s;
    // A line may end at its NUL or, for the table's entry after the last line, at once on the 07h
    // that closes the text. The size check keeps a block without either from being overrun.
    for (std::size_t i = start; i < b.size() && b[i] != 0 && b[i] != 7; ++i) s.push_back(static_cast<char>(b[i]));
    return s;
  }
  TextBlock block{};
};

TEST_F(MessageTest, ReadsTheBlockItsLinesAndLinks) {
  PutMessages("t.err", {{7, {"first", "x"}, {}},
                        {3, {"A", "B"}, {}},
                        {12, {"go $here$ or $there$", "and $back$"}, {200, 0xFFFF, 3}}});
  // The entries are deliberately not in number order, so message 3 has to be found by its number.
  // The result is the number of lines, while the line table gets one entry more.
  EXPECT_EQ(ReadMessageBlock(*tk, "t.err", 3, block), 2);
  // A 01h B 01h 07h: the line ends became NULs; entry 2 points at the 07h.
  EXPECT_EQ(std::vector<std::uint8_t>(block.begin(), block.begin() + 5), (std::vector<std::uint8_t>{'A', 0, 'B', 0, 7}));
  EXPECT_EQ(tk->text.line_table[0], 0);
  EXPECT_EQ(tk->text.line_table[1], 2);
  EXPECT_EQ(tk->text.line_table[2], 4);
  EXPECT_EQ(tk->text.link_count, 0);

  EXPECT_EQ(ReadMessageBlock(*tk, "t.err", 12, block), 2);
  EXPECT_EQ(LineAt(block, 0), "go $here$ or $there$");
  EXPECT_EQ(LineAt(block, 1), "and $back$");
  ASSERT_EQ(tk->text.link_count, 3);
  EXPECT_EQ(tk->text.link_targets[0], 200) << "a link word is unsigned";
  EXPECT_EQ(tk->text.link_targets[1], 0xFFFF);
  EXPECT_EQ(tk->text.link_targets[2], 3);
}

TEST_F(MessageTest, NumbersAndErrorCodesChooseTheMessage) {
  std::vector<formats::MessageSource> messages;
  for (const int n : {1, 5, 17, 9, 36}) messages.push_back({static_cast<std::uint16_t>(n), {"message " + std::to_string(n)}, {}});
  PutMessages("t.err", messages);
  struct Case { int asked; const char* shown; };
  // Negative codes go through the error table first: -25 and -22 both become 5, and -2007 becomes
  // 36. A number without an entry, such as 444, shows message 1 because that entry stands first in
  // the file, not because its number is 1.
  for (const Case& c : std::vector<Case>{{-25, "message 5"},
                                         {-22, "message 5"},
                                         {17, "message 17"},
                                         {-1, "message 1"},
                                         {-2007, "message 36"},
                                         {-17, "message 1"},  // message 22, not in the file: its first entry
                                         {444, "message 1"},
                                         {-9999, "message 1"}}) {
    ASSERT_EQ(ReadMessageBlock(*tk, "t.err", c.asked, block), 1) << c.asked;
    EXPECT_EQ(LineAt(block, 0), c.shown) << c.asked;
  }
  // A message line takes the number as it is.
  MessageLine line{};
  ASSERT_EQ(ReadMessageLine(*tk, "t.err", 9, line), 1);
  EXPECT_STREQ(line.data(), "message 9");
  ASSERT_EQ(ReadMessageLine(*tk, "t.err", -1, line), 1);
  EXPECT_STREQ(line.data(), "message 1");
  // The viewer's edition does not map -22.
  tk->edition.maps_code_22 = false;
  // Unmapped, -22 matches no entry, so the first one is shown instead of message 5.
  ASSERT_EQ(ReadMessageBlock(*tk, "t.err", -22, block), 1);
  EXPECT_EQ(LineAt(block, 0), "message 1");
}

TEST_F(MessageTest, TheErrorCodeTable) {
  struct Case { int code, message; };
  // Codes without a row, here -2 and -2004, come back unchanged, and so do 0 and the positive
  // number 1090.
  for (const Case& c : std::vector<Case>{
           {-1, 1},     {-3, 2},     {-12, 3},    {-14, 4},    {-22, 5},    {-25, 5},    {-199, 6},   {-200, 7},
           {-299, 8},   {-400, 10},  {-500, 11},  {-600, 12},  {-700, 13},  {-800, 14},  {-810, 15},  {-900, 16},
           {-901, 17},  {-902, 18},  {-903, 19},  {-904, 20},  {-16, 21},   {-17, 22},   {-18, 23},   {-19, 24},
           {-20, 25},   {-2000, 26}, {-2001, 27}, {-2002, 28}, {-2003, 29}, {-2005, 33}, {-2006, 35}, {-2007, 36},
           {-2, -2},    {-2004, -2004}, {0, 0}, {1090, 1090}})
    EXPECT_EQ(MessageNumberOf(c.code), c.message) << c.code;
  EXPECT_EQ(MessageNumberOf(-22, false), -22);
}

TEST_F(MessageTest, TheFatalCodeWaitsForAKeyAndEndsTheProgram) {
  PutMessages("t.err", {{1, {"one"}, {}}});
  int exits = 0;
  tk->fatal_exit = [&] { ++exits; };
  // The key must be in the buffer before the call, which otherwise would wait for one. The
  // replaced fatal_exit returns to its caller, so the read goes on to give -1.
  ASSERT_TRUE(pc::keyboard::StoreKey(0x1C0D));
  EXPECT_EQ(ReadMessageBlock(*tk, "t.err", kFatalErrorCode, block), -1);
  EXPECT_EQ(exits, 1);
  EXPECT_TRUE(pc::keyboard::BufferEmpty()) << "the key was taken";
}

TEST_F(MessageTest, AMissingFileLeavesBlockAndLineAsTheyWere) {
  block.fill('z');
  MessageLine line{};
  line[0] = 'q';
  EXPECT_EQ(ReadMessageBlock(*tk, "none.err", 1, block), -1);
  EXPECT_EQ(ReadMessageLine(*tk, "none.err", 1, line), -1);
  EXPECT_EQ(block[0], 'z');
  EXPECT_EQ(line[0], 'q');
}

TEST_F(MessageTest, OpensShippedFilesReadOnly) {
  PutMessages("t.err", {{1, {"one"}, {}}});
  // Without write permission, an open that also asked to write would fail for an ordinary user.
  std::filesystem::permissions(root_ / "t.err", std::filesystem::perms::owner_read);
  EXPECT_EQ(ReadMessageBlock(*tk, "t.err", 1, block), 1);
}

TEST_F(MessageTest, AMessageLineIsCutAndAlwaysEnded) {
  const std::string long_text(200, 'w');
  std::string error;
  // The last five bytes are x, 01h, 07h and a zero link count word. They are cut off and written
  // again with the long line; since this is the last text in the file, no offset in the index has
  // to change.
  std::string file = pic_test::Bytes(*formats::WriteMessageFile({{1, {"short"}, {}}, {2, {"x"}, {}}}, error));
  // Message 2, the last text, made by hand: a line of 200 characters.
  file.resize(file.size() - 5);
  file += long_text + std::string("\x01\x07\0\0", 4);
  Put("t.err", file);
  MessageLine line;
  // The filler shows whether the reader writes its own NUL: 149 characters are kept and the NUL
  // follows them.
  line.fill('#');
  ASSERT_EQ(ReadMessageLine(*tk, "t.err", 2, line), 1);
  EXPECT_EQ(std::string(line.data()), std::string(149, 'w'));
  ASSERT_EQ(ReadMessageLine(*tk, "t.err", 1, line), 1);
  EXPECT_EQ(std::string(line.data()), "short");
}

// Damaged files: each read is refused, the block and tables stay, and
// nothing past the block is read.
TEST_F(MessageTest, DamagedFilesAreRefused) {
  std::string error;
  const std::string good = pic_test::Bytes(*formats::WriteMessageFile({{1, {"one", "two"}, {4, 5}}}, error));
  const std::size_t text = 106;  // the text of entry 0 right after the index
  struct Case { const char* what; std::string bytes; };
  std::string no_end = good.substr(0, text) + std::string(5000, 'x');
  std::string links_past = good.substr(0, text) + std::string(4090, 'x') + "\x07\x08\x00";
  // The count word FFh 7Fh is 32767 links, or 65534 bytes of link words, far more than a block of
  // 4096 bytes can hold.
  std::string too_many_links = good.substr(0, text) + "a\x01\x07" + std::string("\xFF\x7F", 2) + std::string(4000, '\0');
  std::string offset_past = good;
  offset_past[102] = '\x7F';
  std::string no_index = good.substr(0, 1);
  std::string index_cut = good.substr(0, 103);
  for (const Case& c : std::vector<Case>{{"a text without its end in 4096 bytes", no_end},
                                         {"link words past the block", links_past},
                                         {"more links than the block holds", too_many_links},
                                         {"a text offset past the end", offset_past},
                                         {"no entry count", no_index},
                                         {"entry 0 cut", index_cut}}) {
    Put("t.err", c.bytes);
    // The block, the link count and the line table get values that a read would replace, so even a
    // partly finished read shows up below.
    block.fill('z');
    tk->text.link_count = 77;
    tk->text.line_table[1] = 999;
    MessageLine line;
    line.fill('q');
    EXPECT_EQ(ReadMessageBlock(*tk, "t.err", 1, block), -1) << c.what;
    EXPECT_EQ(block[0], 'z') << c.what;
    EXPECT_EQ(tk->text.link_count, 77) << c.what;
    EXPECT_EQ(tk->text.line_table[1], 999) << c.what;
    // The words "offset" and "entry" in the case names pick three of the six cases, so renaming a
    // case can change what is checked here.
    if (std::string(c.what).find("offset") != std::string::npos || std::string(c.what).find("entry") != std::string::npos) {
      // The line reader has nothing to read either.
      const int got = ReadMessageLine(*tk, "t.err", 1, line);
      if (got == 1) EXPECT_EQ(line[0], 0) << c.what;
      else EXPECT_EQ(line[0], 'q') << c.what;
    }
  }
  // A count past the index ends the search where the index can no longer be read.
  std::string count_past = good;
  count_past[0] = '\xFF';
  count_past[1] = '\xFF';
  Put("t.err", count_past);
  // No entry has number 99, and the fallback to entry 0 gives its two lines and two links despite
  // the false count.
  EXPECT_EQ(ReadMessageBlock(*tk, "t.err", 99, block), 2);
  EXPECT_EQ(tk->text.link_count, 2);
}

TEST_F(MessageTest, IndexTextLinesAndLinksInView) {
  const std::string text = std::string("ab\0c\0\0d\0\x07", 9);
  std::copy(text.begin(), text.end(), block.begin());
  int length = 0, count = 0;
  IndexTextLines(*tk, block, length, count);
  // The length is the offset of the 07h, 8 here, and the count is the number of NULs before it, so
  // the empty line between c and d is counted.
  EXPECT_EQ(length, 8);
  EXPECT_EQ(count, 4);
  EXPECT_EQ(LineAt(block, 1), "c");
  EXPECT_EQ(LineAt(block, 2), "");
  EXPECT_EQ(LineAt(block, 3), "d");
  block.fill(1);
  IndexTextLines(*tk, block, length, count);
  // Without a 07h the length is the whole block, and with no NUL in it there are no lines.
  EXPECT_EQ(length, 4096);
  EXPECT_EQ(count, 0);

  tk->text.line_link_counts[9] = 1;  // line 10
  struct Case { int first, last, expected; };
  for (const Case& c : std::vector<Case>{{3, 10, 1}, {3, 9, 0}, {2, 20, 0}, {10, 10, 1}, {11, 40, 0}, {145, 400, 0}})
    EXPECT_EQ(AnyLinkInView(*tk, c.first, c.last), c.expected) << c.first << ".." << c.last;
}

TEST_F(MessageTest, ReadsABaseTextWithoutItsEmptyLines) {
  // At offset 3: T = 4 + 1 + 5 = 10, then abc, an empty line and defg; then a stray byte.
  Put("b.txt", std::string("xyz\x0A\x00\x03" "abc\x00\x04" "defgQ", 16));
  block.fill('z');
  // Each line is stored as a length byte and its characters. The empty line is dropped, so two
  // lines are counted, and the stray Q lies past the total and is not read.
  EXPECT_EQ(ReadBaseText(*tk, "b.txt", 3, block), 2);
  EXPECT_EQ(LineAt(block, 0), "abc");
  EXPECT_EQ(LineAt(block, 1), "defg");
  EXPECT_EQ(std::string(block.begin(), block.begin() + 10), std::string("abc\0defg\0\x07", 10));
  // The record size is taken from the file, not from the block: 2 bytes for the total plus the 10
  // it counts.
  EXPECT_EQ(tk->text.last_record_size, 12u);

  Put("e.txt", std::string("\0\0", 2));
  EXPECT_EQ(ReadBaseText(*tk, "e.txt", 0, block), NO_TEXT);
  EXPECT_EQ(ReadBaseText(*tk, "missing.txt", 0, block), -1);

  // Damaged: a line past the total, a total past the end of the file, a
  // total larger than any text.
  for (const std::string& bad : {std::string("\x04\x00\x05" "abcdefgh", 11), std::string("\x30\x00\x02" "ab", 5),
                                 std::string("\xFF\x7F", 2) + std::string(40000, '\x01')}) {
    // In the first text a line of 5 needs 6 bytes where the total allows 4. The second claims 48
    // bytes and has 3. The third has the 32767 bytes it claims, so its size alone is the reason to
    // refuse it.
    Put("d.txt", bad);
    block.fill('z');
    EXPECT_EQ(ReadBaseText(*tk, "d.txt", 0, block), -1);
    EXPECT_EQ(block[0], 'z');
  }
}

}  // namespace
