/*
 * Checks the text form of images, one hex digit per pixel, and its encoding into planar blocks.
 * ParseImageSource fills the image list, EncodeImageBlock turns one image into a size header and
 * rows of four bit planes, and bad input must give an exact message with its line.
 */
#include "tools/imagesrc/image_source.h"

#include <gtest/gtest.h>

namespace {

TEST(ImageSource, ParsesAndEncodesAsImageBlocks) {
  std::vector<imagesrc::SourceImage> images;
  std::string error;
  ASSERT_TRUE(imagesrc::ParseImageSource("; two pixels\nimage kTiny 9 2\n0f0000000\n00000000a\n", images, error)) << error;
  ASSERT_EQ(images.size(), 1u);
  const auto block = imagesrc::EncodeImageBlock(images[0]);
  // width 9, height 2, rows of 4 planes x 2 bytes.
  ASSERT_EQ(block.size(), 4u + 2 * 4 * 2);
  // The width is at byte 0 and the height at byte 2; the rows begin at byte 4.
  EXPECT_EQ(block[0], 9);
  EXPECT_EQ(block[2], 2);
  for (int p = 0; p < 4; ++p) EXPECT_EQ(block[4 + 2 * p], 0x40) << "plane " << p;  // colour 15 at pixel 1
  // Row 1: colour 10 (planes 1 and 3) at pixel 8, bit 7 of the second byte.
  EXPECT_EQ(block[12 + 1], 0x00);
  // Row 1 begins at 4 + 8 = 12. Plane 1 takes bytes 14 and 15, plane 3 bytes 18 and 19, and pixel
  // 8 falls in the second byte of each.
  EXPECT_EQ(block[12 + 3], 0x80);
  EXPECT_EQ(block[12 + 7], 0x80);
}

TEST(ImageSource, ErrorsNameTheLine) {
  struct Case { const char* text; const char* error; };
  const Case cases[] = {
      {"0f\n", "line 1: row before the first 'image' line"},
      {"image a 2\n", "line 1: expected 'image NAME WIDTH HEIGHT'"},
      {"image a 0 2\n", "line 1: image size outside 1..640 x 1..350"},
      {"image a 2 1\n0g\n", "line 2: bad colour 'g'"},
      {"image a 2 1\n000\n", "line 2: row of 3 pixels, expected 2"},
      {"image a 2 2\n00\n", "line 2: image a has too few rows"},
      {"image a 2 1\n00\n00\n", "line 3: too many rows"},
  };
  for (const auto& c : cases) {
    std::vector<imagesrc::SourceImage> images;
    std::string error;
    EXPECT_FALSE(imagesrc::ParseImageSource(c.text, images, error)) << c.text;
    EXPECT_EQ(error, c.error) << c.text;
  }
}

}  // namespace
