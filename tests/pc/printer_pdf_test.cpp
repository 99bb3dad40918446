#include "pc/machine/printer_pdf.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pdf_raster.h"

namespace pc::printer {
extern const std::uint8_t kPrinterFont[];
}

namespace {

using pc::printer::kA4Paper;
using pc::printer::kUnitsX;
using pc::printer::kUnitsY;

std::string PdfOf(const std::string& stream) {
  const std::vector<std::uint8_t> bytes(stream.begin(), stream.end());
  std::string pdf, error;
  EXPECT_TRUE(pc::printer::JobToPdf(pc::printer::ReadPrinterStream(bytes), pdf, error)) << error;
  return pdf;
}

// A pattern of 40 columns x 8 rows with no two columns alike in their neighbours.
bool PatternDot(int column, int row) { return ((column * 7 + row * 3) % 5 == 0) != (column % 3 == row % 2); }

TEST(PrinterPdf, BitImagesComeBackDotForDotAtTheirDensity) {
  struct Case {
    std::string command;
    int dots_per_inch;
  };
  const Case cases[] = {{"\x1bK", 60}, {"\x1bL", 120}, {"\x1bY", 120}, {"\x1bZ", 240}, {std::string("\x1b*\x04", 3), 80}};
  for (const Case& c : cases) {
    std::string stream = c.command + std::string("\x28\x00", 2);  // 40 columns
    for (int col = 0; col < 40; ++col) {
      std::uint8_t byte = 0;
      for (int row = 0; row < 8; ++row)
        if (PatternDot(col, row)) byte |= static_cast<std::uint8_t>(0x80 >> row);
      stream.push_back(static_cast<char>(byte));
    }
    // 1440 dots an inch across holds every density whole, 288 down makes a pin
    // four rows: each dot at least four pixels a side, which the rasteriser
    // copies without smoothing.
    const int factor = 1440 / c.dots_per_inch;
    const int left = kA4Paper.left * 1440 / kUnitsX, top = kA4Paper.top * 288 / kUnitsY;
    const pc_test::Raster r =
        pc_test::RasterisePdf(PdfOf(stream), 1, 1440, 288, left - 4, top - 4, 40 * factor + 8, 40);
    ASSERT_EQ(r.width, 40 * factor + 8) << c.dots_per_inch;
    int wrong = 0;
    for (int y = 0; y < 40; ++y)
      for (int x = 0; x < r.width; ++x) {
        const int col = (x - 4) / factor, row = (y - 4) / 4;
        const bool ink = x >= 4 && y >= 4 && col < 40 && row < 8 && PatternDot(col, row);
        if (r.Black(x, y) != ink || (r.grey[static_cast<std::size_t>(y * r.width + x)] % 255) != 0) ++wrong;
      }
    EXPECT_EQ(wrong, 0) << c.dots_per_inch;
  }
}

TEST(PrinterPdf, ATwentyFourPinImageHasDotsOfAHundredEightiethOfAnInch) {
  // Two columns: all 24 dots, then every other one.
  const std::string stream = std::string("\x1b*\x27\x02\x00", 5) + "\xFF\xFF\xFF" + "\xAA\xAA\xAA";
  const int left = kA4Paper.left * 720 / kUnitsX, top = kA4Paper.top * 720 / kUnitsY;
  const pc_test::Raster r = pc_test::RasterisePdf(PdfOf(stream), 1, 720, 720, left, top, 12, 100);
  ASSERT_EQ(r.height, 100);
  for (int y = 0; y < 100; ++y) {
    EXPECT_EQ(r.Black(0, y) && r.Black(3, y), y < 96) << y;
    EXPECT_EQ(r.Black(4, y) && r.Black(7, y), y < 96 && (y / 4) % 2 == 0) << y;
    EXPECT_FALSE(r.Black(8, y)) << y;
  }
}

TEST(PrinterPdf, TextPrintsTheFontsGlyphsOnPagesOfA4) {
  // "Ж" (cp866 0x86) on line 2 of page 2, after a form feed, at column 3.
  const std::string pdf = PdfOf("page one\f\r\n   \x86");
  EXPECT_EQ(pc_test::PdfPageCount(pdf), 2);
  const pc_test::Raster whole = pc_test::RasterisePdf(pdf, 1, 72, 72, 0, 0, 1000, 1000);
  EXPECT_EQ(whole.width, 595);  // 210 x 297 mm
  EXPECT_EQ(whole.height, 842);
  // At 320 x 576 an inch a text dot (1/80 x 1/96 inch) is 4 x 6 pixels.
  const int x = (kA4Paper.left + 3 * kUnitsX / 10) * 320 / kUnitsX;
  const int y = (kA4Paper.top + kUnitsY / 6) * 576 / kUnitsY;
  const pc_test::Raster r = pc_test::RasterisePdf(pdf, 2, 320, 576, x, y, 32, 96);
  ASSERT_EQ(r.width, 32);
  int ink = 0;
  for (int row = 0; row < 16; ++row)
    for (int col = 0; col < 8; ++col) {
      const bool dot = (pc::printer::kPrinterFont[0x86 * 16 + row] >> (7 - col)) & 1;
      ink += dot;
      for (int k = 0; k < 24; ++k) ASSERT_EQ(r.Black(4 * col + k % 4, 6 * row + k / 4), dot) << row << " " << col;
    }
  EXPECT_GT(ink, 20);
}

}  // namespace
