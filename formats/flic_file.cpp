// Slide-show files: the header codec, the checked reader and the builder.
#include "formats/flic_file.h"

#include <algorithm>
#include <cstring>

#include "formats/byte_codec.h"
#include "formats/glyph_set.h"

namespace formats {

namespace {

// Encodes, checks and builds picture sequences in which later pictures hold only their changed
// blocks. The reader works on a local show and hands it over after the last check; its entries are
// offsets into the show's own bytes, not copies. The builder appends to out_ while reference_
// keeps the previous picture for comparison. The header is written provisionally with the first
// picture and again in Finish, when the counts are known, which works because its encoded size is
// constant.
constexpr std::size_t kMarkOffset = 92;
constexpr std::size_t kTextSize = kMarkOffset;

}  // namespace

std::vector<std::uint8_t> EncodeFlicHeader(const FlicHeader& h) {
  ByteWriter w;
  w.Bytes(std::string_view(h.text).substr(0, kTextSize));
  w.Seek(kMarkOffset);
  w.U16(h.mark);
  w.U16(h.magic);
  w.U16(h.width);
  w.U16(h.height);
  w.U16(h.frames);
  w.U16(h.block_width);
  w.U16(h.block_height);
  w.U16(h.delay);
  w.U16(h.min_blocks);
  w.U16(h.max_blocks);
  w.U32(h.first_frame);
  return w.Take();
}

FlicProblem ReadFlicShow(std::vector<std::uint8_t> bytes, FlicShow& out) {
  // Built aside, so that a refused file leaves nothing half read.
  out = FlicShow{};
  FlicShow show;
  ByteReader r(bytes);
  FlicHeader& h = show.header;
  h.text = r.Bytes(kTextSize);
  h.mark = r.U16();
  h.magic = r.U16();
  // A file too short to reach the magic counts as not a show; one that ends later in the header
  // counts as damaged.
  if (!r.ok() || h.magic != MEMBER_MAGIC) return FlicProblem::kNotAShow;
  // Tested before the sizes, so a refused show is reported as such even if the rest of its header
  // is bad.
  if (h.mark == kFlicRefusedMark) return FlicProblem::kRefused;
  h.width = r.U16();
  h.height = r.U16();
  h.frames = r.U16();
  h.block_width = r.U16();
  h.block_height = r.U16();
  h.delay = r.U16();
  h.min_blocks = r.U16();
  h.max_blocks = r.U16();
  h.first_frame = r.U32();
  if (!r.ok()) return FlicProblem::kDamaged;
  if (h.width > kFlicMaxWidth || h.height > kFlicMaxHeight) return FlicProblem::kDamaged;
  // At least one whole block: a block of whole bytes, no larger than the area.
  if (h.block_width == 0 || h.block_width % 8 != 0 || h.block_width > h.width || h.block_height == 0 ||
      h.block_height > h.height)
    return FlicProblem::kDamaged;

  // The checks above keep both block sizes above zero and give at least one block. A 320 x 200
  // area in 32 x 10 blocks has 10 x 20 = 200 blocks of 160 bytes, so picture_end is 116 + 32000 =
  // 32116.
  const std::size_t block_bytes = h.BlockBytes();
  const int blocks = h.BlocksPerPicture();
  const std::size_t picture_end = kFlicHeaderSize + block_bytes * static_cast<std::size_t>(blocks);
  // first_frame may equal the file size, as in a show with a single picture, and a gap after the
  // first picture is accepted.
  if (picture_end > bytes.size() || h.first_frame < picture_end || h.first_frame > bytes.size())
    return FlicProblem::kDamaged;

  r.Seek(h.first_frame);
  show.frames.reserve(h.frames);
  for (int f = 0; f < h.frames; ++f) {
    const int m = r.I16();
    if (!r.ok() || m < 0 || m > blocks || m > h.max_blocks) return FlicProblem::kDamaged;
    // Checks the room for the whole frame at once, so the reads and skips below cannot run out:
    // three entries of 160-byte blocks need 3 * 164 = 492 bytes. The cast relies on m having been
    // found non-negative.
    if (r.remaining() < h.EntryBytes() * static_cast<std::size_t>(m)) return FlicProblem::kDamaged;
    std::vector<FlicEntry>& frame = show.frames.emplace_back();
    frame.reserve(static_cast<std::size_t>(m));
    for (int e = 0; e < m; ++e) {
      FlicEntry entry;
      entry.column = r.I16();
      entry.row = r.I16();
      if (entry.column < 0 || entry.column >= h.Columns() || entry.row < 0 || entry.row >= h.Rows())
        return FlicProblem::kDamaged;
      // Taken after column and row, so it points at the block's first pixel byte.
      entry.offset = r.position();
      r.Skip(block_bytes);
      frame.push_back(entry);
    }
  }
  // Moved only now, because r reads from bytes until the last frame is done.
  show.bytes = std::move(bytes);
  out = std::move(show);
  return FlicProblem::kNone;
}

FlicBuilder::FlicBuilder(std::string_view banner, int width, int height) {
  header_.text = std::string(banner.substr(0, kTextSize));
  header_.magic = MEMBER_MAGIC;
  // Clamped before the cast, so a negative width becomes 0 and does not wrap to a large one.
  header_.width = static_cast<std::uint16_t>(std::clamp(width, 0, kFlicMaxWidth));
  header_.height = static_cast<std::uint16_t>(std::clamp(height, 0, kFlicMaxHeight));
}

void FlicBuilder::AddPicture(std::span<const std::uint8_t> blocks) {
  const std::size_t count = static_cast<std::size_t>(BlocksPerPicture());
  // A short picture counts as zero bytes where it ends.
  std::vector<std::uint8_t> picture(count * kFlicBlockBytes);
  // Bytes beyond the area's blocks are ignored.
  std::copy_n(blocks.begin(), std::min(blocks.size(), picture.size()), picture.begin());
  if (pictures_ == 0) {
    out_ = EncodeFlicHeader(header_);
    out_.insert(out_.end(), picture.begin(), picture.end());
    header_.first_frame = static_cast<std::uint32_t>(out_.size());
  } else {
    ByteWriter frame;
    // Holds the place of the block count, which is filled in below once the comparison has
    // finished.
    frame.I16(0);
    int m = 0;
    for (std::size_t n = 0; n < count; ++n) {
      const std::uint8_t* block = picture.data() + n * kFlicBlockBytes;
      // A picture equal to the one before still yields a frame, with a count of 0, so the sequence
      // keeps its length.
      if (std::memcmp(block, reference_.data() + n * kFlicBlockBytes, kFlicBlockBytes) == 0) continue;
      // With 10 columns, block 23 goes to column 3, row 2. An area without a whole block has count
      // 0, so the division by zero columns is not reached.
      frame.I16(static_cast<std::int16_t>(n % static_cast<std::size_t>(header_.Columns())));
      frame.I16(static_cast<std::int16_t>(n / static_cast<std::size_t>(header_.Columns())));
      frame.Bytes(std::string_view(reinterpret_cast<const char*>(block), kFlicBlockBytes));
      ++m;
    }
    frame.Seek(0);
    frame.I16(static_cast<std::int16_t>(m));
    const auto& written = frame.bytes();
    out_.insert(out_.end(), written.begin(), written.end());
    const auto changed = static_cast<std::uint16_t>(m);
    // The first delta frame sets both limits; compared with the initial 0, the minimum would stay
    // 0. Counts 5, 3, 8 give 5/5, 3/5 and 3/8. The test needs frames as it was before the
    // increment.
    header_.min_blocks = header_.frames == 0 ? changed : std::min(header_.min_blocks, changed);
    header_.max_blocks = header_.frames == 0 ? changed : std::max(header_.max_blocks, changed);
    ++header_.frames;
  }
  reference_ = std::move(picture);
  ++pictures_;
}

std::vector<std::uint8_t> FlicBuilder::Finish() {
  if (pictures_ == 0) return {};
  const auto header = EncodeFlicHeader(header_);
  // Overwrites the provisional header in a buffer that is then copied out, so more pictures can be
  // added and Finish called again.
  std::copy(header.begin(), header.end(), out_.begin());
  return out_;
}

}  // namespace formats
