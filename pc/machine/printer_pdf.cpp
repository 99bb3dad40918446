// PDF pages through cairo; nothing else in the suite sees cairo.
#include "pc/machine/printer_pdf.h"

#include <cairo-pdf.h>
#include <cairo.h>

#include <bit>
#include <cstdint>
#include <cstring>
#include <memory>

namespace pc::printer {
namespace {

// Draws a job's dot images on a cairo PDF surface that streams its bytes into the caller's string.
// JobToPdf walks the pages in order, and Draw paints each image in black through a one-bit mask
// from MaskOf, scaled so that one mask pixel covers one dot. Cairo keeps errors inside its
// objects, so the mask is checked before use and the PDF surface once, after it is finished.
constexpr double kPointsPerInch = 72.0;

// The closure is the string given when the surface was made; it must outlive the surface.
cairo_status_t Append(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

// Destroying drops one reference, so a mask can be let go here while cairo still holds its own.
struct SurfaceDeleter {
  void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
struct ContextDeleter {
  void operator()(cairo_t* c) const { cairo_destroy(c); }
};
using Surface = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;
using Context = std::unique_ptr<cairo_t, ContextDeleter>;

// The image's dots in cairo's one-bit layout: 32-bit words whose bit order
// follows the host's byte order, so on a little-endian host bit 0 of each
// byte is the leftmost of its eight dots.
Surface MaskOf(const DotImage& image) {
  Surface mask(cairo_image_surface_create(CAIRO_FORMAT_A1, image.columns, image.rows));
  // On failure cairo returns an error surface, not null, so the caller must test the status.
  if (cairo_surface_status(mask.get()) != CAIRO_STATUS_SUCCESS) return mask;
  cairo_surface_flush(mask.get());
  unsigned char* data = cairo_image_surface_get_data(mask.get());
  const int stride = cairo_image_surface_get_stride(mask.get());
  std::memset(data, 0, static_cast<std::size_t>(stride) * static_cast<std::size_t>(image.rows));
  for (int r = 0; r < image.rows; ++r) {
    auto* row = reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(r) * stride);
    const std::uint8_t* dots = image.dots.data() + static_cast<std::ptrdiff_t>(r) * image.columns;
    for (int c = 0; c < image.columns; ++c)
      if (dots[c] != 0) {
        constexpr bool kLittle = std::endian::native == std::endian::little;
        // Column 35 falls in word 1 at position 3: 1u << 3 on a little-endian host, 0x80000000u >>
        // 3 on a big-endian one.
        row[c / 32] |= kLittle ? (1u << (c % 32)) : (0x80000000u >> (c % 32));
      }
  }
  // Pairs with the flush above: cairo must be told that the pixels changed behind its back.
  cairo_surface_mark_dirty(mask.get());
  return mask;
}

bool Draw(cairo_t* cr, const DotImage& image) {
  if (image.columns <= 0 || image.rows <= 0) return true;
  const Surface mask = MaskOf(image);
  if (cairo_surface_status(mask.get()) != CAIRO_STATUS_SUCCESS) return false;
  cairo_save(cr);
  // The move comes before the scaling so that it is in points, not dots: x = 180 units gives 18
  // points. A dot 9 units wide then scales to 0.9 points.
  cairo_translate(cr, image.x * kPointsPerInch / kUnitsX, image.y * kPointsPerInch / kUnitsY);
  cairo_scale(cr, image.dot_width * kPointsPerInch / kUnitsX, image.dot_height * kPointsPerInch / kUnitsY);
  cairo_pattern_t* pattern = cairo_pattern_create_for_surface(mask.get());
  cairo_pattern_set_filter(pattern, CAIRO_FILTER_NEAREST);  // dots stay dots at every zoom
  cairo_mask(cr, pattern);
  cairo_pattern_destroy(pattern);
  // Undoes the move and scaling, which would otherwise add up from image to image.
  cairo_restore(cr);
  return true;
}

}  // namespace

bool JobToPdf(const PrintedJob& job, std::string& pdf, std::string& error, const Paper& paper) {
  pdf.clear();
  // For A4, 5950 units across give 595 points.
  const double width = paper.width * kPointsPerInch / kUnitsX;
  const double height = paper.height * kPointsPerInch / kUnitsY;
  Surface surface(cairo_pdf_surface_create_for_stream(Append, &pdf, width, height));
  Context cr(cairo_create(surface.get()));
  cairo_set_source_rgb(cr.get(), 0, 0, 0);
  for (const PrintedPage& page : job.pages) {
    for (const DotImage& image : page.images)
      if (!Draw(cr.get(), image)) {
        error = "no memory for a page's dots";
        return false;
      }
    // Runs for a page without images too, so blank pages keep their place.
    cairo_show_page(cr.get());
  }
  cr.reset();
  // Finishing writes the document's closing part into pdf, so the string is complete, and the
  // status final, from here on.
  cairo_surface_finish(surface.get());
  if (const cairo_status_t status = cairo_surface_status(surface.get()); status != CAIRO_STATUS_SUCCESS) {
    error = cairo_status_to_string(status);
    return false;
  }
  return true;
}

}  // namespace pc::printer
