#include "folian/screen_print.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "folian/folian.h"
#include "pc/video/program_screen.h"
#include "tests/pc/device_fixture.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using folian::Printer;

class ScreenPrint : public pc_test::DeviceTest {
 protected:
  void SetUp() override {
    DeviceTest::SetUp();
    pc::ThisGraph().Init(pc::graph::kDriverEga64, pc::graph::kModeHigh);
    // Three by two pixels at (10, 20) of the given page, in the default
    // colours: 0, 8, 1 print black, 15 and 7 do not.
    //   row 20:  0 15  8
    //   row 21: 15  1  7
  }
  void Paint(int page) {
    const int colours[2][3] = {{0, 15, 8}, {15, 1, 7}};
    for (int y = 0; y < 2; ++y)
      for (int x = 0; x < 3; ++x) ega().SetPixelAt(page, 10 + x, 20 + y, colours[y][x]);
  }
  static Bytes Print(const folian::PrintJob& job) { return folian::PrintStream(pc::ThisEga(), job); }
  pc::Ega& ega() { return pc::ThisEga(); }
};

TEST_F(ScreenPrint, AKnownRectangleByteForByte) {
  for (int page : {0, 1}) {
    SCOPED_TRACE(page);
    pc::ThisGraph().ClearDevice();
    ega().SetDisplayStart(static_cast<std::uint16_t>(pc::kPageOffset[page]));
    Paint(page);
    struct Case {
      const char* what;
      folian::PrintJob job;
      Bytes expected;
    } const cases[] = {
        {"dot, 1 : 1", {10, 20, 12, 21, 0, 10, Printer::kDotMatrix},
         {13, 27, '*', 1, 3, 0, 0x80, 0x40, 0x80, 13, 27, 'J', 24}},
        {"corners swapped", {12, 21, 10, 20, 0, 10, Printer::kDotMatrix},
         {13, 27, '*', 1, 3, 0, 0x80, 0x40, 0x80, 13, 27, 'J', 24}},
        {"laser, 1 : 1", {10, 20, 12, 21, 0, 15, Printer::kLaser},
         {13, 27, '*', 39, 3, 0, 0x80, 0, 0, 0x40, 0, 0, 0x80, 0, 0, 13, 27, 'J', 24}},
        {"dot, 1 : 2", {10, 20, 12, 21, 1, 10, Printer::kDotMatrix},
         {13, 27, '*', 1, 6, 0, 0xC0, 0xC0, 0x30, 0x30, 0xC0, 0xC0, 13, 27, 'J', 24}},
        {"laser, 1 : 3", {10, 20, 12, 21, 2, 15, Printer::kLaser},
         {13, 27, '*', 39, 9, 0, 0xE0, 0, 0, 0xE0, 0, 0, 0xE0, 0, 0, 0x1C, 0, 0, 0x1C, 0, 0, 0x1C, 0, 0,
          0xE0, 0, 0, 0xE0, 0, 0, 0xE0, 0, 0, 13, 27, 'J', 24}},
        {"off the screen", {700, 0, 800, 10, 0, 10, Printer::kDotMatrix}, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(Print(c.job), c.expected) << c.what;
  }
}

// Nine rows make two bands of a matrix printer; the second holds row 8 alone.
TEST_F(ScreenPrint, BandsOfEightAndOfTwentyFourDots) {
  for (int y = 0; y < 9; ++y) ega().SetPixelAt(0, 0, y, 0);
  pc::ThisGraph().SetFillStyle(pc::graph::kSolidFill, 15);
  pc::ThisGraph().Bar(1, 0, 1, 8);
  const Bytes dot = Print({0, 0, 1, 8, 0, 10, Printer::kDotMatrix});
  const Bytes expected = {13, 27, '*', 1, 2, 0, 0xFF, 0x00, 13, 27, 'J', 24,
                          13, 27, '*', 1, 2, 0, 0x80, 0x00, 13, 27, 'J', 24};
  EXPECT_EQ(dot, expected);
  const Bytes laser = Print({0, 0, 1, 8, 0, 10, Printer::kLaser});
  EXPECT_EQ(laser, (Bytes{13, 27, '*', 39, 2, 0, 0xFF, 0x80, 0x00, 0x00, 0x00, 0x00, 13, 27, 'J', 24}));
}

// A picture wider than the carriage is printed smaller, then cut.
TEST_F(ScreenPrint, TheCarriageWidthBoundsTheScale) {
  const auto columns = [](const Bytes& b) { return b.size() < 6 ? -1 : b[4] | b[5] << 8; };
  EXPECT_EQ(columns(Print({0, 0, 639, 0, 3, 10, Printer::kDotMatrix})), 640);   // 4 : 1 would need 21 inches
  EXPECT_EQ(columns(Print({0, 0, 639, 0, 3, 15, Printer::kLaser})), 2560);      // 4 : 1 fits 15 inches at 180
  EXPECT_EQ(columns(Print({0, 0, 639, 0, 0, 5, Printer::kDotMatrix})), 600);    // cut to 5 inches
  EXPECT_EQ(columns(Print({0, 0, 9, 0, 99, 10, Printer::kDotMatrix})), 40);     // at most 4 : 1
}

// The print form through the program: an off-line printer is an error, a
// bad line is one, and the screen is the same afterwards.
TEST_F(ScreenPrint, TheProgramLeavesTheScreenAsItWas) {
  Paint(0);
  std::vector<std::uint8_t> before(4 * pc::kPlaneSize);
  for (int p = 0; p < 4; ++p) std::memcpy(before.data() + p * pc::kPlaneSize, ega().state().planes[p], pc::kPlaneSize);
  folian::FileSteps steps;
  testing::internal::CaptureStdout();
  const int offline = folian::RunFolian({"10", "20", "12", "21", "0", "10", "dot"}, steps);
  const int bad_type = folian::RunFolian({"10", "20", "12", "21", "0", "10", "ink"}, steps);
  const int bad_number = folian::RunFolian({"10", "20", "12", "2x", "0", "10", "las"}, steps);
  const int short_line = folian::RunFolian({"10", "20", "12", "21", "0", "dot"}, steps);
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(offline, folian::kPrinterTrouble);
  EXPECT_EQ(bad_type, folian::kBadCommandLine);
  EXPECT_EQ(bad_number, folian::kBadCommandLine);
  EXPECT_EQ(short_line, folian::kBadCommandLine);
  for (int p = 0; p < 4; ++p)
    EXPECT_EQ(std::memcmp(before.data() + p * pc::kPlaneSize, ega().state().planes[p], pc::kPlaneSize), 0);
}

// From the command prompt the text screen is shown and the graphics pages
// hold a picture no longer on it: the print is refused before the printer
// is opened, with its own exit code and line.
TEST_F(ScreenPrint, NothingIsPrintedWhileTheTextScreenIsShown) {
  Paint(0);
  pc::ThisGraph().Close();
  ASSERT_FALSE(ega().state().graphics_mode);
  folian::FileSteps steps;
  testing::internal::CaptureStdout();
  const int outcome = folian::RunFolian({"10", "20", "12", "21", "0", "10", "dot"}, steps);
  const std::string said = testing::internal::GetCapturedStdout();
  EXPECT_EQ(outcome, folian::kNoGraphicsScreen);
  EXPECT_NE(said.find("No graphics screen to print"), std::string::npos) << said;
  EXPECT_EQ(said.find("Printer not ready"), std::string::npos) << said;
}

}  // namespace
