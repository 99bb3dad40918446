// What the printer puts on paper: the ESC/P stream of a print job (text in
// code page 866 in the printer's own font, line spacing, margins, page
// length, form feeds and bit images of every density) into pages of A4
// paper. A job is read as a 9-pin printer reads it, or, when it prints
// images of 24- or 48-dot columns, as a 24-pin printer (or a laser printer
// in its ESC/P mode) does: paper feeds in 1/180 inch, 8-dot columns at 1/60
// inch. Every mark is a dot image at its own density, so bit images keep
// their exact dots.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace pc::printer {

// Positions on the paper: horizontal in 1/720 inch, vertical in 1/4320 inch,
// so that every density and every feed the printer knows is a whole number.
inline constexpr int kUnitsX = 720;
inline constexpr int kUnitsY = 4320;

// The paper and where the print line starts on it.
struct Paper {
  int width;   // units of kUnitsX
  int height;  // units of kUnitsY
  int left;    // the left end of the print line (column 0)
  int top;     // the top of form
};
// A4 as 595 x 842 points (210 x 297 mm, in whole points so that every row
// of dots lies on whole pixels of a raster): the 8-inch print line of 80
// columns starts 1/4 inch from the left edge, the top of form lies 1/6 inch
// below the top edge.
inline constexpr Paper kA4Paper = {595 * kUnitsX / 72, 842 * kUnitsY / 72, kUnitsX / 4, kUnitsY / 6};
// The page length at power-on: 11 inches (66 lines of 1/6 inch).
inline constexpr int kDefaultPageLength = 11 * kUnitsY;

// A block of dots, rows top first, one byte a dot (1 = ink), row-major.
struct DotImage {
  int x = 0, y = 0;                   // top-left corner on the paper
  int dot_width = 0, dot_height = 0;  // the pitch of the dots, in units
  int columns = 0, rows = 0;
  std::vector<std::uint8_t> dots;
  bool Dot(int column, int row) const { return dots[static_cast<std::size_t>(row * columns + column)] != 0; }
};

struct PrintedPage {
  std::vector<DotImage> images;
};

enum class StreamFault {
  kNone,
  kImageCut,    // a bit image announced more data than the stream holds: the job ends there
  kCommandCut,  // the stream ends inside an escape sequence
};

struct PrintedJob {
  std::vector<PrintedPage> pages;  // at least one
  StreamFault fault = StreamFault::kNone;
  std::size_t fault_offset = 0;  // where the faulty sequence starts
  int unknown_escapes = 0;       // sequences skipped without effect
  int head_pins = 9;             // the print head it was read with: 9 or 24
};

// Reads a whole job from the printer's power-on state. Never reads past the
// stream: sequences are bounded by its end.
PrintedJob ReadPrinterStream(std::span<const std::uint8_t> stream, const Paper& paper = kA4Paper);

}  // namespace pc::printer
