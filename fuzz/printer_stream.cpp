// The printer's reading of an ESC/P stream, which comes from any program and
// from printer files of earlier runs: it never reads past the stream, every
// dot image is whole and lies within the bounds the printer's settings allow,
// the same stream reads the same way twice, and its pages make a document.
#include <string>

#include "fuzz/support/fuzz_support.h"
#include "pc/machine/printer_pages.h"
#include "pc/machine/printer_pdf.h"

using namespace pc::printer;

namespace {

constexpr int kWidestLine = kA4Paper.left + 257 * kUnitsX / 10;  // ESC Q 255 and a wide letter
constexpr int kLongestPage = kA4Paper.top + 23 * kUnitsY;          // 22 inches and a band

bool SameImages(const PrintedJob& a, const PrintedJob& b) {
  if (a.pages.size() != b.pages.size()) return false;
  for (std::size_t p = 0; p < a.pages.size(); ++p) {
    const auto& x = a.pages[p].images;
    const auto& y = b.pages[p].images;
    if (x.size() != y.size()) return false;
    for (std::size_t i = 0; i < x.size(); ++i)
      if (x[i].x != y[i].x || x[i].y != y[i].y || x[i].columns != y[i].columns || x[i].dots != y[i].dots) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> stream(data, size);
  const PrintedJob job = ReadPrinterStream(stream);
  FUZZ_CHECK(!job.pages.empty(), "a job has a page");
  FUZZ_CHECK(job.fault == StreamFault::kNone || job.fault_offset < size, "a fault lies inside the stream");
  for (const PrintedPage& page : job.pages)
    for (const DotImage& image : page.images) {
      FUZZ_CHECK(image.columns > 0 && image.rows > 0 && image.dot_width > 0 && image.dot_height > 0,
                 "an image has dots");
      FUZZ_CHECK(image.dots.size() == static_cast<std::size_t>(image.columns) * static_cast<std::size_t>(image.rows),
                 "an image holds all its dots");
      FUZZ_CHECK(image.x >= kA4Paper.left && image.x + image.columns * image.dot_width <= kWidestLine,
                 "an image lies within the widest print line");
      FUZZ_CHECK(image.y >= kA4Paper.top && image.y + image.rows * image.dot_height <= kLongestPage,
                 "an image lies within the longest page");
    }
  FUZZ_CHECK(SameImages(job, ReadPrinterStream(stream)), "a stream reads the same way twice");
  std::string pdf, error;
  FUZZ_CHECK(JobToPdf(job, pdf, error), "the pages make a document: " + error);
  return 0;
}
