#include "tools/piclib/library_source.h"

#include <gtest/gtest.h>
#include <png.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "imaging/pcx.h"
#include "imaging/picture_library.h"

namespace {

namespace fs = std::filesystem;

class PiclibTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/quartex-piclib-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    folder_ = pattern;
  }
  void TearDown() override { fs::remove_all(folder_); }
  // A PNG of w x h RGB pixels.
  void WritePng(const std::string& name, int w, int h, const std::vector<std::uint8_t>& rgb) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(w);
    image.height = static_cast<png_uint_32>(h);
    image.format = PNG_FORMAT_RGB;
    ASSERT_TRUE(png_image_write_to_file(&image, (folder_ / name).c_str(), 0, rgb.data(), 0, nullptr));
  }
  fs::path folder_;
};

TEST_F(PiclibTest, PicturesAndPngFilesBecomeMembersInNameOrder) {
  // Two pixels off the screen's colours: dark red goes to 4 (AA0000), near white to 15.
  WritePng("k.png", 2, 1, {0xA0, 0x10, 0x08, 0xF0, 0xF0, 0xF8});
  const std::string source =
      "; a library\n"
      "image P_2.PCC 3 2\n"
      "0f1\n"
      "a9e\n"
      "png K_257.PCC k.png\n"
      "image p_1.pcc 1 1\n"
      "c\n";
  std::vector<std::uint8_t> library;
  std::string error;
  ASSERT_TRUE(piclib::BuildLibrary(source, folder_.string(), library, error)) << error;
  std::vector<imaging::LibraryMember> members;
  ASSERT_EQ(imaging::DecodeLibrary(library, members), imaging::LibraryCheck::kOk);
  ASSERT_EQ(members.size(), 3u);
  EXPECT_EQ(members[0].name, "K_257.PCC");
  EXPECT_EQ(members[1].name, "P_1.PCC");
  EXPECT_EQ(members[2].name, "P_2.PCC");
  const auto picture = [&](std::size_t i) {
    const auto p = imaging::DecodePcx(std::span(library).subspan(members[i].offset, members[i].length));
    EXPECT_TRUE(p);
    return p.value_or(imaging::PcxPixels{});
  };
  EXPECT_EQ(picture(0).colours, (std::vector<std::uint8_t>{4, 15}));
  EXPECT_EQ(picture(1).colours, (std::vector<std::uint8_t>{12}));
  const imaging::PcxPixels p2 = picture(2);
  EXPECT_EQ(p2.width, 3);
  EXPECT_EQ(p2.colours, (std::vector<std::uint8_t>{0, 15, 1, 10, 9, 14}));
  // The pictures carry the screen's default colours.
  const auto header = imaging::DecodePcxHeader(std::span(library).subspan(members[2].offset, members[2].length));
  ASSERT_TRUE(header);
  EXPECT_EQ(header->PaletteRgb(6), 0xAA5500u);
}

TEST_F(PiclibTest, BadSourcesNameTheirLine) {
  struct Case {
    const char* source;
    const char* error;
  } const cases[] = {
      {"png K.PCC\n", "line 1: expected 'png NAME FILE'"},
      {"; x\npng K.PCC missing.png\n", "line 2: "},
      {"image P.PCC 2 1\n0g\n", "line 2: bad colour 'g'"},
      {"image TOOLONGNAME.PCC 1 1\n0\n", "'TOOLONGNAME.PCC' is not a DOS 8.3 name"},
      {"image A.PCC 1 1\n0\nimage a.pcc 1 1\n1\n", "two members of one name"},
  };
  for (const Case& c : cases) {
    std::vector<std::uint8_t> library;
    std::string error;
    EXPECT_FALSE(piclib::BuildLibrary(c.source, folder_.string(), library, error)) << c.source;
    EXPECT_EQ(error.rfind(c.error, 0), 0u) << c.source << " gave: " << error;
  }
}

}  // namespace
