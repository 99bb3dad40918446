// The planar picture file.
#include "formats/put_file.h"

#include "formats/byte_codec.h"

namespace formats {

// Packs rows of four plane strips into a picture file and checks such a file when it is read back.
// Both directions derive the strip width from the pixel width, rounded up to whole bytes. Since
// the number of planes is not stored, the reader infers it from the length.
std::vector<std::uint8_t> EncodePutFile(int width, int height, int planes,
                                        std::span<const std::uint8_t> four_plane_rows) {
  const std::size_t b = static_cast<std::size_t>(width + 7) / 8;
  const int kept = planes == 4 ? 4 : 1;
  std::vector<std::uint8_t> out;
  out.reserve(kPutHeaderSize + static_cast<std::size_t>(height) * static_cast<std::size_t>(kept) * b);
  ByteWriter w;
  w.U16(static_cast<std::uint16_t>(width));
  w.U16(static_cast<std::uint16_t>(height));
  out = w.Take();
  for (int r = 0; r < height; ++r) {
    // The input always steps by four strips a row, even when only plane 0 is kept.
    const auto row = four_plane_rows.subspan(static_cast<std::size_t>(r) * 4 * b, 4 * b);
    out.insert(out.end(), row.begin(), row.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(kept) * b));
  }
  return out;
}

bool DecodePutFile(std::span<const std::uint8_t> file, PutPicture& out) {
  ByteReader r(file);
  const int width = r.U16();
  const int height = r.U16();
  if (!r.ok() || width < 1 || width > kPutMaxWidth || height < 1 || height > kPutMaxHeight) return false;
  const std::size_t b = static_cast<std::size_t>(width + 7) / 8;
  const std::size_t plane_bytes = b * static_cast<std::size_t>(height);
  const std::size_t data = file.size() - kPutHeaderSize;
  int planes = 0;
  // A 10 x 2 picture has strips of 2 bytes and planes of 4, so only files of 8 or 20 bytes pass.
  if (data == plane_bytes) planes = 1;
  else if (data == 4 * plane_bytes) planes = 4;
  else return false;
  // The rows are a view into the caller's bytes, which must outlive the picture.
  out = {width, height, planes, static_cast<int>(b), file.subspan(kPutHeaderSize)};
  return true;
}

}  // namespace formats
