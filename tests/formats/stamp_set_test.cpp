/*
 * Checks a binary set of small one-bit pictures: a 100-byte header followed by up to 256 stamps of
 * equal size. The tests build a new set, decode its header, and check that header against the
 * file's length before the offsets and pixels are put to use. Row bytes are counted in two ways: a
 * new set takes width / 8 + 1, while offsets take the width rounded up to whole bytes, and the two
 * differ when the width is a multiple of 8.
 */
#include "formats/stamp_set.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace formats;

TEST(StampSet, ANewSetIsItsHeaderAndABlankStampZero) {
  // Five characters longer than the 90 the header takes, so the cut shows: bytes 90 to 93 must be
  // 0 and not B.
  const std::string banner = std::string(95, 'B');
  struct Case { int w, h; std::size_t size; };
  // 8 x 5: (8 / 8 + 1) * 5 = 10 bytes after the header; 10 x 7: 2 * 7;
  // 4 x 5: 1 * 5; 48 x 27: 7 * 27.
  for (const Case& c : std::vector<Case>{{8, 5, 110}, {10, 7, 114}, {4, 5, 105}, {48, 27, 100 + 7 * 27}}) {
    const auto bytes = NewStampSet(banner, c.w, c.h);
    ASSERT_EQ(bytes.size(), c.size) << c.w << "x" << c.h;
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 90), banner.substr(0, 90));
    for (std::size_t i = 90; i < 94; ++i) EXPECT_EQ(bytes[i], 0) << i;
    // The three header words are little-endian: the mark 3706, then the width and the height.
    EXPECT_EQ(bytes[94] | bytes[95] << 8, 3706);
    EXPECT_EQ(bytes[96] | bytes[97] << 8, c.w);
    EXPECT_EQ(bytes[98] | bytes[99] << 8, c.h);
    for (std::size_t i = 100; i < bytes.size(); ++i) EXPECT_EQ(bytes[i], 0) << i;

    StampSetProblem p;
    const StampSetHeader h = DecodeStampSetHeader(bytes, p);
    EXPECT_EQ(p, StampSetProblem::kNone);
    EXPECT_EQ(h.width, c.w);
    EXPECT_EQ(h.height, c.h);
    EXPECT_EQ(h.last_stamp, 0);
    EXPECT_EQ(CheckStampSet(h, bytes.size()), StampSetProblem::kNone);
  }
}

// An offset is 100 + (number mod 256) * row bytes * height. For 16 x 6 and number 258 that is 100
// + 2 * 2 * 6 = 124.
TEST(StampSet, StampOffsetsFollowTheRowBytesAndTheHeight) {
  struct Case { int w, h, n; std::uint32_t offset; };
  for (const Case& c : std::vector<Case>{
           {10, 9, 3, 100 + 3 * 2 * 9},  // 10 pixels wide: two bytes a row
           {8, 5, 1, 105},
           {9, 5, 1, 110},
           {48, 27, 255, 100 + 255 * 6 * 27},
           {16, 6, 256 + 2, 100 + 2 * 2 * 6},  // the low byte of the number
       })
    EXPECT_EQ(StampOffset(c.w, c.h, c.n), c.offset) << c.w << "x" << c.h << " #" << c.n;
}

TEST(StampSet, TheHeaderIsCheckedBeforeUse) {
  // Builds a decoded header directly, so that the fields and the file size can be varied apart
  // from each other.
  auto header = [](int magic, int w, int h) {
    StampSetHeader s;
    s.magic = static_cast<std::uint16_t>(magic);
    s.width = static_cast<std::uint16_t>(w);
    s.height = static_cast<std::uint16_t>(h);
    return s;
  };
  struct Case { StampSetHeader h; std::uint64_t size; StampSetProblem want; };
  // Widths 4 to 48 and heights 5 to 27 pass. The file must hold at least one stamp and at most
  // 256: for 10 x 9, at 18 bytes a stamp, 118 to 4708 bytes. The length need not be a whole number
  // of stamps: 48 x 27 takes 162 bytes, and the new set's 189 are accepted.
  const std::vector<Case> cases{
      {header(3706, 10, 9), 100 + 18, StampSetProblem::kNone},
      {header(3706, 10, 9), 100 + 256 * 18, StampSetProblem::kNone},
      {header(3706, 10, 9), 99, StampSetProblem::kNoHeader},
      {header(3705, 10, 9), 118, StampSetProblem::kNotStampSet},
      {header(3706, 3, 9), 118, StampSetProblem::kBadSize},
      {header(3706, 49, 9), 1000, StampSetProblem::kBadSize},
      {header(3706, 10, 4), 118, StampSetProblem::kBadSize},
      {header(3706, 10, 28), 1000, StampSetProblem::kBadSize},
      {header(3706, 0, 0), 100, StampSetProblem::kBadSize},
      {header(3706, 10, 9), 100 + 17, StampSetProblem::kTooShort},
      {header(3706, 10, 9), 100 + 256 * 18 + 1, StampSetProblem::kTooLong},
      // A new set of a width that is a multiple of 8 holds one byte a row more.
      {header(3706, 8, 5), 110, StampSetProblem::kNone},
      {header(3706, 48, 27), 100 + 7 * 27, StampSetProblem::kNone},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CheckStampSet(c.h, c.size), c.want) << c.h.magic << " " << c.h.width << "x" << c.h.height << " " << c.size;

  // Starts as kNone, so the refusal below can only have been set by the decoder.
  StampSetProblem p = StampSetProblem::kNone;
  const std::vector<std::uint8_t> short_file(99, 0);
  DecodeStampSetHeader(short_file, p);
  EXPECT_EQ(p, StampSetProblem::kNoHeader);
}

TEST(StampSet, RowBitZeroIsTheLeftmostPixel) {
  // Pixel x is bit x mod 8 of byte x / 8, lowest bit first: 80h in the second byte is bit 7, so
  // pixel 8 + 7 = 15. Pixel 16 would need a third byte and reads as unset.
  const std::vector<std::uint8_t> row{0x01, 0x80};
  EXPECT_TRUE(StampPixel(row, 0));
  EXPECT_FALSE(StampPixel(row, 7));
  EXPECT_TRUE(StampPixel(row, 15));
  EXPECT_FALSE(StampPixel(row, 16)) << "past the row";
}

}  // namespace
