// The banded picture file.
#include "formats/ima_file.h"

#include <algorithm>

#include "formats/byte_codec.h"

namespace formats {

// Computes block sizes and band heights, writes the header and checks whole banded files.
// ImageBlockBytes is the size rule by which DecodeImaFile decides whether a block fits its slot.
// The decoder walks the slots from the top, adding up the rows their blocks claim until the
// picture is covered.
std::uint32_t ImageBlockBytes(int width, int rows) {
  return 4u + 4u * static_cast<std::uint32_t>((width + 7) / 8) * static_cast<std::uint32_t>(rows);
}

std::vector<int> BandRows(int height_extent, int band_count) {
  const int total = height_extent + 1;
  const int n = std::max(1, band_count);
  // Rounded up, so 100 rows in 8 bands make seven of 13 and one of 9, while 5 rows in 4 bands make
  // only three: 2, 2 and 1.
  const int per_band = (total + n - 1) / n;
  std::vector<int> rows;
  for (int left = total; left > 0; left -= per_band) rows.push_back(std::min(per_band, left));
  return rows;
}

std::vector<std::uint8_t> EncodeImaHeader(std::string_view banner, const ImaHeader& header) {
  ByteWriter w;
  w.Bytes(banner.substr(0, std::min(banner.size(), kImaBannerBytes)));
  w.Seek(kImaBannerBytes);
  w.U16(IMA_MAGIC);
  w.U8(banner.size() > 98 ? static_cast<std::uint8_t>(banner[98]) : 0);
  w.U8(0);
  w.U16(header.band_size);
  w.U16(header.band_count);
  w.U16(header.width_extent);
  w.U16(header.height_extent);
  return w.Take();
}

ImaCheck DecodeImaFile(std::span<const std::uint8_t> file, ImaHeader& header, std::vector<ImaBand>& bands) {
  bands.clear();
  ByteReader r(file);
  r.Seek(kImaBannerBytes);
  // A file that ends before the magic is also reported as kNotIma.
  if (r.U16() != IMA_MAGIC || !r.ok()) return ImaCheck::kNotIma;
  r.Seek(100);
  ImaHeader h;
  h.band_size = r.U16();
  h.band_count = r.U16();
  h.width_extent = r.U16();
  h.height_extent = r.U16();
  if (!r.ok() || h.band_count < 1 || h.band_count > kMaxImaBands || h.width_extent >= kImaMaxWidth ||
      h.height_extent >= kImaMaxHeight || h.band_size < ImageBlockBytes(1, 1))
    return ImaCheck::kDamaged;
  if (file.size() < kImaHeaderSize + std::size_t{h.band_count} * h.band_size) return ImaCheck::kDamaged;
  const int width = h.width_extent + 1;
  const int height = h.height_extent + 1;
  int top = 0;
  for (int i = 0; i < h.band_count && top < height; ++i) {
    const auto slot = file.subspan(kImaHeaderSize + std::size_t{h.band_size} * static_cast<std::size_t>(i),
                                   h.band_size);
    ByteReader b(slot);
    const int block_width = b.U16();
    const int block_rows = b.U16();
    if (block_width != width || block_rows < 1 || ImageBlockBytes(block_width, block_rows) > slot.size())
      return ImaCheck::kDamaged;
    // Only the count is trimmed: if 9 rows remain and the block has 13, rows is 9 but the view
    // below spans all 13.
    const int rows = std::min(block_rows, height - top);
    // The block is a view into file, whose bytes must outlive bands.
    bands.push_back({top, rows, slot.first(ImageBlockBytes(block_width, block_rows))});
    top += block_rows;
  }
  if (top < height) {
    bands.clear();
    return ImaCheck::kDamaged;
  }
  header = h;
  return ImaCheck::kOk;
}

}  // namespace formats
