/*
 * Checks two picture formats. An IMA file holds a header and equal-sized slots, each with one
 * horizontal band of the picture, and the tests build such files with a helper, then decode them
 * whole or with one field damaged. A PUT file holds only a width, a height and plane data, so the
 * decoder must work out the plane count from the file's length. Widths and heights in the IMA
 * header are extents, one less than the number of pixels or rows.
 */
#include <gtest/gtest.h>

#include <numeric>

#include "formats/byte_codec.h"
#include "formats/ima_file.h"
#include "formats/put_file.h"

namespace {

using formats::BandRows;
using formats::ImaCheck;

TEST(ImaBands, BandsCoverThePictureRowsAndNoRowBelow) {
  struct Case {
    int height_extent, bands;
    std::vector<int> rows;
  };
  // A band has height_extent / bands + 1 rows, using integer division. For 240 in 3 bands that is
  // 81, and the last band gets the 241 - 162 = 79 rows left. For 9 in 6 bands it is 2, so five
  // bands already cover the 10 rows and the sixth is dropped.
  const std::vector<Case> cases = {
      {239, 1, {240}},
      {239, 3, {80, 80, 80}},
      {240, 3, {81, 81, 79}},   // the last band is clipped
      {9, 4, {3, 3, 3, 1}},
      {9, 6, {2, 2, 2, 2, 2}},  // no empty band
      {0, 5, {1}},
      {99, 0, {100}},           // no band count means one band
  };
  for (const auto& c : cases) {
    const auto rows = BandRows(c.height_extent, c.bands);
    EXPECT_EQ(rows, c.rows) << c.height_extent << " / " << c.bands;
    EXPECT_EQ(std::accumulate(rows.begin(), rows.end(), 0), c.height_extent + 1);
  }
}

// A file of width extent w and height extent h in the given bands, each
// block's bytes counting up from its band number.
std::vector<std::uint8_t> ImaFileOf(int w, int h, int bands) {
  const auto rows = BandRows(h, bands);
  // The slot size comes from the first band, since no later band has more rows.
  formats::ImaHeader header{static_cast<std::uint16_t>(formats::ImageBlockBytes(w + 1, rows[0])),
                            static_cast<std::uint16_t>(rows.size()), static_cast<std::uint16_t>(w),
                            static_cast<std::uint16_t>(h)};
  auto file = formats::EncodeImaHeader("Banner", header);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    formats::ByteWriter b;
    // Each block opens with its own width and row count as real counts, not extents. These are the
    // 4 bytes taken off the filler below.
    b.U16(static_cast<std::uint16_t>(w + 1));
    b.U16(static_cast<std::uint16_t>(rows[i]));
    b.Fill(formats::ImageBlockBytes(w + 1, rows[i]) - 4, static_cast<std::uint8_t>(i + 1));
    b.Seek(header.band_size);
    auto block = b.Take();
    // A shorter last block is padded to the slot size, because the decoder expects slots of equal
    // size.
    block.resize(header.band_size);
    file.insert(file.end(), block.begin(), block.end());
  }
  return file;
}

TEST(ImaFile, AFileDecodesIntoItsBandsWithTheirRows) {
  const auto file = ImaFileOf(20, 240, 3);  // 21 pixels wide: 3 bytes a plane row
  // Four planes of 3 bytes for 81 rows plus the 4 leading bytes make a slot of 976 bytes, and 108
  // bytes come before the first slot.
  ASSERT_EQ(file.size(), 108u + 3u * (4u + 4u * 3u * 81u));
  EXPECT_EQ(std::string(file.begin(), file.begin() + 6), "Banner");
  EXPECT_EQ(file[96] | file[97] << 8, formats::IMA_MAGIC);
  formats::ImaHeader header;
  std::vector<formats::ImaBand> bands;
  ASSERT_EQ(formats::DecodeImaFile(file, header, bands), ImaCheck::kOk);
  EXPECT_EQ(header.band_count, 3);
  ASSERT_EQ(bands.size(), 3u);
  // The third band starts below two bands of 81 rows.
  EXPECT_EQ(bands[2].top, 162);
  EXPECT_EQ(bands[2].rows, 79);
  EXPECT_EQ(bands[2].block.size(), formats::ImageBlockBytes(21, 79));
  // Byte 4 is the first one after the width and row count, and the helper fills band 1 with 2.
  EXPECT_EQ(bands[1].block[4], 2);
}

TEST(ImaFile, ALongerLastBandThanThePictureIsCutToItsRows) {
  // An older writer's bands of d + 1 rows reach below the picture.
  auto file = ImaFileOf(7, 9, 1);
  // Offset 106 is the low byte of the height extent; the high byte is already 0.
  file[104 + 2] = 6;  // height extent 6: 7 rows of the 10 stored
  formats::ImaHeader header;
  std::vector<formats::ImaBand> bands;
  ASSERT_EQ(formats::DecodeImaFile(file, header, bands), ImaCheck::kOk);
  ASSERT_EQ(bands.size(), 1u);
  EXPECT_EQ(bands[0].rows, 7);
}

TEST(ImaFile, DamagedHeadersAndBlocksAreRefused) {
  // 50 rows in two bands of 25, with slots of 4 + 4 * 3 * 25 = 304 bytes.
  const auto good = ImaFileOf(20, 49, 2);
  struct Damage {
    const char* what;
    std::size_t offset;
    std::uint16_t value;
  };
  // Each offset names a 16-bit field: 100 the slot size, 102 the band count, 104 and 106 the
  // extents, 108 and 110 the first block's width and rows. An extent of 640 means 641 pixels, one
  // too many.
  const std::vector<Damage> damages = {
      {"no band", 102, 0},
      {"101 bands", 102, 101},
      {"wider than the page", 104, 640},
      {"taller than the page", 106, 350},
      {"band size below a block", 100, 3},
      {"slots past the end", 100, 2000},
      {"a block of another width", 108, 22},
      {"a block of no rows", 110, 0},
      {"a block larger than its slot", 110, 200},
      {"bands short of the picture", 106, 60},
  };
  for (const auto& d : damages) {
    auto file = good;
    file[d.offset] = static_cast<std::uint8_t>(d.value & 0xFF);
    file[d.offset + 1] = static_cast<std::uint8_t>(d.value >> 8);
    formats::ImaHeader header;
    std::vector<formats::ImaBand> bands;
    EXPECT_EQ(formats::DecodeImaFile(file, header, bands), ImaCheck::kDamaged) << d.what;
    // A refused file must not leave bands behind, even when the fault is only found in a block.
    EXPECT_TRUE(bands.empty()) << d.what;
  }
  auto truncated = good;
  truncated.resize(truncated.size() - 1);
  formats::ImaHeader header;
  std::vector<formats::ImaBand> bands;
  EXPECT_EQ(formats::DecodeImaFile(truncated, header, bands), ImaCheck::kDamaged);
  auto other = good;
  // Without the right magic the file counts as another format, not as a damaged one. The same
  // holds for 50 bytes, which end before the magic at 96.
  other[96] = 0x85;
  EXPECT_EQ(formats::DecodeImaFile(other, header, bands), ImaCheck::kNotIma);
  EXPECT_EQ(formats::DecodeImaFile(std::vector<std::uint8_t>(50, 0), header, bands), ImaCheck::kNotIma);
}

TEST(PutFile, OneAndFourPlanesRoundTripAndTheLengthTellsThePlanes) {
  // 13 pixels wide: 2 bytes a plane strip; 3 rows.
  std::vector<std::uint8_t> rows(3 * 4 * 2);
  std::iota(rows.begin(), rows.end(), 1);
  for (const int planes : {1, 4}) {
    const auto file = formats::EncodePutFile(13, 3, planes, rows);
    ASSERT_EQ(file.size(), 4u + 3u * static_cast<unsigned>(planes) * 2u);
    formats::PutPicture p;
    ASSERT_TRUE(formats::DecodePutFile(file, p)) << planes;
    EXPECT_EQ(p.width, 13);
    EXPECT_EQ(p.height, 3);
    EXPECT_EQ(p.planes, planes);
    EXPECT_EQ(p.row_bytes, 2);
    if (planes == 1) {
      // Plane 0 of each row alone.
      EXPECT_EQ(std::vector<std::uint8_t>(p.rows.begin(), p.rows.end()),
                (std::vector<std::uint8_t>{1, 2, 9, 10, 17, 18}));
    } else {
      EXPECT_EQ(std::vector<std::uint8_t>(p.rows.begin(), p.rows.end()), rows);
    }
  }
}

TEST(PutFile, SizesAndLengthsThatFitNoPictureAreRefused) {
  const auto file_of = [](int w, int h, std::size_t data) {
    formats::ByteWriter b;
    b.U16(static_cast<std::uint16_t>(w));
    b.U16(static_cast<std::uint16_t>(h));
    b.Fill(data);
    return b.Take();
  };
  formats::PutPicture p;
  // The data lengths for 641 x 1 and 8 x 351 are right for one plane, so only the size limits can
  // refuse them. An 8 x 10 picture needs exactly 10 bytes for one plane or 40 for four.
  EXPECT_FALSE(formats::DecodePutFile(file_of(0, 3, 0), p));
  EXPECT_FALSE(formats::DecodePutFile(file_of(8, 0, 0), p));
  EXPECT_FALSE(formats::DecodePutFile(file_of(641, 1, 81), p));
  EXPECT_FALSE(formats::DecodePutFile(file_of(8, 351, 351), p));
  EXPECT_FALSE(formats::DecodePutFile(file_of(8, 10, 9), p)) << "short of one plane";
  EXPECT_FALSE(formats::DecodePutFile(file_of(8, 10, 11), p)) << "between one and four planes";
  EXPECT_FALSE(formats::DecodePutFile(file_of(8, 10, 41), p)) << "past four planes";
  EXPECT_FALSE(formats::DecodePutFile(std::vector<std::uint8_t>{1, 0, 1}, p));
  // 640 x 350 in four planes is 112000 bytes, more than a 16-bit product.
  EXPECT_TRUE(formats::DecodePutFile(file_of(640, 350, 4 * 80 * 350), p));
  EXPECT_EQ(p.planes, 4);
}

}  // namespace
