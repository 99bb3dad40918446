/*
 * Writes rectangles of the screen to .ima and .put files, wipes the page, reads the files back and
 * compares the pixels. The results differ by format: the .ima calls give 777 on success and the
 * .put calls 1. ReadImaFile tells a refused file, 0, from one that is missing or does not fit in
 * memory, -1, while ReadPutFile gives 0 for both a damaged and a missing file. Some tests also
 * lower the heap budget or damage a file by hand.
 */
#include "piceditor/picture_files.h"

#include <gtest/gtest.h>

#include "formats/ima_file.h"
#include "pc/dos/heap.h"
#include "piceditor/editor_messages.h"
#include "tests/piceditor/program_fixture.h"

namespace {

using editor_test::ProgramTest;

class PictureFilesTest : public ProgramTest {
 protected:
  // The heap budget is shared by the whole program, so a lowered one would reach the tests that
  // follow if it were not put back.
  void TearDown() override {
    pc::SetHeapBudget(pc::kDefaultHeapBudget);
    EditorTest::TearDown();
  }
};

TEST_F(PictureFilesTest, ABandedPictureReturnsToItsRowsAndNoRowBelow) {
  struct Case {
    int x, y, w, h, bands;
  };
  // Odd widths; one band, three bands with a clipped last one, and a band
  // count that leaves fewer bands than asked.
  for (const Case c : {Case{13, 7, 36, 240, 3}, Case{0, 0, 498, 238, 1}, Case{101, 50, 0, 9, 6}}) {
    // The .ima calls take spans, last minus first, so w = 36 means 37 columns and w = 0 a single
    // one. The 241 rows do not divide evenly into 3 bands, nor the 10 rows into 6.
    PaintPattern();
    const auto before = Area(0, c.x, c.y, c.w + 1, c.h + 1);
    ASSERT_EQ(piceditor::WriteImaFile(*e_, "pic.ima", c.x, c.y, c.w, c.h, c.bands), 777);
    Fill(0, 15);
    ASSERT_EQ(piceditor::ReadImaFile(*e_, "pic.ima", c.x, c.y), 777);
    EXPECT_EQ(Area(0, c.x, c.y, c.w + 1, c.h + 1), before) << c.w << " x " << c.h;
    // Nothing beyond the rectangle.
    for (int x = c.x; x <= c.x + c.w; ++x) EXPECT_EQ(Pixel(x, c.y + c.h + 1, 0), 15);
    EXPECT_EQ(Pixel(c.x + c.w + 1, c.y, 0), 15);
    int w = 0, h = 0;
    ASSERT_EQ(piceditor::ReadImaSize(*e_, "pic.ima", w, h), 777);
    EXPECT_EQ(w, c.w);
    EXPECT_EQ(h, c.h);
  }
  EXPECT_TRUE(windows_.empty());
}

TEST_F(PictureFilesTest, LittleMemoryCutsThePictureIntoMoreBandsOrFails) {
  PaintPattern();
  const auto before = Area(0, 20, 20, 400, 200);
  // The budget in use stays; 8000 bytes more are free.
  const std::uint32_t used = pc::kDefaultHeapBudget - pc::MemAvail();
  pc::SetHeapBudget(used + 8000);
  ASSERT_EQ(piceditor::WriteImaFile(*e_, "small.ima", 20, 20, 399, 199, 1), 777);
  const std::string file = Get("small.ima");
  // Byte 102 of the header holds the number of bands, and bytes 100 and 101 the size of a band,
  // low byte first.
  const int bands = static_cast<unsigned char>(file[102]);
  // 400 pixels take 50 bytes in each of four planes, so 200 rows need 40000 bytes. That already
  // fills five bands of 8000 before any block header is counted.
  EXPECT_GT(bands, 5);
  EXPECT_LE(static_cast<unsigned char>(file[100]) | static_cast<unsigned char>(file[101]) << 8, 8000);
  Fill(0, 0);
  ASSERT_EQ(piceditor::ReadImaFile(*e_, "small.ima", 20, 20), 777);
  EXPECT_EQ(Area(0, 20, 20, 400, 200), before);

  // One row of 640 pixels in four planes takes 320 bytes, more than the 300 that are free. The
  // write must then leave no file behind.
  pc::SetHeapBudget(used + 300);  // not even a hundred bands fit
  EXPECT_EQ(piceditor::WriteImaFile(*e_, "none.ima", 0, 0, 639, 349, 1), -1);
  EXPECT_FALSE(Exists("none.ima"));
  EXPECT_EQ(piceditor::ReadImaFile(*e_, "small.ima", 20, 20), -1);
}

TEST_F(PictureFilesTest, AWriterReplacesALongerOldFileWhole) {
  PaintPattern();
  ASSERT_EQ(piceditor::WriteImaFile(*e_, "a.ima", 0, 0, 300, 200, 1), 777);
  ASSERT_EQ(piceditor::WriteImaFile(*e_, "a.ima", 0, 0, 9, 9, 1), 777);
  // A tail left from the longer file would show in the size. The spans of 9 give 10 x 10 pixels
  // here, while the .put calls take plain sizes: 8 x 2 in one plane is 4 header bytes and 2 rows
  // of 1 byte.
  EXPECT_EQ(Get("a.ima").size(), formats::kImaHeaderSize + formats::ImageBlockBytes(10, 10));
  ASSERT_EQ(piceditor::WritePutFile(*e_, 0, 0, 300, 200, "a.put", 1), 1);
  ASSERT_EQ(piceditor::WritePutFile(*e_, 0, 0, 8, 2, "a.put", 0), 1);
  EXPECT_EQ(Get("a.put").size(), 4u + 2u);
}

TEST_F(PictureFilesTest, AFileOfAnotherKindOrADamagedOneIsRefusedBeforeAnythingIsDrawn) {
  PaintPattern(0);
  PaintPattern(1);
  const auto page0 = Area(0, 0, 0, 640, 350);
  const auto page1 = Area(1, 0, 0, 640, 350);
  ASSERT_EQ(piceditor::WriteImaFile(*e_, "good.ima", 0, 0, 99, 99, 2), 777);
  std::string damaged = Get("good.ima");
  damaged[102] = 0;  // no band
  Put("damaged.ima", damaged);
  Put("other.ima", std::string(200, 'x'));
  // The header asks for 8 x 2 pixels, at least two bytes of data, and only one follows.
  Put("damaged.put", std::string("\x08\x00\x02\x00\x01", 5));
  // Values no picture can have, to show that a refused file leaves the caller's width alone.
  int w = -5, h = -5;
  EXPECT_EQ(piceditor::ReadImaFile(*e_, "other.ima", 0, 0), 0);
  EXPECT_EQ(piceditor::ReadImaFile(*e_, "damaged.ima", 0, 0), 0);
  EXPECT_EQ(piceditor::ReadImaSize(*e_, "damaged.ima", w, h), -1);
  EXPECT_EQ(piceditor::ReadPutFile(*e_, 0, 0, "damaged.put"), 0);
  EXPECT_EQ(piceditor::ReadImaFile(*e_, "missing.ima", 0, 0), -1);
  EXPECT_EQ(piceditor::ReadPutFile(*e_, 0, 0, "missing.put"), 0);
  EXPECT_EQ(w, -5);
  // Six reads fail but only four windows open, as a missing file is reported by its result alone.
  ASSERT_EQ(windows_.size(), 4u);
  EXPECT_EQ(windows_[0].number, piceditor::kNotAnImaFile);
  for (std::size_t i = 1; i < 4; ++i) EXPECT_EQ(windows_[i].number, piceditor::kDamagedPicture);
  EXPECT_EQ(Area(0, 0, 0, 640, 350), page0);
  EXPECT_EQ(Area(1, 0, 0, 640, 350), page1);
}

TEST_F(PictureFilesTest, FourPlanesReturnWholeAndOnePlaneReturnsToPlaneZero) {
  PaintPattern();
  const auto before = Area(0, 16, 40, 37, 30);
  ASSERT_EQ(piceditor::WritePutFile(*e_, 16, 40, 37, 30, "four.put", 1), 1);
  ASSERT_EQ(piceditor::WritePutFile(*e_, 16, 40, 37, 30, "one.put", 0), 1);
  EXPECT_EQ(Get("four.put").size(), 4u + 30u * 4u * 5u);
  EXPECT_EQ(Get("one.put").size(), 4u + 30u * 5u);
  Fill(0, 15);
  ASSERT_EQ(piceditor::ReadPutFile(*e_, 16, 40, "four.put"), 1);
  // Whole bytes: the rectangle's 37 pixels and the 3 after them.
  EXPECT_EQ(Area(0, 16, 40, 37, 30), before);
  Fill(0, 15);
  ASSERT_EQ(piceditor::ReadPutFile(*e_, 16, 40, "one.put"), 1);
  auto expected = before;
  // Only plane 0 is read back. The fill with 15 left the other three planes set, so colour 6
  // returns as 14 and colour 5 as 15.
  for (int& c : expected) c = 14 | (c & 1);
  EXPECT_EQ(Area(0, 16, 40, 37, 30), expected);
}

TEST_F(PictureFilesTest, APutFileShowsAtMostItsTopRowsAndLeftBytes) {
  std::string file("\x58\x02\x2C\x01", 4);  // 600 x 300, four planes of zeros
  file.append(300u * 4u * 75u, '\0');
  Put("big.put", file);
  Fill(0, 15);
  ASSERT_EQ(piceditor::ReadPutFile(*e_, 32, 31, "big.put"), 1);
  EXPECT_EQ(Pixel(32, 31, 0), 0);
  // At most 62 bytes of a row, 496 pixels, and 239 rows are shown. The file's rows are 75 bytes
  // long, so 13 bytes are passed over in each plane to stay in step.
  EXPECT_EQ(Pixel(32 + 495, 31 + 238, 0), 0);
  EXPECT_EQ(Pixel(32 + 496, 31, 0), 15);
  EXPECT_EQ(Pixel(32, 31 + 239, 0), 15);
}

}  // namespace
