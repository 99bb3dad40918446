// Slide shows (*.mov): any bytes read as a show are checked whole — every
// block named lies inside the file and the area; and the same bytes taken
// as pictures build a show that reads back and replays each picture.
#include <algorithm>

#include "formats/flic_file.h"
#include "fuzz/support/fuzz_support.h"

namespace {

void CheckReadShow(const std::uint8_t* data, std::size_t size) {
  formats::FlicShow show;
  if (formats::ReadFlicShow(std::vector<std::uint8_t>(data, data + size), show) != formats::FlicProblem::kNone) return;
  const formats::FlicHeader& h = show.header;
  const std::vector<std::uint8_t> head = formats::EncodeFlicHeader(h);
  FUZZ_CHECK(std::equal(head.begin(), head.end(), data), "a header writes back as it was read");
  FUZZ_CHECK(show.frames.size() == h.frames, "one list of blocks a delta frame");
  const std::size_t block = h.BlockBytes();
  FUZZ_CHECK(show.first_picture + static_cast<std::size_t>(h.BlocksPerPicture()) * block <= size, "the first picture is whole");
  for (const auto& frame : show.frames) {
    FUZZ_CHECK(frame.size() <= static_cast<std::size_t>(h.BlocksPerPicture()), "no more blocks than a picture holds");
    for (const formats::FlicEntry& e : frame) {
      FUZZ_CHECK(e.column >= 0 && e.column < h.Columns() && e.row >= 0 && e.row < h.Rows(), "a block inside the area");
      FUZZ_CHECK(e.offset + block <= size, "a block inside the file");
    }
  }
}

void CheckBuiltShow(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return;
  const int columns = 1 + (data[0] & 3), rows = 1 + ((data[0] >> 2) & 3);
  formats::FlicBuilder builder("fuzz", columns * formats::kFlicBlockWidth, rows * formats::kFlicBlockHeight);
  const std::size_t picture = static_cast<std::size_t>(builder.BlocksPerPicture()) * formats::kFlicBlockBytes;
  std::vector<std::vector<std::uint8_t>> pictures;
  // Each input byte after the first fills a picture's bytes in turn, so that short inputs give
  // several pictures that differ in a few blocks.
  for (std::size_t at = 1; at < size && pictures.size() < 8; at += 1 + picture / 64) {
    std::vector<std::uint8_t> p = pictures.empty() ? std::vector<std::uint8_t>(picture, 0) : pictures.back();
    p[(data[at] * 97u + at) % picture] ^= data[at] | 1;
    pictures.push_back(std::move(p));
  }
  if (pictures.empty()) return;
  for (const auto& p : pictures) builder.AddPicture(p);
  formats::FlicShow show;
  FUZZ_CHECK(formats::ReadFlicShow(builder.Finish(), show) == formats::FlicProblem::kNone, "a built show is read");
  FUZZ_CHECK(show.frames.size() + 1 == pictures.size(), "a delta frame for each picture after the first");
  std::vector<std::uint8_t> screen(picture);
  for (int n = 0; n < builder.BlocksPerPicture(); ++n) {
    const auto b = show.FirstBlock(n);
    std::copy(b.begin(), b.end(), screen.begin() + static_cast<std::ptrdiff_t>(n) * formats::kFlicBlockBytes);
  }
  FUZZ_CHECK(screen == pictures[0], "the first picture as it was given");
  for (std::size_t f = 0; f < show.frames.size(); ++f) {
    for (const formats::FlicEntry& e : show.frames[f]) {
      const auto b = show.Block(e.offset);
      std::copy(b.begin(), b.end(), screen.begin() + static_cast<std::ptrdiff_t>(e.row * columns + e.column) * formats::kFlicBlockBytes);
    }
    FUZZ_CHECK(screen == pictures[f + 1], "each frame replays its picture");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  CheckReadShow(data, size);
  CheckBuiltShow(data, size);
  return 0;
}
