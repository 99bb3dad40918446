// The PCX header and the run-length coding of its planes.
#include "imaging/pcx.h"

#include <algorithm>

namespace imaging {
namespace {

constexpr std::uint8_t kRunMark = 0xC0;
constexpr int kLongestRun = 63;

std::uint16_t U16(std::span<const std::uint8_t> b, std::size_t at) {
  return static_cast<std::uint16_t>(b[at] | b[at + 1] << 8);
}

void PutU16(std::span<std::uint8_t> b, std::size_t at, std::uint16_t v) {
  b[at] = static_cast<std::uint8_t>(v);
  b[at + 1] = static_cast<std::uint8_t>(v >> 8);
}

int RowBytes(int width) { return (width + 7) / 8; }

}  // namespace

std::uint32_t PcxHeader::PaletteRgb(int i) const {
  const std::size_t at = static_cast<std::size_t>(i & 15) * 3;
  return std::uint32_t{palette[at]} << 16 | std::uint32_t{palette[at + 1]} << 8 | palette[at + 2];
}

std::optional<PcxHeader> DecodePcxHeader(std::span<const std::uint8_t> b) {
  if (b.size() < kPcxHeaderSize || b[0] != kPcxManufacturer) return std::nullopt;
  PcxHeader h;
  h.version = b[1];
  h.encoding = b[2];
  h.bits_per_pixel = b[3];
  h.x_min = U16(b, 4);
  h.y_min = U16(b, 6);
  h.x_max = U16(b, 8);
  h.y_max = U16(b, 10);
  h.h_resolution = U16(b, 12);
  h.v_resolution = U16(b, 14);
  for (std::size_t i = 0; i < h.palette.size(); ++i) h.palette[i] = b[16 + i];
  h.planes = b[65];
  h.bytes_per_line = U16(b, 66);
  h.palette_type = U16(b, 68);
  if (h.encoding != 1 || h.bits_per_pixel != 1 || h.planes < 1 || h.planes > 4) return std::nullopt;
  if (h.x_max < h.x_min || h.y_max < h.y_min || h.bytes_per_line < RowBytes(h.width())) return std::nullopt;
  return h;
}

std::array<std::uint8_t, kPcxHeaderSize> EncodePcxHeader(const PcxHeader& h) {
  std::array<std::uint8_t, kPcxHeaderSize> b{};
  b[0] = kPcxManufacturer;
  b[1] = h.version;
  b[2] = h.encoding;
  b[3] = h.bits_per_pixel;
  PutU16(b, 4, h.x_min);
  PutU16(b, 6, h.y_min);
  PutU16(b, 8, h.x_max);
  PutU16(b, 10, h.y_max);
  PutU16(b, 12, h.h_resolution);
  PutU16(b, 14, h.v_resolution);
  for (std::size_t i = 0; i < h.palette.size(); ++i) b[16 + i] = h.palette[i];
  b[65] = h.planes;
  PutU16(b, 66, h.bytes_per_line);
  PutU16(b, 68, h.palette_type);
  return b;
}

bool VisitPcxRows(std::span<const std::uint8_t> file,
                  const std::function<bool(int y, std::span<const std::uint8_t> colours)>& visit) {
  const std::optional<PcxHeader> header = DecodePcxHeader(file);
  if (!header) return false;
  const PcxHeader& h = *header;
  const int width = h.width();
  // The coded bytes form one stream: a run may go on into the next row.
  std::size_t at = kPcxHeaderSize;
  int run = 0;
  std::uint8_t value = 0;
  std::vector<std::uint8_t> row(static_cast<std::size_t>(h.bytes_per_line) * h.planes);
  std::vector<std::uint8_t> colours(static_cast<std::size_t>(width));
  for (int y = 0; y < h.height(); ++y) {
    for (std::uint8_t& byte : row) {
      // A run of length 0 stands for nothing.
      while (run == 0) {
        if (at >= file.size()) return false;
        value = file[at++];
        run = 1;
        if ((value & kRunMark) == kRunMark) {
          run = value & kLongestRun;
          if (at >= file.size()) return false;
          value = file[at++];
        }
      }
      byte = value;
      --run;
    }
    std::fill(colours.begin(), colours.end(), 0);
    for (int p = 0; p < h.planes; ++p) {
      const std::uint8_t* plane = row.data() + static_cast<std::size_t>(p) * h.bytes_per_line;
      for (int x = 0; x < width; ++x)
        if (plane[x / 8] >> (7 - x % 8) & 1) colours[static_cast<std::size_t>(x)] |= static_cast<std::uint8_t>(1 << p);
    }
    if (!visit(y, colours)) return true;
  }
  return true;
}

std::optional<PcxPixels> DecodePcx(std::span<const std::uint8_t> file) {
  PcxPixels out;
  const bool whole = VisitPcxRows(file, [&out](int, std::span<const std::uint8_t> colours) {
    out.width = static_cast<int>(colours.size());
    ++out.height;
    out.colours.insert(out.colours.end(), colours.begin(), colours.end());
    return true;
  });
  if (!whole) return std::nullopt;
  return out;
}

std::vector<std::uint8_t> EncodePcx(const PcxPixels& pixels, const std::array<std::uint32_t, 16>& palette) {
  PcxHeader h;
  h.x_max = static_cast<std::uint16_t>(pixels.width - 1);
  h.y_max = static_cast<std::uint16_t>(pixels.height - 1);
  h.bytes_per_line = static_cast<std::uint16_t>((RowBytes(pixels.width) + 1) & ~1);
  for (int i = 0; i < 16; ++i) {
    const std::size_t at = static_cast<std::size_t>(i) * 3;
    h.palette[at] = static_cast<std::uint8_t>(palette[static_cast<std::size_t>(i)] >> 16);
    h.palette[at + 1] = static_cast<std::uint8_t>(palette[static_cast<std::size_t>(i)] >> 8);
    h.palette[at + 2] = static_cast<std::uint8_t>(palette[static_cast<std::size_t>(i)]);
  }
  const auto head = EncodePcxHeader(h);
  std::vector<std::uint8_t> out(head.begin(), head.end());
  std::vector<std::uint8_t> row(static_cast<std::size_t>(h.bytes_per_line) * h.planes);
  for (int y = 0; y < pixels.height; ++y) {
    std::fill(row.begin(), row.end(), 0);
    for (int p = 0; p < h.planes; ++p) {
      std::uint8_t* plane = row.data() + static_cast<std::size_t>(p) * h.bytes_per_line;
      for (int x = 0; x < pixels.width; ++x)
        if (pixels.At(x, y) >> p & 1) plane[x / 8] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
    }
    // Each row is coded on its own, as readers that decode row by row expect.
    for (std::size_t i = 0; i < row.size();) {
      std::size_t n = 1;
      while (i + n < row.size() && n < kLongestRun && row[i + n] == row[i]) ++n;
      if (n > 1 || (row[i] & kRunMark) == kRunMark) out.push_back(static_cast<std::uint8_t>(kRunMark | n));
      out.push_back(row[i]);
      i += n;
    }
  }
  return out;
}

}  // namespace imaging
