/*
 * Pins the stored form of a base text in both directions: a two-byte total, low byte first, then a
 * length byte and the characters for each line. Encoding drops trailing blanks and trailing blank
 * lines, so the bytes can hold less than the text given. Damage shows in the reader's ok flag, a
 * text over capacity in the encoder's false result.
 */
#include "formats/base_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace formats {
namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes Encode(const BaseText& text) {
  ByteWriter w;
  EXPECT_TRUE(EncodeBaseText(text, w));
  return w.Take();
}

TEST(BaseText, StoredForm) {
  struct Case {
    std::vector<std::string> lines;
    Bytes stored;
  };
  // The total counts length bytes and characters but not itself: "abc", "" and "defg" take 4 + 1 +
  // 5 = 10.
  const std::vector<Case> cases = {
      {{"abc", "", "defg"}, {10, 0, 3, 'a', 'b', 'c', 0, 4, 'd', 'e', 'f', 'g'}},
      {{"ab  ", "   ", "c"}, {6, 0, 2, 'a', 'b', 0, 1, 'c'}},          // trailing blanks go
      {{"x", "", "   ", ""}, {2, 0, 1, 'x'}},                          // blank lines after the last go
      {{"   ", ""}, {1, 0, 0}},                                        // a blank text keeps one line
      {{}, {1, 0, 0}},
      {{"  lead"}, {7, 0, 6, ' ', ' ', 'l', 'e', 'a', 'd'}},           // leading blanks stay
  };
  for (const auto& c : cases) EXPECT_EQ(Encode({c.lines}), c.stored) << c.lines.size();
}

TEST(BaseText, DecodeReadsExactlyTheTotal) {
  const Bytes stored = {10, 0, 3, 'a', 'b', 'c', 0, 4, 'd', 'e', 'f', 'g', 9, 9};
  ByteReader r(stored);
  const BaseText text = DecodeBaseText(r);
  ASSERT_TRUE(r.ok());
  EXPECT_EQ(text.lines, (std::vector<std::string>{"abc", "", "defg"}));
  EXPECT_EQ(r.position(), 12u);  // the bytes after the text are not touched

  // A total of 0 reads as no lines, although the encoder stores one blank line for an empty text.
  const Bytes empty = {0, 0};
  ByteReader e(empty);
  EXPECT_TRUE(DecodeBaseText(e).lines.empty());
  EXPECT_TRUE(e.ok());
}

TEST(BaseText, DamagedTextsFail) {
  // In the first case a total of 5 leaves four characters after the length byte, which asks for
  // five.
  const std::vector<Bytes> damaged = {
      {5, 0, 5, 'a', 'b', 'c', 'd', 'e'},  // the line runs past the total
      {3, 0, 1, 'a'},                       // the total runs past the bytes
      {0x01, 0x08},                         // a total above 2048
      {4},                                  // no total
  };
  for (const auto& bytes : damaged) {
    ByteReader r(bytes);
    DecodeBaseText(r);
    EXPECT_FALSE(r.ok()) << bytes.size();
  }
}

TEST(BaseText, CapacityIsTwoThousandFortyEightBytes) {
  BaseText fits, too_long, wide_line;
  fits.lines.assign(51, std::string(39, 'x'));  // 51 x 40 = 2040
  fits.lines.push_back(std::string(7, 'y'));     // + 8 = 2048
  EXPECT_EQ(StoredTextSize(fits), 2048u);
  ByteWriter w;
  EXPECT_TRUE(EncodeBaseText(fits, w));
  EXPECT_EQ(w.size(), 2050u);
  ByteReader r(w.bytes());
  EXPECT_EQ(DecodeBaseText(r), fits);
  EXPECT_TRUE(r.ok());

  // One more character makes the total 2049. The 256-character line is within the total but not
  // within a length byte, which ends at 255.
  too_long = fits;
  too_long.lines.back() += 'y';
  wide_line.lines = {std::string(256, 'z')};
  for (const auto& text : {too_long, wide_line}) {
    ByteWriter none;
    EXPECT_FALSE(EncodeBaseText(text, none));
    EXPECT_EQ(none.size(), 0u);
  }
}

}  // namespace
}  // namespace formats
