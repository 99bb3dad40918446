// PSF font reader.
#include "tools/fontconv/psf_font.h"

#include <zlib.h>

namespace fontconv {
namespace {

// Loads a console font into the common BitmapFont form. ReadFileMaybeGzip delivers the plain
// bytes, and DecodePsf tells the two PSF versions apart by their first bytes, checks the sizes in
// the header and copies the glyph table. Le32 reads a little-endian word without a bounds check,
// so the test for 32 bytes has to come before its calls.
std::uint32_t Le32(const std::vector<std::uint8_t>& b, std::size_t at) {
  return static_cast<std::uint32_t>(b[at]) | static_cast<std::uint32_t>(b[at + 1]) << 8 |
         static_cast<std::uint32_t>(b[at + 2]) << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}

}  // namespace

bool DecodePsf(const std::vector<std::uint8_t>& b, BitmapFont& font, std::string& error) {
  if (b.size() >= 4 && b[0] == 0x36 && b[1] == 0x04) {
    const int count = (b[2] & 0x01) ? 512 : 256;
    font.width = 8;
    font.height = b[3];
    font.row_bytes = 1;
    const std::size_t size = static_cast<std::size_t>(count) * static_cast<std::size_t>(font.height);
    // 256 glyphs of 16 rows take 4096 bytes, so the file needs at least 4100. Bytes after the
    // glyphs are ignored.
    if (font.height == 0 || b.size() < 4 + size) {
      error = "truncated PSF1 font";
      return false;
    }
    font.glyphs.assign(b.begin() + 4, b.begin() + 4 + static_cast<std::ptrdiff_t>(size));
    return true;
  }
  if (b.size() >= 32 && b[0] == 0x72 && b[1] == 0xB5 && b[2] == 0x4A && b[3] == 0x86) {
    const std::uint32_t header_size = Le32(b, 8);
    const std::uint32_t count = Le32(b, 16);
    const std::uint32_t glyph_bytes = Le32(b, 20);
    font.height = static_cast<int>(Le32(b, 24));
    font.width = static_cast<int>(Le32(b, 28));
    // Rows are padded to whole bytes: a width of 12 gives (12 + 7) / 8 = 2.
    font.row_bytes = (font.width + 7) / 8;
    if (font.height <= 0 || font.width <= 0 || count == 0 || count > 65536 ||
        glyph_bytes != static_cast<std::uint32_t>(font.row_bytes * font.height) ||
        b.size() < header_size + static_cast<std::size_t>(count) * glyph_bytes) {
      error = "malformed PSF2 font";
      return false;
    }
    // The glyphs start where the header says it ends, which need not be byte 32.
    font.glyphs.assign(b.begin() + header_size,
                       b.begin() + header_size + static_cast<std::ptrdiff_t>(count * glyph_bytes));
    return true;
  }
  error = "not a PSF font";
  return false;
}

bool ReadFileMaybeGzip(const std::string& path, std::vector<std::uint8_t>& bytes, std::string& error) {
  // gzopen reads plain files unchanged, so one path serves both.
  gzFile f = gzopen(path.c_str(), "rb");
  if (f == nullptr) {
    error = "cannot open " + path;
    return false;
  }
  bytes.clear();
  std::uint8_t buffer[16384];
  int n;
  while ((n = gzread(f, buffer, sizeof buffer)) > 0) bytes.insert(bytes.end(), buffer, buffer + n);
  // gzread gives 0 at the end of the file and a negative number on an error, so the last n tells
  // the two apart.
  const bool failed = n < 0;
  gzclose(f);
  if (failed) {
    error = "cannot read " + path;
    return false;
  }
  return true;
}

}  // namespace fontconv
