/*
 * Checks three ways of taking the screen out of the adapter state: as RGB pixels, as a PNG file
 * and as a raw dump of the planes. Each test draws on a fresh Screen and then reads the result
 * back. The PNG test uses RenderVisiblePage as its reference, so it relies on what the first test
 * establishes.
 */
#include "pc/video/screen_image.h"

#include "tests/pc/screen_probe.h"

#include <gtest/gtest.h>
#include <png.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

namespace {

TEST(ScreenImage, RendersTheVisiblePageThroughThePalette) {
  testing_pc::Screen s;
  s.graph->PutPixel(0, 0, 6);
  s.graph->PutPixel(639, 349, 15);
  s.graph->SetActivePage(1);
  s.graph->PutPixel(1, 0, 4);
  std::vector<std::uint32_t> pixels(640 * 350);
  pc::RenderVisiblePage(*s.state, pixels);
  EXPECT_EQ(pixels[0], 0xAA5500u);  // colour 6 is brown in the default palette
  EXPECT_EQ(pixels[640 * 350 - 1], 0xFFFFFFu);
  // This pixel was drawn on page 1 while page 0 is still the visible one.
  EXPECT_EQ(pixels[1], 0u);
  s.graph->SetPalette(6, 63);
  s.graph->SetVisualPage(1);
  pc::RenderVisiblePage(*s.state, pixels);
  EXPECT_EQ(pixels[0], 0u);
  EXPECT_EQ(pixels[1], 0xAA0000u);
}

TEST(ScreenImage, PngHoldsTheIndexesAndThePalette) {
  testing_pc::Screen s;
  // One pixel per column, running through all 16 colours: x = 355 lands on row 5 in colour 3.
  // Changing colour 3 afterwards shows whether the file carries the current palette or the default
  // one.
  for (int x = 0; x < 640; ++x) s.graph->PutPixel(x, x % 350, x % 16);
  s.graph->SetPalette(3, 11);
  const std::string path = "screen_image_test.png";
  ASSERT_TRUE(pc::WritePng(path, *s.state));

  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  ASSERT_TRUE(png_image_begin_read_from_file(&image, path.c_str()));
  EXPECT_EQ(image.width, 640u);
  EXPECT_EQ(image.height, 350u);
  // The format must be set before PNG_IMAGE_SIZE is used, since the buffer size depends on it:
  // three bytes a pixel here.
  image.format = PNG_FORMAT_RGB;
  std::vector<std::uint8_t> rgb(PNG_IMAGE_SIZE(image));
  ASSERT_TRUE(png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr));
  std::vector<std::uint32_t> expected(640 * 350);
  pc::RenderVisiblePage(*s.state, expected);
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const std::uint32_t got = static_cast<std::uint32_t>(rgb[3 * i] << 16 | rgb[3 * i + 1] << 8 | rgb[3 * i + 2]);
    ASSERT_EQ(got, expected[i]) << "pixel " << i;
  }
  std::filesystem::remove(path);
}

TEST(ScreenImage, PlaneDumpIsTheVisiblePagePlaneByPlane) {
  testing_pc::Screen s;
  s.graph->SetActivePage(1);
  s.graph->SetVisualPage(1);
  // A row takes 640 / 8 = 80 bytes, so pixel (8, 1) is at 80 + 1 = 81, in the top bit. Colour 10
  // is binary 1010.
  s.graph->PutPixel(8, 1, 10);  // planes 1 and 3, byte 81 of the page
  const std::string path = "plane_dump_test.bin";
  ASSERT_TRUE(pc::WritePlaneDump(path, *s.state));
  std::ifstream in(path, std::ios::binary);
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Four planes follow one another, each 350 rows of 80 bytes.
  ASSERT_EQ(bytes.size(), 4u * 28000);
  EXPECT_EQ(static_cast<std::uint8_t>(bytes[81]), 0x00);
  EXPECT_EQ(static_cast<std::uint8_t>(bytes[28000 + 81]), 0x80);
  EXPECT_EQ(static_cast<std::uint8_t>(bytes[2 * 28000 + 81]), 0x00);
  EXPECT_EQ(static_cast<std::uint8_t>(bytes[3 * 28000 + 81]), 0x80);
  std::filesystem::remove(path);
}

}  // namespace
