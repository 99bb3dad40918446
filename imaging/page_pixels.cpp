// Rows of pixels written to and read from the planes of a page, a byte of
// eight pixels at a time.
#include "imaging/page_pixels.h"

#include <algorithm>

namespace imaging {

// Moves rows of colour numbers to and from the four bit planes of a page, bit p of a colour lying
// in plane p. Both functions first clip the row to the page. Writing then gathers up to eight
// pixels and updates each plane byte once, while reading assembles one pixel at a time.
void DrawPageRow(pc::Ega& ega, int page, int x, int y, std::span<const std::uint8_t> colours) {
  if (y < 0 || y >= PageRows(page)) return;
  // A row placed at x = -3 starts with its fourth colour, c = 3, which lands on pixel 0.
  const int first = std::max(0, -x);
  const int last = std::min(static_cast<int>(colours.size()), pc::kScreenWidth - x);  // one past
  if (first >= last) return;
  auto& planes = ega.state().planes;
  const std::uint32_t row = pc::kPageOffset[page] + static_cast<std::uint32_t>(y) * pc::kBytesPerRow;
  for (int c = first; c < last;) {
    const int px = x + c;
    const std::uint32_t at = row + static_cast<std::uint32_t>(px / 8);
    // A row from x = 5 fills bits 5 to 7 of its first byte, mask 07h, and later bytes start at b =
    // 0. The inner loop advances c, so the outer one has no step.
    std::uint8_t mask = 0, bits[4] = {0, 0, 0, 0};
    // The pixels of this byte that the row covers.
    for (int b = px % 8; b < 8 && c < last; ++b, ++c) {
      const auto bit = static_cast<std::uint8_t>(0x80 >> b);
      mask |= bit;
      const std::uint8_t colour = colours[static_cast<std::size_t>(c)];
      for (int p = 0; p < 4; ++p)
        if (colour >> p & 1) bits[p] |= bit;
    }
    // Bits outside the mask keep the neighbouring pixels. Covered bits are cleared first, so
    // colour 0 overwrites what was there.
    for (int p = 0; p < 4; ++p) planes[p][at] = static_cast<std::uint8_t>((planes[p][at] & ~mask) | bits[p]);
  }
}

void ReadPageRow(const pc::Ega& ega, int page, int x, int y, std::span<std::uint8_t> colours) {
  std::fill(colours.begin(), colours.end(), 0);
  if (y < 0 || y >= PageRows(page)) return;
  const auto& planes = ega.state().planes;
  const std::uint32_t row = pc::kPageOffset[page] + static_cast<std::uint32_t>(y) * pc::kBytesPerRow;
  const int first = std::max(0, -x);
  const int last = std::min(static_cast<int>(colours.size()), pc::kScreenWidth - x);
  for (int c = first; c < last; ++c) {
    const int px = x + c;
    const std::uint32_t at = row + static_cast<std::uint32_t>(px / 8);
    const int bit = 7 - px % 8;
    std::uint8_t colour = 0;
    for (int p = 0; p < 4; ++p) colour |= static_cast<std::uint8_t>((planes[p][at] >> bit & 1) << p);
    colours[static_cast<std::size_t>(c)] = colour;
  }
}

}  // namespace imaging
