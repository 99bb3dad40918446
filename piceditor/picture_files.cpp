// The editor's own picture files.
#include "piceditor/picture_files.h"

#include <algorithm>
#include <vector>

#include "formats/ima_file.h"
#include "formats/put_file.h"
#include "pc/dos/dos.h"
#include "pc/dos/heap.h"
#include "piceditor/editor_messages.h"
#include "piceditor/editor_services.h"
#include "pictoolkit/fonts.h"
#include "pictoolkit/registers.h"
#include "pictoolkit/settings_record.h"

namespace piceditor {
namespace {

// Carries screen rectangles to and from disk in two formats: bands of image blocks through
// GetImage and PutImage, and raw planes through direct writes to the EGA. The writers build the
// complete file in memory and pass it to WriteWhole. The readers load and decode the file before
// they touch the screen, and CheckedIma does this for both banded readers. BandMemory holds the
// heap claim for a band until the method returns.
constexpr int kImaWritten = 777;
constexpr int kPutRows = 239;       // rows of a planar picture put back
constexpr int kPutRowBytes = 62;    // bytes of one plane strip put back
// The header keeps the band size in 16 bits, so a band may not be larger.
constexpr std::uint32_t kMaxBandSize = 0xFFFF;

// Memory for one band, taken from the program's heap while it is in use.
class BandMemory {
 public:
  // A failed claim leaves bytes_ at 0, and the destructor then releases nothing. One object holds
  // one claim; a second success would overwrite the first size.
  bool Claim(std::uint32_t bytes) {
    if (!pc::HeapClaim(bytes)) return false;
    bytes_ = bytes;
    return true;
  }
  ~BandMemory() {
    if (bytes_ != 0) pc::HeapRelease(bytes_);
  }

 private:
  std::uint32_t bytes_ = 0;
};

// Reads and checks a banded picture; 0 (message shown) when it is no sound one.
int CheckedIma(Editor& e, std::string_view name, std::vector<std::uint8_t>& file, formats::ImaHeader& header,
               std::vector<formats::ImaBand>& bands) {
  // Three results: 777 for a good file, 0 once a message was shown, and -1 without a message when
  // the file cannot be read.
  if (pc::dos::ReadWholeFile(name, file) != pc::dos::kOk) return -1;
  switch (formats::DecodeImaFile(file, header, bands)) {
    case formats::ImaCheck::kOk:
      return kImaWritten;
    case formats::ImaCheck::kNotIma:
      ShowEditorError(e, kNotAnImaFile);
      return 0;
    case formats::ImaCheck::kDamaged:
      ShowEditorError(e, kDamagedPicture);
      return 0;
  }
  return 0;
}

bool WriteWhole(std::string_view name, const std::vector<std::uint8_t>& bytes) {
  return pc::dos::WriteFileReplacing(name, bytes) == pc::dos::kOk;
}

}  // namespace

int WriteImaFile(Editor& e, std::string_view name, int x, int y, int w, int h, int n) {
  // w and h are extents, one less than the size, so 0 is a single column or row.
  if (w < 0 || h < 0 || x < 0 || y < 0 || x + w >= formats::kImaMaxWidth || y + h >= formats::kImaMaxHeight)
    return -1;
  BandMemory memory;
  std::vector<int> rows;
  std::uint32_t band_size = 0;
  // Adds bands until one fits both the limit and the heap. With 500 by 300 pixels a row takes 252
  // bytes, so one band would need 4 + 252 * 300 = 75604 bytes, and n goes on to 2.
  for (n = std::max(n, 1);; ++n) {
    if (n > formats::kMaxImaBands) return -1;
    rows = formats::BandRows(h, n);
    band_size = formats::ImageBlockBytes(w + 1, rows.front());
    if (band_size <= kMaxBandSize && memory.Claim(band_size)) break;
  }
  const formats::ImaHeader header{static_cast<std::uint16_t>(band_size), static_cast<std::uint16_t>(rows.size()),
                                  static_cast<std::uint16_t>(w), static_cast<std::uint16_t>(h)};
  std::vector<std::uint8_t> file = formats::EncodeImaHeader(pictoolkit::BannerField(kEditorBanner), header);
  int top = 0;
  for (const int r : rows) {
    // Every band takes band_size bytes in the file, and one with fewer rows is filled up with
    // zeros.
    std::vector<std::uint8_t> band(band_size, 0);
    e.graph.GetImage(x, y + top, x + w, y + top + r - 1, band);
    file.insert(file.end(), band.begin(), band.end());
    top += r;
  }
  return WriteWhole(name, file) ? kImaWritten : -1;
}

int ReadImaFile(Editor& e, std::string_view name, int x, int y) {
  std::vector<std::uint8_t> file;
  formats::ImaHeader header;
  std::vector<formats::ImaBand> bands;
  if (const int r = CheckedIma(e, name, file, header, bands); r != kImaWritten) return r;
  BandMemory memory;
  // Claimed before the first band is drawn, so lack of memory leaves the screen as it was.
  if (!memory.Claim(header.band_size)) return -1;
  const int width = header.width_extent + 1;
  // Four planes, each rounded up to whole bytes: a width of 10 takes 2 bytes a plane and 8 a row.
  const std::size_t row_bytes = 4 * static_cast<std::size_t>((width + 7) / 8);
  for (const formats::ImaBand& band : bands) {
    // The band's block cut to the rows that belong to the picture.
    std::vector<std::uint8_t> block(band.block.begin(),
                                    band.block.begin() + static_cast<std::ptrdiff_t>(4 + row_bytes * static_cast<std::size_t>(band.rows)));
    // Bytes 2 and 3 hold the block's row count, low byte first. It has to match the cut block, or
    // PutImage would go by the full band's height.
    block[2] = static_cast<std::uint8_t>(band.rows & 0xFF);
    block[3] = static_cast<std::uint8_t>(band.rows >> 8);
    e.graph.PutImage(x, y + band.top, block, pc::graph::kCopyPut);
  }
  return kImaWritten;
}

int ReadImaSize(Editor& e, std::string_view name, int& w, int& h) {
  std::vector<std::uint8_t> file;
  formats::ImaHeader header;
  std::vector<formats::ImaBand> bands;
  if (CheckedIma(e, name, file, header, bands) != kImaWritten) return -1;
  // w and h are set only on success; on -1 the caller's values remain.
  w = header.width_extent;
  h = header.height_extent;
  return kImaWritten;
}

int WritePutFile(Editor& e, int x, int y, int w, int h, std::string_view name, int mode) {
  // A part byte counts as a whole one, so 10 pixels take 2 bytes.
  const int b = (w + 7) / 8;
  bool written = false;
  if (w >= 1 && h >= 1 && x >= 0 && y >= 0 && x / 8 + b <= pc::kScreenWidth / 8 && y + h <= pc::kScreenHeight) {
    std::vector<std::uint8_t> planes(pictoolkit::PlanarBlockBytes(b, h));
    pictoolkit::ReadPlanarBlock(e.ega, planes, b, h, x, y);
    written = WriteWhole(name, formats::EncodePutFile(w, h, mode == 1 ? 4 : 1, planes));
  }
  // Sounds whether or not the file was written; only the result tells.
  pictoolkit::ShortBeep();
  return written ? 1 : 0;
}

int ReadPutFile(Editor& e, int x, int y, std::string_view name) {
  std::vector<std::uint8_t> file;
  if (pc::dos::ReadWholeFile(name, file) != pc::dos::kOk) {
    pictoolkit::ShortBeep();
    return 0;
  }
  formats::PutPicture picture;
  if (!formats::DecodePutFile(file, picture)) {
    ShowEditorError(e, kDamagedPicture);
    return 0;
  }
  // The bytes below go straight to video memory, where a leftover write mode or bit mask would
  // change them.
  pc::ResetRegisters(e.ega.state());
  const int rows = std::min(picture.height, kPutRows);
  const int first_byte = x / 8;
  // The screen edge limits this too: on a 640-pixel screen x = 400 starts at byte 50 and leaves
  // 30.
  const int bytes = std::min({picture.row_bytes, kPutRowBytes, pc::kScreenWidth / 8 - first_byte});
  for (int r = 0; r < rows && y + r < pc::kScreenHeight; ++r) {
    for (int k = 0; k < picture.planes; ++k) {
      pictoolkit::SetMapMask(e.ega, static_cast<std::uint8_t>(1 << k));
      // The planes of a row lie one after another: with four planes, row 2 of plane 1 is strip 2 *
      // 4 + 1 = 9.
      const auto strip = picture.rows.subspan(
          (static_cast<std::size_t>(r) * static_cast<std::size_t>(picture.planes) + static_cast<std::size_t>(k)) *
              static_cast<std::size_t>(picture.row_bytes),
          static_cast<std::size_t>(picture.row_bytes));
      const auto base = static_cast<std::uint32_t>((y + r) * (pc::kScreenWidth / 8) + first_byte);
      for (int i = 0; i < bytes; ++i) e.ega.Write(base + static_cast<std::uint32_t>(i), strip[static_cast<std::size_t>(i)]);
    }
  }
  // Without this, later drawing would reach only the last plane written.
  pictoolkit::EnableAllPlanes(e.ega);
  pictoolkit::ShortBeep();
  return 1;
}

}  // namespace piceditor
