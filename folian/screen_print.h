// folian's print form: a rectangle of the visible graphics page as ESC/P
// bit images on the printer.
//
//   folian x1 y1 x2 y2 option width dot|las
//
// Option n prints each pixel as (n + 1) x (n + 1) dots (n from 0 to 3);
// width is the carriage width in inches (10 or 15): a picture that would be
// wider is printed at a smaller scale, and what does not fit at 1 : 1 is
// cut at the right. A pixel prints black where its colour is darker than
// middle grey. "dot" is a 9-pin matrix printer: bands of 8 dots, ESC "*" 1
// (120 dots an inch) and ESC "J" 24 (24/216 inch) after each band. "las" is
// a laser printer in its ESC/P mode: bands of 24 dots, ESC "*" 39 (180
// dots an inch, three bytes a column) and ESC "J" 24 (24/180 inch).
#pragma once

#include <cstdint>
#include <vector>

#include "pc/video/ega.h"

namespace folian {

enum class Printer { kDotMatrix, kLaser };

struct PrintJob {
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  int option = 0;
  int carriage_inches = 10;
  Printer printer = Printer::kDotMatrix;
};

// The bytes for the printer; the rectangle is cut to the visible page.
std::vector<std::uint8_t> PrintStream(const pc::Ega& ega, const PrintJob& job);

}  // namespace folian
