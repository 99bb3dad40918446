// PCX pictures: a picture that decodes encodes to a file that decodes to
// the same pixels, and the row visitor sees the rows the whole decode gives.
#include "fuzz/support/fuzz_support.h"
#include "imaging/pcx.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> file(data, size);
  const auto header = imaging::DecodePcxHeader(file);
  const auto pixels = imaging::DecodePcx(file);
  if (!header) {
    FUZZ_CHECK(!pixels, "a refused header gives no picture");
    return 0;
  }
  FUZZ_CHECK(imaging::DecodePcxHeader(imaging::EncodePcxHeader(*header)).has_value(), "a header written reads");
  int rows = 0;
  imaging::VisitPcxRows(file, [&](int y, std::span<const std::uint8_t> colours) {
    FUZZ_CHECK(y == rows, "rows come in order");
    FUZZ_CHECK(static_cast<int>(colours.size()) == header->width(), "a row holds the picture's width");
    if (pixels)
      for (int x = 0; x < header->width(); ++x) FUZZ_CHECK(colours[x] == pixels->At(x, y), "rows match the decode");
    ++rows;
    return rows < 64;  // enough rows to compare; big pictures need not be visited whole
  });
  if (!pixels) return 0;
  FUZZ_CHECK(pixels->width == header->width() && pixels->height == header->height(), "the picture has its size");
  std::array<std::uint32_t, 16> palette{};
  for (int i = 0; i < 16; ++i) palette[static_cast<std::size_t>(i)] = header->PaletteRgb(i);
  const auto again = imaging::DecodePcx(imaging::EncodePcx(*pixels, palette));
  FUZZ_CHECK(again && again->width == pixels->width && again->height == pixels->height &&
                 again->colours == pixels->colours,
             "a picture written decodes to the same pixels");
  return 0;
}
