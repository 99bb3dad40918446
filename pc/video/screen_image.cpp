// Screen pictures: palette rendering, PNG and plane dumps.
#include "pc/video/screen_image.h"

#include <png.h>

#include <array>
#include <cstdio>
#include <memory>
#include <vector>

namespace pc {
namespace {

// spread[b]: the 8 bits of b as 8 nibbles, the leftmost pixel (bit 7) in
// the lowest nibble, so four planes combine with shifts into 8 colours.
constexpr std::array<std::uint32_t, 256> MakeSpread() {
  std::array<std::uint32_t, 256> t{};
  // For example 0x81 gives 0x10000001: bit 7 lands in the lowest nibble and bit 0 in the highest.
  for (int b = 0; b < 256; ++b)
    for (int k = 0; k < 8; ++k)
      if ((b >> (7 - k)) & 1) t[static_cast<std::size_t>(b)] |= 1u << (4 * k);
  return t;
}
constexpr auto kSpread = MakeSpread();

std::uint32_t VisibleOffset(const EgaState& s, int y, int column) {
  const std::uint32_t start = static_cast<std::uint32_t>(s.crtc[kCrtcStartHigh] << 8 | s.crtc[kCrtcStartLow]);
  // The mask wraps the address inside a 64K plane: start 0xFFF0 with column 20 of row 0 reads
  // offset 0x0004.
  return (start + static_cast<std::uint32_t>(y) * kBytesPerRow + static_cast<std::uint32_t>(column)) & 0xFFFF;
}

// Colour indexes of the visible page, 8 pixels packed per 32-bit word.
template <typename Sink>
void ForEachPixelGroup(const EgaState& s, Sink sink) {
  // Groups go out row by row and left to right; RenderVisiblePage counts on this order, as it
  // ignores the coordinates it is given.
  for (int y = 0; y < kScreenHeight; ++y) {
    for (int column = 0; column < static_cast<int>(kBytesPerRow); ++column) {
      const std::uint32_t o = VisibleOffset(s, y, column);
      // Each spread value uses only the lowest bit of a nibble, so shifting plane p by p places
      // gives every pixel its colour bit p without spilling into its neighbour.
      const std::uint32_t nibbles = kSpread[s.planes[0][o]] | kSpread[s.planes[1][o]] << 1 |
                                    kSpread[s.planes[2][o]] << 2 | kSpread[s.planes[3][o]] << 3;
      sink(y, column, nibbles);
    }
  }
}

// Closes the file on early returns. Where the result of closing matters, the pointer is released
// first and fclose is called directly.
struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};

// The caller keeps ownership of the file and closes it. The vector must hold width * height * 3
// bytes, since row y is read from y * width * 3 on.
bool WritePngRows(std::FILE* f, int width, int height, const std::vector<std::uint8_t>& rgb) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  // libpng reports errors by jumping back to setjmp with a nonzero value, so a failure in any
  // later call ends in this branch. The order matters: setjmp needs a png that exists.
  if (png == nullptr || info == nullptr || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_init_io(png, f);
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8, PNG_COLOR_TYPE_RGB,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < height; ++y)
    png_write_row(png, const_cast<std::uint8_t*>(rgb.data()) + static_cast<std::size_t>(y) * width * 3);
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

void RenderVisiblePage(const EgaState& s, std::span<std::uint32_t> out) {
  std::uint32_t rgb[16];
  // The palette is converted once here, leaving a plain table lookup for each pixel.
  for (int i = 0; i < 16; ++i) rgb[i] = EgaColourToRgb(s.palette[i]);
  // A span that is too short is left untouched.
  if (out.size() < static_cast<std::size_t>(kScreenWidth) * kScreenHeight) return;
  std::uint32_t* p = out.data();
  ForEachPixelGroup(s, [&](int, int, std::uint32_t nibbles) {
    // The lowest nibble is the leftmost pixel, so counting k upwards writes from left to right.
    for (int k = 0; k < 8; ++k) *p++ = rgb[(nibbles >> (4 * k)) & 15];
  });
}

bool WritePng(const std::string& path, const EgaState& s) {
  // Two pixels share a byte, so a row takes half the width and each group of 8 pixels fills 4
  // bytes.
  std::vector<std::uint8_t> rows(static_cast<std::size_t>(kScreenHeight) * (kScreenWidth / 2));
  ForEachPixelGroup(s, [&](int y, int column, std::uint32_t nibbles) {
    std::uint8_t* out = rows.data() + static_cast<std::size_t>(y) * (kScreenWidth / 2) + static_cast<std::size_t>(column) * 4;
    // PNG wants the left pixel in the high nibble, the reverse of the group's order: low nibbles
    // 0x21 become the byte 0x12.
    for (int k = 0; k < 4; ++k)
      out[k] = static_cast<std::uint8_t>(((nibbles >> (8 * k)) & 15) << 4 | ((nibbles >> (8 * k + 4)) & 15));
  });
  // The picture is written beside its target and renamed at the end, so a failed write leaves an
  // earlier file at path as it was.
  const std::string temporary = path + ".tmp";
  std::unique_ptr<std::FILE, FileCloser> file(std::fopen(temporary.c_str(), "wb"));
  if (!file) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (png == nullptr || info == nullptr) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  // The objects with destructors are built before this point, so a jump back from libpng passes
  // over none of them.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_init_io(png, file.get());
  png_set_IHDR(png, info, kScreenWidth, kScreenHeight, 4, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_color palette[16];
  for (int i = 0; i < 16; ++i) {
    const std::uint32_t c = EgaColourToRgb(s.palette[i]);
    // The colour is 0x00RRGGBB, so the casts cut out red, green and blue in turn.
    palette[i] = {static_cast<png_byte>(c >> 16), static_cast<png_byte>(c >> 8), static_cast<png_byte>(c)};
  }
  png_set_PLTE(png, info, palette, 16);
  png_write_info(png, info);
  for (int y = 0; y < kScreenHeight; ++y) png_write_row(png, rows.data() + static_cast<std::size_t>(y) * (kScreenWidth / 2));
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  // Buffered data may fail to reach the disk only on closing, so the result is checked before the
  // rename. Releasing the pointer prevents a second close.
  if (std::fclose(file.release()) != 0) return false;
  return std::rename(temporary.c_str(), path.c_str()) == 0;
}

bool WritePlaneDump(const std::string& path, const EgaState& s) {
  std::vector<std::uint8_t> bytes;
  bytes.reserve(4 * kPageBytes);
  // Going through VisibleOffset makes the dump follow the display start. Row 2, column 3 of plane
  // 1 lands at 28000 + 2 * 80 + 3 = 28163.
  for (int p = 0; p < 4; ++p)
    for (int y = 0; y < kScreenHeight; ++y)
      for (int column = 0; column < static_cast<int>(kBytesPerRow); ++column)
        bytes.push_back(s.planes[p][VisibleOffset(s, y, column)]);
  const std::string temporary = path + ".tmp";
  std::unique_ptr<std::FILE, FileCloser> file(std::fopen(temporary.c_str(), "wb"));
  // The null test comes first, so fwrite is not reached without a file.
  if (!file || std::fwrite(bytes.data(), 1, bytes.size(), file.get()) != bytes.size()) return false;
  if (std::fclose(file.release()) != 0) return false;
  return std::rename(temporary.c_str(), path.c_str()) == 0;
}

bool WriteRgbPng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgb) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  const bool ok = WritePngRows(f, width, height, rgb);
  // fclose stands first so that the file is closed even when writing the rows failed.
  return std::fclose(f) == 0 && ok;
}

}  // namespace pc
