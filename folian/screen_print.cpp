// The ESC/P bit-image stream of a screen rectangle.
#include "folian/screen_print.h"

#include <algorithm>
#include <utility>

namespace folian {
namespace {

// Builds the printer's bytes in memory and leaves sending them to the caller. PrintStream orders
// and clips the corners, settles the scale, then asks its dot helper about each dot, band by band.
// The printer model supplies resolution, pins and density, so both printers share one loop.
constexpr std::uint8_t kEsc = 27, kCr = 13;

struct PrinterModel {
  int dots_per_inch;  // across
  int pins;           // dots a band
  std::uint8_t density;
};

PrinterModel Model(Printer p) {
  return p == Printer::kLaser ? PrinterModel{180, 24, 39} : PrinterModel{120, 8, 1};
}

// The weights add up to 1000, so a grey of 127 gives 127000 and prints black, while 128 stays
// white.
bool PrintsBlack(std::uint32_t rgb) {
  const std::uint32_t r = rgb >> 16 & 0xFF, g = rgb >> 8 & 0xFF, b = rgb & 0xFF;
  return r * 299 + g * 587 + b * 114 < 128 * 1000;
}

}  // namespace

std::vector<std::uint8_t> PrintStream(const pc::Ega& ega, const PrintJob& job) {
  int x1 = std::min(job.x1, job.x2), x2 = std::max(job.x1, job.x2);
  int y1 = std::min(job.y1, job.y2), y2 = std::max(job.y1, job.y2);
  x1 = std::max(x1, 0);
  y1 = std::max(y1, 0);
  x2 = std::min(x2, pc::kScreenWidth - 1);
  y2 = std::min(y2, pc::kScreenHeight - 1);
  std::vector<std::uint8_t> out;
  if (x2 < x1 || y2 < y1) return out;
  const PrinterModel model = Model(job.printer);
  const int width = x2 - x1 + 1, height = y2 - y1 + 1;
  const int paper = std::max(1, job.carriage_inches) * model.dots_per_inch;
  // Example: 640 pixels at option 3 on 10 inches of dot matrix have 1200 dots; 2560, 1920 and 1280
  // are too wide, so the scale falls to 1.
  int scale = std::clamp(job.option + 1, 1, 4);
  while (scale > 1 && width * scale > paper) --scale;
  const int columns = std::min(width * scale, paper);
  const int dot_rows = height * scale;
  const int page = ega.VisiblePage();
  bool black[16];
  for (int c = 0; c < 16; ++c) black[c] = PrintsBlack(pc::EgaColourToRgb(ega.PaletteEntry(c)));
  // Rows below the picture are white, which fills up the last band.
  const auto dot = [&](int column, int row) {
    return row < dot_rows && black[ega.PixelAt(page, x1 + column / scale, y1 + row / scale) & 15];
  };
  const int bytes_per_column = model.pins / 8;
  for (int band = 0; band < dot_rows; band += model.pins) {
    out.push_back(kCr);
    // The column count goes low byte first: 1200 is sent as B0h 04h.
    out.insert(out.end(), {kEsc, '*', model.density, static_cast<std::uint8_t>(columns & 0xFF),
                           static_cast<std::uint8_t>(columns >> 8)});
    for (int column = 0; column < columns; ++column)
      for (int part = 0; part < bytes_per_column; ++part) {
        std::uint8_t byte = 0;
        for (int bit = 0; bit < 8; ++bit)
          if (dot(column, band + part * 8 + bit)) byte |= static_cast<std::uint8_t>(0x80 >> bit);
        out.push_back(byte);
      }
    out.insert(out.end(), {kCr, kEsc, 'J', 24});
  }
  return out;
}

}  // namespace folian
