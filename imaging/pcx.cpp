// The PCX header and the run-length coding of its planes.
#include "imaging/pcx.h"

#include <algorithm>

#include "pc/video/ega.h"

namespace imaging {
namespace {

// Decodes PCX files row by row into colour numbers and encodes pictures as four one-bit planes.
// The header is checked first, because its sizes drive the later indexing. The row visitor then
// undoes the run lengths, unpacks the pixel layout and hands each row over; the whole-picture
// decoder only collects those rows. Pictures of eight bits a pixel are matched to the screen's
// colours on the way, through a full table when indexed and a cache when true-colour.
constexpr std::uint8_t kRunMark = 0xC0;
constexpr int kLongestRun = 63;

// Low byte first: 80h 02h gives 0280h, 640. The caller must make sure that at + 1 lies inside the
// span.
std::uint16_t U16(std::span<const std::uint8_t> b, std::size_t at) {
  return static_cast<std::uint16_t>(b[at] | b[at + 1] << 8);
}

void PutU16(std::span<std::uint8_t> b, std::size_t at, std::uint16_t v) {
  b[at] = static_cast<std::uint8_t>(v);
  b[at + 1] = static_cast<std::uint8_t>(v >> 8);
}

// Rounds up to whole bytes: 10 pixels of 1 bit take 17 / 8 = 2, and 5 pixels of 4 bits take 27 / 8
// = 3.
int RowBytes(int width, int bits = 1) { return (width * bits + 7) / 8; }

bool KnownKind(int bits, int planes) {
  if (bits == 1) return planes >= 1 && planes <= 4;
  if (bits == 2 || bits == 4) return planes == 1;
  return bits == 8 && (planes == 1 || planes == 3);
}

std::uint32_t Rgb(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  return std::uint32_t{r} << 16 | std::uint32_t{g} << 8 | b;
}

// Nearest screen colours of true-colour pixels, remembered by a small table:
// neighbouring pixels mostly repeat a colour.
class NearestCache {
 public:
  explicit NearestCache(const ScreenColours& screen) : screen_(screen) {}
  std::uint8_t operator()(std::uint32_t rgb) {
    // The mask works because the table size, 1024, is a power of two. Different colours can share
    // a slot; the stored key tells them apart, and the newer replaces the older.
    Slot& s = slots_[(rgb ^ rgb >> 11 ^ rgb >> 19) & (slots_.size() - 1)];
    // The key is the colour plus one, so that 0 means an empty slot; otherwise black, 000000h,
    // would match a slot never filled.
    if (s.rgb_plus_one != rgb + 1) s = {rgb + 1, NearestColour(screen_, rgb)};
    return s.colour;
  }

 private:
  struct Slot {
    std::uint32_t rgb_plus_one = 0;
    std::uint8_t colour = 0;
  };
  // Held by reference: the colours must outlive the cache and stay unchanged, since remembered
  // answers are not worked out again.
  const ScreenColours& screen_;
  std::array<Slot, 1024> slots_{};
};

}  // namespace

ScreenColours DefaultScreenColours() {
  ScreenColours c{};
  for (std::size_t i = 0; i < c.size(); ++i) c[i] = pc::EgaColourToRgb(pc::kDefaultPalette[i]);
  return c;
}

std::uint8_t NearestColour(const ScreenColours& colours, std::uint32_t rgb) {
  std::uint8_t best = 0;
  // A distance is never negative, so -1 marks that no colour has been tried yet.
  long best_distance = -1;
  for (std::size_t i = 0; i < colours.size(); ++i) {
    long d = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
      const long diff = static_cast<long>(rgb >> shift & 0xFF) - static_cast<long>(colours[i] >> shift & 0xFF);
      d += diff * diff;
    }
    if (best_distance < 0 || d < best_distance) {
      best_distance = d;
      best = static_cast<std::uint8_t>(i);
    }
  }
  return best;
}

std::uint32_t PcxHeader::PaletteRgb(int i) const {
  // The index wraps at 16: entry 17 reads entry 1, and no index reaches past the 48 palette bytes.
  const std::size_t at = static_cast<std::size_t>(i & 15) * 3;
  return std::uint32_t{palette[at]} << 16 | std::uint32_t{palette[at + 1]} << 8 | palette[at + 2];
}

std::optional<PcxHeader> DecodePcxHeader(std::span<const std::uint8_t> b) {
  // The length is tested first, as the fixed offsets below are read without further checks.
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
  if (h.encoding != 1 || !KnownKind(h.bits_per_pixel, h.planes)) return std::nullopt;
  // Ordered bounds make width and height at least 1. The row length check keeps later pixel
  // lookups inside their plane: 640 pixels of 1 bit need 80 bytes.
  if (h.x_max < h.x_min || h.y_max < h.y_min || h.bytes_per_line < RowBytes(h.width(), h.bits_per_pixel))
    return std::nullopt;
  return h;
}

std::array<std::uint8_t, kPcxHeaderSize> EncodePcxHeader(const PcxHeader& h) {
  // Zero-filled, so the reserved byte 64 and bytes 70 to 127 need no writing.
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
                  const std::function<bool(int y, std::span<const std::uint8_t> colours)>& visit,
                  const ScreenColours& screen) {
  const std::optional<PcxHeader> header = DecodePcxHeader(file);
  if (!header) return false;
  const PcxHeader& h = *header;
  const int width = h.width();
  std::size_t end = file.size();
  // A 256-colour picture: the palette closes the file, each of its colours
  // stands for the nearest screen colour.
  std::array<std::uint8_t, 256> indexed{};
  if (h.IsTrueColour() && h.planes == 1) {
    // Without this test the subtraction below could wrap or place the palette inside the header.
    // The least size accepted is 128 + 769 = 897 bytes.
    if (file.size() < kPcxHeaderSize + kPcxLongPaletteSize) return false;
    end = file.size() - kPcxLongPaletteSize;
    if (file[end] != kPcxPaletteMark) return false;
    for (std::size_t i = 0; i < indexed.size(); ++i) {
      const std::uint8_t* c = file.data() + end + 1 + 3 * i;
      indexed[i] = NearestColour(screen, Rgb(c[0], c[1], c[2]));
    }
  }
  NearestCache nearest(screen);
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
        // The end is tested only when a new coded byte is needed, so a run already read may still
        // fill the remaining rows.
        if (at >= end) return false;
        value = file[at++];
        run = 1;
        // C3h 41h gives 41h three times, while a plain 41h stands for itself. C0h takes its value
        // byte but leaves the run at 0, so the loop reads on.
        if ((value & kRunMark) == kRunMark) {
          run = value & kLongestRun;
          if (at >= end) return false;
          value = file[at++];
        }
      }
      byte = value;
      --run;
    }
    // Planes follow one another at a distance of bytes_per_line, padding included; the loops below
    // stop at the width and skip that padding.
    const auto plane = [&](int p) { return row.data() + static_cast<std::size_t>(p) * h.bytes_per_line; };
    if (h.bits_per_pixel == 1) {
      std::fill(colours.begin(), colours.end(), 0);
      for (int p = 0; p < h.planes; ++p)
        for (int x = 0; x < width; ++x)
          if (plane(p)[x / 8] >> (7 - x % 8) & 1) colours[static_cast<std::size_t>(x)] |= static_cast<std::uint8_t>(1 << p);
    } else if (h.bits_per_pixel < 8) {
      // Packed: the leftmost pixel in the high bits of a byte.
      const int bits = h.bits_per_pixel, per_byte = 8 / bits, mask = (1 << bits) - 1;
      // With 2 bits a pixel, pixel 5 is in byte 5 / 4 = 1, shifted down by 8 - 2 * 2 = 4.
      for (int x = 0; x < width; ++x)
        colours[static_cast<std::size_t>(x)] =
            static_cast<std::uint8_t>(plane(0)[x / per_byte] >> (8 - bits * (x % per_byte + 1)) & mask);
    } else if (h.planes == 1) {
      for (int x = 0; x < width; ++x) colours[static_cast<std::size_t>(x)] = indexed[plane(0)[x]];
    } else {
      for (int x = 0; x < width; ++x)
        colours[static_cast<std::size_t>(x)] = nearest(Rgb(plane(0)[x], plane(1)[x], plane(2)[x]));
    }
    // Stopping early counts as success; the coded data after this row stays unexamined.
    if (!visit(y, colours)) return true;
  }
  return true;
}

std::optional<PcxPixels> DecodePcx(std::span<const std::uint8_t> file, const ScreenColours& screen) {
  PcxPixels out;
  const bool whole = VisitPcxRows(
      file,
      [&out](int, std::span<const std::uint8_t> colours) {
        // An accepted header has at least one row, so the width is set whenever decoding succeeds.
        out.width = static_cast<int>(colours.size());
        ++out.height;
        out.colours.insert(out.colours.end(), colours.begin(), colours.end());
        return true;
      },
      screen);
  if (!whole) return std::nullopt;
  return out;
}

std::vector<std::uint8_t> EncodePcx(const PcxPixels& pixels, const std::array<std::uint32_t, 16>& palette) {
  PcxHeader h;
  // The bounds are inclusive: 640 pixels give 639. Width and height must be at least 1, as 0 would
  // be stored as 65535.
  h.x_max = static_cast<std::uint16_t>(pixels.width - 1);
  h.y_max = static_cast<std::uint16_t>(pixels.height - 1);
  // Rounded up to an even count: 17 pixels need 3 bytes and get 4, while 9 need 2 and keep 2.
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
      // A run may cross from one plane into the next, since the row buffer holds all four, but it
      // stops at the end of the row.
      std::size_t n = 1;
      while (i + n < row.size() && n < kLongestRun && row[i + n] == row[i]) ++n;
      // A lone byte of C0h or more would read back as a count, so C5h is written as C1h C5h. A
      // hundred equal bytes become runs of 63 and 37, with counts FFh and E5h.
      if (n > 1 || (row[i] & kRunMark) == kRunMark) out.push_back(static_cast<std::uint8_t>(kRunMark | n));
      out.push_back(row[i]);
      i += n;
    }
  }
  return out;
}

}  // namespace imaging
