// The picture editor's banded (*.ima) and planar (*.put) files and its stamp
// sets (*.fon): whatever a reader takes lies inside the file, covers the
// rows it claims, and a planar file writes back byte for byte.
#include <algorithm>

#include "formats/ima_file.h"
#include "formats/put_file.h"
#include "formats/stamp_set.h"
#include "fuzz/support/fuzz_support.h"

namespace {

// Follows the bands from the top down, with next holding the row where the coming band must begin,
// so a gap, an overlap or a band out of order fails. A file the reader refuses ends the check at
// once.
void CheckIma(std::span<const std::uint8_t> file) {
  formats::ImaHeader h;
  std::vector<formats::ImaBand> bands;
  if (formats::DecodeImaFile(file, h, bands) != formats::ImaCheck::kOk) return;
  FUZZ_CHECK(!bands.empty() && bands.size() <= formats::kMaxImaBands, "1..100 bands");
  int next = 0;
  for (const formats::ImaBand& b : bands) {
    FUZZ_CHECK(b.top == next && b.rows > 0, "bands follow each other");
    // The block is a view into the file's own bytes, not a copy, so its bounds can be compared as
    // addresses.
    FUZZ_CHECK(b.block.data() >= file.data() && b.block.data() + b.block.size() <= file.data() + file.size(),
               "a band's block inside the file");
    FUZZ_CHECK(b.block.size() >= formats::ImageBlockBytes(h.width_extent + 1, b.rows), "a band's block holds its rows");
    next += b.rows;
  }
  // The header's extents are one less than the sizes: with height_extent 199, bands of 120 and 80
  // rows take next from 0 to 120 to 200.
  FUZZ_CHECK(next == h.height_extent + 1, "the bands cover the picture's rows and no more");
}

void CheckPut(std::span<const std::uint8_t> file) {
  formats::PutPicture p;
  if (!formats::DecodePutFile(file, p)) return;
  FUZZ_CHECK(p.planes == 1 || p.planes == 4, "one plane or four");
  FUZZ_CHECK(p.row_bytes == (p.width + 7) / 8, "a plane strip of the row's bytes");
  FUZZ_CHECK(formats::kPutHeaderSize + p.rows.size() == file.size(), "the length is the header and the rows");
  // The encoder is handed four strips a row whatever the plane count. For a one-plane picture with
  // 2-byte strips, row 3 moves from offset 6 to offset 24, and the other three strips stay zero.
  std::vector<std::uint8_t> four(static_cast<std::size_t>(p.height) * 4 * static_cast<std::size_t>(p.row_bytes));
  const std::size_t strip = static_cast<std::size_t>(p.row_bytes);
  for (int y = 0; y < p.height; ++y)
    for (int plane = 0; plane < p.planes; ++plane)
      std::copy_n(p.rows.begin() + static_cast<std::ptrdiff_t>((y * p.planes + plane) * strip), strip,
                  four.begin() + static_cast<std::ptrdiff_t>((y * 4 + plane) * strip));
  const auto again = formats::EncodePutFile(p.width, p.height, p.planes, four);
  // Both ends are given to the comparison, so a difference in length fails as well as a changed
  // byte.
  FUZZ_CHECK(std::equal(again.begin(), again.end(), file.begin(), file.end()), "a planar file writes back as read");
}

void CheckStampSet(std::span<const std::uint8_t> file) {
  formats::StampSetProblem problem = formats::StampSetProblem::kNone;
  const formats::StampSetHeader h = formats::DecodeStampSetHeader(file, problem);
  // The size check runs only on a header that decoded without a problem.
  if (problem != formats::StampSetProblem::kNone || formats::CheckStampSet(h, file.size()) != formats::StampSetProblem::kNone)
    return;
  FUZZ_CHECK(formats::ValidStampSize(h.width, h.height), "a stamp size in range");
  const std::size_t stamp = formats::StampBytes(h.width, h.height);
  FUZZ_CHECK(file.size() >= formats::kStampDataOffset + stamp, "stamp 0 is whole");
  // A size between these bounds need not be a whole number of stamps.
  FUZZ_CHECK(file.size() <= formats::kStampDataOffset + formats::kStampCount * stamp, "no more than 256 stamps");
}

}  // namespace

// Each reader gets the same whole input, with no byte spent on choosing a format.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> file(data, size);
  CheckIma(file);
  CheckPut(file);
  CheckStampSet(file);
  return 0;
}
