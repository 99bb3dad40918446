// folian's screen prints as the printer puts them on paper: one picture of
// the rectangle's pixels, each pixel a square of dots of the scale chosen.
#include "folian/screen_print.h"

#include <gtest/gtest.h>

#include "pc/machine/printer_pages.h"
#include "pc/video/program_screen.h"
#include "tests/pc/device_fixture.h"

namespace {

using folian::Printer;
using pc::printer::DotImage;

class ScreenPrintPages : public pc_test::DeviceTest {
 protected:
  void SetUp() override {
    DeviceTest::SetUp();
    pc::ThisGraph().Init(pc::graph::kDriverEga64, pc::graph::kModeHigh);
    pc::ThisGraph().SetFillStyle(pc::graph::kSolidFill, 15);
    pc::ThisGraph().Bar(0, 0, 639, 349);
    // Black pixels in a pattern no band boundary repeats.
    for (int y = 0; y < 50; ++y)
      for (int x = 0; x < 70; ++x)
        if ((x * 5 + y * 3) % 7 == 0 || x == y) pc::ThisEga().SetPixelAt(0, 100 + x, 40 + y, 0);
  }
};

TEST_F(ScreenPrintPages, DotAndLaserPrintsShowTheRectanglesPixels) {
  struct Case {
    Printer printer;
    int option;
    int pins;
    int dots_per_inch;
  };
  const Case cases[] = {{Printer::kDotMatrix, 0, 9, 120}, {Printer::kDotMatrix, 1, 9, 120},
                        {Printer::kLaser, 0, 24, 180},    {Printer::kLaser, 2, 24, 180}};
  for (const Case& c : cases) {
    const folian::PrintJob job{100, 40, 169, 89, c.option, 10, c.printer};
    const std::vector<std::uint8_t> stream = folian::PrintStream(pc::ThisEga(), job);
    const pc::printer::PrintedJob printed = pc::printer::ReadPrinterStream(stream);
    SCOPED_TRACE(c.option);
    EXPECT_EQ(printed.fault, pc::printer::StreamFault::kNone);
    EXPECT_EQ(printed.head_pins, c.pins);
    ASSERT_EQ(printed.pages.size(), 1u);
    ASSERT_EQ(printed.pages[0].images.size(), 1u);  // the bands join into one picture
    const DotImage& picture = printed.pages[0].images[0];
    const int scale = c.option + 1;
    EXPECT_EQ(picture.dot_width, pc::printer::kUnitsX / c.dots_per_inch);
    ASSERT_EQ(picture.columns, 70 * scale);
    ASSERT_GE(picture.rows, 50 * scale);
    int wrong = 0;
    for (int row = 0; row < picture.rows; ++row)
      for (int col = 0; col < picture.columns; ++col) {
        const bool ink = row < 50 * scale && pc::ThisEga().PixelAt(0, 100 + col / scale, 40 + row / scale) == 0;
        wrong += picture.Dot(col, row) != ink;
      }
    EXPECT_EQ(wrong, 0);
  }
}

}  // namespace
