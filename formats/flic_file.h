// Slide shows (*.mov): a sequence of pictures of one screen area kept as
// its first picture in whole and then, picture after picture, only the
// blocks of 32 x 10 pixels that changed.
//
//   offset  size  content
//     0     100   GlyphSetHeader: text (the builder's banner, NUL-padded),
//                 MEMBER_MAGIC at 94, area width W at 96, height H at 98;
//                 the word at 92, inside the text, is 0 (77 marks a show
//                 the player refuses)
//   100     U16   F, delta frames (pictures after the first)
//   102     U16   block width in pixels (32), a multiple of 8
//   104     U16   block height in rows (10)
//   106     U16   delay between frames, 0 when built
//   108     U16   fewest blocks in a delta frame (0 when F = 0)
//   110     U16   most blocks in a delta frame (0 when F = 0)
//   112     U32   file offset of the first delta frame
//   116           the first picture: B = (W / bw) x (H / bh) blocks, block
//                 row by block row, left to right
//   then          F frames: I16 m, then m times I16 column, I16 row and the
//                 block
// A block of bw x bh holds, row by row, the bw / 8 bytes of plane 0, then
// of planes 1, 2 and 3. Pixels beyond the last whole block column or row
// are not stored.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace formats {

inline constexpr std::size_t kFlicHeaderSize = 116;
inline constexpr int kFlicBlockWidth = 32;
inline constexpr int kFlicBlockHeight = 10;
// The word at 92 that marks a show the player refuses.
inline constexpr std::uint16_t kFlicRefusedMark = 77;
// The largest area a show is built for.
inline constexpr int kFlicMaxBuildWidth = 320;
inline constexpr int kFlicMaxBuildHeight = 200;
// The area a show may claim: the 640 x 350 screen.
inline constexpr int kFlicMaxWidth = 640;
inline constexpr int kFlicMaxHeight = 350;

struct FlicHeader {
  std::string text;  // the 92 bytes before the mark word, as stored
  std::uint16_t mark = 0;  // the word at 92
  std::uint16_t magic = 0;
  std::uint16_t width = 0, height = 0;
  std::uint16_t frames = 0;
  std::uint16_t block_width = kFlicBlockWidth, block_height = kFlicBlockHeight;
  std::uint16_t delay = 0;
  std::uint16_t min_blocks = 0, max_blocks = 0;
  std::uint32_t first_frame = 0;

  int Columns() const { return block_width == 0 ? 0 : width / block_width; }
  int Rows() const { return block_height == 0 ? 0 : height / block_height; }
  int BlocksPerPicture() const { return Columns() * Rows(); }
  // Bytes of one block: four planes of block_width / 8 bytes a row.
  std::size_t BlockBytes() const { return static_cast<std::size_t>(block_width) / 2 * block_height; }
  // Bytes of one entry of a delta frame: column, row and the block.
  std::size_t EntryBytes() const { return BlockBytes() + 4; }
};

// The 32 x 10 block of 160 bytes.
inline constexpr std::size_t kFlicBlockBytes = kFlicBlockWidth / 2 * kFlicBlockHeight;

// The 116 bytes of a header (the text cut to 92 bytes and NUL-padded).
std::vector<std::uint8_t> EncodeFlicHeader(const FlicHeader& header);

// One changed block of a delta frame: where it goes, and where its bytes
// begin in the show's bytes.
struct FlicEntry {
  int column = 0, row = 0;
  std::size_t offset = 0;
};

// A show read and checked whole: every block it names lies inside the file
// and inside its area.
struct FlicShow {
  FlicHeader header;
  std::vector<std::uint8_t> bytes;
  std::size_t first_picture = kFlicHeaderSize;  // offset of block 0 of the first picture
  std::vector<std::vector<FlicEntry>> frames;

  std::span<const std::uint8_t> Block(std::size_t offset) const {
    return std::span<const std::uint8_t>(bytes).subspan(offset, header.BlockBytes());
  }
  // Block n (row-major) of the first picture.
  std::span<const std::uint8_t> FirstBlock(int n) const {
    return Block(first_picture + static_cast<std::size_t>(n) * header.BlockBytes());
  }
};

enum class FlicProblem {
  kNone,
  kNotAShow,  // no MEMBER_MAGIC at 94 (or not even a header)
  kRefused,   // the word at 92 is 77
  kDamaged,   // a block size, count, place or offset the file cannot hold
};

// Reads and checks a whole file: the header's block size (a multiple of 8
// wide, no larger than the area: at least one block), an area of at most 640 x 350, the first picture
// whole, the first delta frame after it, and in each of the F frames a
// count of at most B blocks and at most the header's largest, each with a
// column and row inside the area and its bytes inside the file.
FlicProblem ReadFlicShow(std::vector<std::uint8_t> bytes, FlicShow& show);

// Builds a show of 32 x 10 blocks picture by picture: the first picture in
// whole, then for each further one the blocks that differ from the picture
// before it.
class FlicBuilder {
 public:
  // The area W x H (at least one block for a show the reader takes); the
  // banner's first 92 bytes open the header.
  FlicBuilder(std::string_view banner, int width, int height);

  // The header so far: the area, and the counts of the frames added.
  const FlicHeader& header() const { return header_; }
  int BlocksPerPicture() const { return header_.BlocksPerPicture(); }
  // The picture's B blocks of 160 bytes, row-major (B x 160 bytes).
  void AddPicture(std::span<const std::uint8_t> blocks);
  int Pictures() const { return pictures_; }
  // The whole file, with the frame count and the fewest and most blocks
  // filled in.
  std::vector<std::uint8_t> Finish();

 private:
  FlicHeader header_;
  std::vector<std::uint8_t> out_;
  std::vector<std::uint8_t> reference_;
  int pictures_ = 0;
};

}  // namespace formats
