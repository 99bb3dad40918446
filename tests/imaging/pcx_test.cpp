#include "imaging/pcx.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

using imaging::PcxPixels;

PcxPixels Pattern(int w, int h) {
  PcxPixels p;
  p.width = w;
  p.height = h;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) p.colours.push_back(static_cast<std::uint8_t>((x * 7 + y * 3 + x * y) % 16));
  return p;
}

std::array<std::uint32_t, 16> Greys() {
  std::array<std::uint32_t, 16> g{};
  for (std::uint32_t i = 0; i < 16; ++i) g[i] = i * 0x111111;
  return g;
}

TEST(Pcx, PicturesComeBackAsTheyWent) {
  for (const auto& [w, h] : {std::pair{13, 5}, std::pair{16, 1}, std::pair{1, 1}, std::pair{640, 350}}) {
    const PcxPixels p = Pattern(w, h);
    const std::vector<std::uint8_t> file = imaging::EncodePcx(p, Greys());
    const auto header = imaging::DecodePcxHeader(file);
    ASSERT_TRUE(header);
    EXPECT_EQ(header->x_max, w - 1);
    EXPECT_EQ(header->y_max, h - 1);
    EXPECT_EQ(header->planes, 4);
    EXPECT_EQ(header->bytes_per_line % 2, 0);
    EXPECT_GE(header->bytes_per_line, (w + 7) / 8);
    EXPECT_EQ(header->PaletteRgb(15), 0xFFFFFFu);
    const auto back = imaging::DecodePcx(file);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->width, w);
    EXPECT_EQ(back->height, h);
    EXPECT_EQ(back->colours, p.colours) << w << "x" << h;
  }
}

// Runs are at most 63 bytes long; a single byte with the two top bits set is
// written as a run of one.
TEST(Pcx, RunsAndMarkedBytes) {
  PcxPixels p;
  p.width = 800;  // 100 bytes a plane
  p.height = 1;
  p.colours.assign(800, 0);
  p.colours[0] = p.colours[1] = 1;  // plane 0 starts with C0h: a marked byte
  const std::vector<std::uint8_t> file = imaging::EncodePcx(p, Greys());
  // The row's 399 zero bytes after the first (its four planes are one run of
  // data): six runs of 63 and one of 21.
  const std::vector<std::uint8_t> row(file.begin() + 128, file.end());
  EXPECT_EQ(row, (std::vector<std::uint8_t>{0xC1, 0xC0, 0xFF, 0, 0xFF, 0, 0xFF, 0, 0xFF, 0, 0xFF, 0, 0xFF, 0, 0xD5, 0}));
  EXPECT_EQ(imaging::DecodePcx(file)->colours, p.colours);
}

TEST(Pcx, RunsGoOnIntoTheNextRowAndEmptyRunsStandForNothing) {
  PcxPixels p;
  p.width = 8;
  p.height = 2;
  p.colours.assign(16, 0);
  std::vector<std::uint8_t> file = imaging::EncodePcx(p, Greys());
  file.resize(128);
  auto h = *imaging::DecodePcxHeader(file);
  ASSERT_EQ(h.bytes_per_line, 2);
  file.push_back(0xC0);  // nothing
  file.push_back(0x55);
  file.push_back(0xD0);  // 16 bytes of FFh: both rows, four planes, two bytes each
  file.push_back(0xFF);
  const auto back = imaging::DecodePcx(file);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->colours, std::vector<std::uint8_t>(16, 15));
}

TEST(Pcx, PicturesTheKitCannotShowAreRefused) {
  const std::vector<std::uint8_t> good = imaging::EncodePcx(Pattern(16, 2), Greys());
  struct Case {
    const char* what;
    std::size_t at;
    std::uint8_t value;
  };
  const Case cases[] = {
      {"manufacturer", 0, 11}, {"encoding", 2, 0},     {"bits per pixel", 3, 8}, {"no planes", 65, 0},
      {"five planes", 65, 5},  {"x max below x min", 4, 20}, {"rows too short", 66, 1},
  };
  for (const Case& c : cases) {
    std::vector<std::uint8_t> bad = good;
    bad[c.at] = c.value;
    EXPECT_FALSE(imaging::DecodePcx(bad)) << c.what;
  }
  EXPECT_FALSE(imaging::DecodePcxHeader(std::span(good.data(), 127)));
  // Coded data that ends before the last row.
  EXPECT_FALSE(imaging::DecodePcx(std::span(good.data(), good.size() - 1)));
}

TEST(Pcx, FewerPlanesGiveTheLowBits) {
  PcxPixels p;
  p.width = 8;
  p.height = 1;
  p.colours = {1, 0, 1, 1, 0, 0, 0, 1};
  std::vector<std::uint8_t> file = imaging::EncodePcx(p, Greys());
  file.resize(128);
  file[65] = 1;  // one plane
  file.push_back(0xB1);  // 10110001
  file.push_back(0x00);  // the row's second byte
  const auto back = imaging::DecodePcx(file);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->colours, p.colours);
}

// A file of one row of width pixels: a header of the given kind, then the
// row's bytes coded one by one.
std::vector<std::uint8_t> OneRow(int width, int bits, int planes, const std::vector<std::uint8_t>& row) {
  imaging::PcxHeader h;
  h.bits_per_pixel = static_cast<std::uint8_t>(bits);
  h.planes = static_cast<std::uint8_t>(planes);
  h.x_max = static_cast<std::uint16_t>(width - 1);
  h.bytes_per_line = static_cast<std::uint16_t>(row.size() / static_cast<std::size_t>(planes));
  const auto head = imaging::EncodePcxHeader(h);
  std::vector<std::uint8_t> file(head.begin(), head.end());
  for (const std::uint8_t b : row) {
    if ((b & 0xC0) == 0xC0) file.push_back(0xC1);
    file.push_back(b);
  }
  return file;
}

TEST(Pcx, PackedPixelsAreColourIndexes) {
  // 2 bits: 00 01 10 11 | 11 10; 4 bits: 0 F | 3 C | 9.
  const auto two = imaging::DecodePcx(OneRow(6, 2, 1, {0x1B, 0xE0}));
  ASSERT_TRUE(two);
  EXPECT_EQ(two->colours, (std::vector<std::uint8_t>{0, 1, 2, 3, 3, 2}));
  const auto four = imaging::DecodePcx(OneRow(5, 4, 1, {0x0F, 0x3C, 0x90, 0x00}));
  ASSERT_TRUE(four);
  EXPECT_EQ(four->colours, (std::vector<std::uint8_t>{0, 15, 3, 12, 9}));
  EXPECT_FALSE(imaging::DecodePcx(OneRow(5, 4, 2, {0, 0, 0, 0, 0, 0})));  // packed pictures have one plane
  EXPECT_FALSE(imaging::DecodePcx(OneRow(5, 4, 1, {0x0F, 0x3C})));        // rows too short for 5 pixels
}

TEST(Pcx, TrueColourPicturesTakeTheNearestScreenColours) {
  imaging::ScreenColours screen{};
  for (std::uint32_t i = 0; i < 16; ++i) screen[i] = i * 0x101010;  // greys 00..F0
  // 24 bits: planes of red, green and blue.
  const auto rgb = imaging::DecodePcx(OneRow(3, 8, 3, {0x00, 0x78, 0xFF, 0x00, 0x80, 0xFF, 0x00, 0x77, 0xFF}), screen);
  ASSERT_TRUE(rgb);
  EXPECT_EQ(rgb->colours, (std::vector<std::uint8_t>{0, 8, 15}));
  // 256 colours: the palette after the byte 12 closes the file.
  std::vector<std::uint8_t> indexed = OneRow(3, 8, 1, {2, 0, 1, 0});
  indexed.push_back(imaging::kPcxPaletteMark);
  std::vector<std::uint8_t> palette(768, 0);
  palette[3] = palette[4] = palette[5] = 0x41;  // colour 1: nearer 0x40 than 0x50
  palette[6] = palette[7] = palette[8] = 0x4C;  // colour 2: nearer 0x50
  indexed.insert(indexed.end(), palette.begin(), palette.end());
  const auto out = imaging::DecodePcx(indexed, screen);
  ASSERT_TRUE(out);
  EXPECT_EQ(out->colours, (std::vector<std::uint8_t>{5, 0, 4}));
  indexed[indexed.size() - 769] = 0;  // no palette mark
  EXPECT_FALSE(imaging::DecodePcx(indexed, screen));
  EXPECT_FALSE(imaging::DecodePcxHeader(indexed)->HasPalette());
  EXPECT_EQ(imaging::NearestColour(screen, 0x080808), 0);  // equally near 00 and 10: the lower index
}

}  // namespace
