/*
 * Checks the printer output made from a screen rectangle, first as a byte stream and then through
 * the emulated printer. The stream is three lead bytes followed by bands of eight rows, each with
 * a four-byte graphics header, one byte per column and five feed bytes.
 */
#include "toolkit/hardcopy.h"

#include "tests/pc/drive_fixture.h"
#include "tests/pc/screen_probe.h"
#include "toolkit/toolkit.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

namespace fs = std::filesystem;

TEST(Hardcopy, BandsCountsAndBlackColours) {
  testing_pc::Screen s;
  s.graph->SetFillStyle(pc::graph::kSolidFill, 15);
  s.graph->Bar(0, 0, 639, 349);
  // Column 10: rows 0 (colour 0), 1 (8, black), 2 (7, white), 3 (9, white), 7 (6, black).
  s.graph->PutPixel(10, 0, 0);
  s.graph->PutPixel(10, 1, 8);
  s.graph->PutPixel(10, 2, 7);
  s.graph->PutPixel(10, 3, 9);
  s.graph->PutPixel(10, 7, 6);
  // Column 11: rows 3, 4 and 6 dark make 26, which goes out as 24.
  for (const int y : {3, 4, 6}) s.graph->PutPixel(11, y, 0);
  const auto out = toolkit::HardcopyStream(*s.graph, 10, 321, 0, 300, "", 2);
  // 321 - 10 + 1 is 312 columns. The header sends this low byte first, as 56 and 1, because 312 is
  // 256 + 56.
  const std::size_t width = 312, band = 4 + width + 5;
  ASSERT_EQ(out.size(), 3 + 38 * band);  // 301 rows: 38 bands
  EXPECT_EQ(std::vector<std::uint8_t>(out.begin(), out.begin() + 7), (std::vector<std::uint8_t>{7, 13, 10, 27, 'L', 56, 1}));
  // The top row of a band is the highest bit: rows 0, 1 and 7 give 0x80 + 0x40 + 0x01. Colours 7
  // and 9 stay white.
  EXPECT_EQ(out[7], 0xC1);   // column 10
  EXPECT_EQ(out[8], 24);     // column 11
  EXPECT_EQ(out[9], 0);      // white column
  const std::vector<std::uint8_t> feed = {32, 13, 27, 'J', 24};
  EXPECT_EQ(std::vector<std::uint8_t>(out.begin() + 3 + static_cast<long>(band) - 5, out.begin() + 3 + static_cast<long>(band)), feed);
  // The value 26 may not occur in any data byte of any band, not only in column 11.
  for (std::size_t b = 0; b < 38; ++b)
    for (std::size_t i = 0; i < width; ++i) ASSERT_NE(out[3 + b * band + 4 + i], 26);
  // The last band reads the rows below y2 too (rows 296..303).
  s.graph->PutPixel(10, 303, 0);
  const auto again = toolkit::HardcopyStream(*s.graph, 10, 321, 0, 300, "", 2);
  // Band index 37 starts at row 296, so row 303 is its lowest row and sets bit 0x01.
  EXPECT_EQ(again[3 + 37 * band + 4], 0x01);
  // 512 columns are sent as 0 and 2. The last argument selects the command letter: 2 gave L above,
  // 4 gives Z and 9 gives K.
  EXPECT_EQ(toolkit::HardcopyStream(*s.graph, 0, 511, 0, 0, "", 1)[5], 0);
  EXPECT_EQ(toolkit::HardcopyStream(*s.graph, 0, 511, 0, 0, "", 1)[6], 2);
  EXPECT_EQ(toolkit::HardcopyStream(*s.graph, 0, 511, 0, 0, "", 9)[4], 'K');
  EXPECT_EQ(toolkit::HardcopyStream(*s.graph, 0, 511, 0, 0, "", 4)[4], 'Z');
}

class HardcopyDevice : public pc_test::DriveTest {
 protected:
  void ConfigureMachine(pc::MachineOptions& options) override {
    // The file lies beside root_, not inside it, so it is not part of the test drive and TearDown
    // removes it separately.
    printer_ = root_.parent_path() / (root_.filename().string() + "-printer.prn");
    options.printer_file = printer_.string();
  }
  void TearDown() override {
    DriveTest::TearDown();
    fs::remove(printer_);
  }
  fs::path printer_;
};

TEST_F(HardcopyDevice, AppendsTheStreamToThePrinter) {
  testing_pc::Screen s;
  toolkit::Toolkit tk(*s.ega, *s.graph);
  // Two equal printouts of one band each: 3 + 4 + 16 + 5 is 28 bytes, so the second must begin
  // with its 7 at offset 28. Opening the printer again may not discard the first.
  toolkit::PrintScreenRect(tk, "Lpt1", 0, 15, 0, 7, "", 2);
  toolkit::PrintScreenRect(tk, "Lpt1", 0, 15, 0, 7, "", 2);
  std::ifstream in(printer_, std::ios::binary);
  const std::string printed((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_EQ(printed.size(), 2 * (3u + 4 + 16 + 5));
  EXPECT_EQ(printed[0], 7);
  EXPECT_EQ(printed[3 + 4 + 16 + 5], 7);
}

// Leaves the machine options as they are, so no printer file is set.
class OffLinePrinter : public pc_test::DriveTest {};

TEST_F(OffLinePrinter, TheHardcopyEndsQuietly) {
  testing_pc::Screen s;
  toolkit::Toolkit tk(*s.ega, *s.graph);
  toolkit::PrintScreenRect(tk, "Lpt1", 0, 15, 0, 7, "", 2);  // no printer file: nothing, no stop
  EXPECT_FALSE(Exists("lpt1"));  // the device name never becomes a file on the drive
  EXPECT_FALSE(Exists("LPT1"));
}

}  // namespace
