// PCX pictures as a common image tool writes them (netpbm's ppmtopcx), each
// kind scaled by the scaler at factor 1 and compared with a model of the
// 16-colour screen: pictures of up to 16 colours keep their colours to the
// nearest the EGA can show, pictures of more take the nearest of the
// screen's default colours.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "imaging/pcx.h"
#include "scaler/scaler.h"
#include "tests/pc/device_fixture.h"

namespace {

struct Rgb {
  int r, g, b;
};

// The default 16 colours of the screen, written out as the model sees them.
constexpr Rgb kDefaultColours[16] = {
    {0x00, 0x00, 0x00}, {0x00, 0x00, 0xAA}, {0x00, 0xAA, 0x00}, {0x00, 0xAA, 0xAA},
    {0xAA, 0x00, 0x00}, {0xAA, 0x00, 0xAA}, {0xAA, 0x55, 0x00}, {0xAA, 0xAA, 0xAA},
    {0x55, 0x55, 0x55}, {0x55, 0x55, 0xFF}, {0x55, 0xFF, 0x55}, {0x55, 0xFF, 0xFF},
    {0xFF, 0x55, 0x55}, {0xFF, 0x55, 0xFF}, {0xFF, 0xFF, 0x55}, {0xFF, 0xFF, 0xFF}};

std::uint32_t Pack(Rgb c) { return static_cast<std::uint32_t>(c.r << 16 | c.g << 8 | c.b); }

// Each channel to the nearest of the EGA's four levels.
std::uint32_t NearestEgaLevels(Rgb c) {
  const auto level = [](int v) { return (v + 42) / 85 * 85; };
  return Pack({level(c.r), level(c.g), level(c.b)});
}

std::uint32_t NearestDefaultColour(Rgb c) {
  long best = -1;
  Rgb chosen{};
  for (const Rgb& d : kDefaultColours) {
    const long dist = (c.r - d.r) * (c.r - d.r) + (c.g - d.g) * (c.g - d.g) + (c.b - d.b) * (c.b - d.b);
    if (best < 0 || dist < best) {
      best = dist;
      chosen = d;
    }
  }
  return Pack(chosen);
}

class OutsidePictures : public pc_test::DeviceTest {
 protected:
  void SetUp() override {
    if (std::system("command -v ppmtopcx >/dev/null 2>&1") != 0)
      GTEST_SKIP() << "ppmtopcx (Debian package netpbm) is not installed";
    DeviceTest::SetUp();
  }
  // A picture of w x h made by colour(x, y), written by ppmtopcx with its
  // options as NAME on the drive.
  void MakeWithTool(const std::string& name, const std::string& options, int w, int h,
                    const std::function<Rgb(int, int)>& colour) {
    const std::string ppm = (root_ / "source.ppm").string();
    {
      std::ofstream out(ppm, std::ios::binary);
      out << "P6\n" << w << " " << h << "\n255\n";
      for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
          const Rgb c = colour(x, y);
          out.put(static_cast<char>(c.r)).put(static_cast<char>(c.g)).put(static_cast<char>(c.b));
        }
    }
    const std::string command =
        "ppmtopcx " + options + " " + ppm + " > " + (root_ / name).string() + " 2>/dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    std::filesystem::remove(ppm);
  }
};

TEST_F(OutsidePictures, EveryKindIsScaledToTheNearestScreenColours) {
  // Colours off the EGA's levels, so that the mapping shows.
  const Rgb four[4] = {{200, 30, 20}, {20, 180, 60}, {30, 40, 250}, {120, 120, 120}};
  const Rgb sixteen[16] = {{0, 0, 0},     {10, 10, 150},  {40, 160, 30},   {20, 150, 170}, {170, 20, 10},  {160, 30, 160},
                           {180, 90, 20}, {160, 170, 175}, {90, 80, 100},  {80, 90, 240},  {90, 250, 100}, {100, 240, 230},
                           {250, 90, 80}, {240, 100, 230}, {245, 250, 100}, {250, 250, 250}};
  struct Case {
    const char* what;
    const char* options;
    std::function<Rgb(int, int)> colour;
    std::uint32_t (*model)(Rgb);
    int header_bits, header_planes;
  } const cases[] = {
      {"2 bits packed", "-packed", [&](int x, int y) { return four[(x / 3 + y) % 4]; }, NearestEgaLevels, 2, 1},
      {"4 bits packed", "-packed", [&](int x, int y) { return sixteen[(x + 2 * y) % 16]; }, NearestEgaLevels, 4, 1},
      {"256 colours", "-8bit",
       // At most 256 colours, or the tool writes 24 bits.
       [](int x, int y) { return Rgb{x % 16 * 16 + 5, y % 16 * 16 + 3, (x + y) % 4 * 60}; }, NearestDefaultColour, 8, 1},
      {"24 bits", "-24bit", [](int x, int y) { return Rgb{(x * 5) % 256, (y * 7) % 256, (x * y) % 256}; },
       NearestDefaultColour, 8, 3},
  };
  constexpr int kW = 45, kH = 23;
  for (const Case& c : cases) {
    MakeWithTool("PIC.PCX", c.options, kW, kH, c.colour);
    const std::string made = Get("PIC.PCX");
    ASSERT_GE(made.size(), 128u) << c.what;
    EXPECT_EQ(made[3], c.header_bits) << c.what;  // the tool wrote the kind meant
    EXPECT_EQ(made[65], c.header_planes) << c.what;
    testing::internal::CaptureStdout();
    EXPECT_EQ(scaler::RunScaler({"1", "PIC.PCX"}), 0);
    const std::string said = testing::internal::GetCapturedStdout();
    EXPECT_EQ(said.find("\xAD\xA5\xAF"), std::string::npos) << c.what << ": the batch ended with an error";
    const std::string out = Get("pic.pcx");
    const std::vector<std::uint8_t> bytes(out.begin(), out.end());
    const auto header = imaging::DecodePcxHeader(bytes);
    const auto pixels = imaging::DecodePcx(bytes);
    ASSERT_TRUE(header && pixels) << c.what;
    ASSERT_EQ(pixels->width, kW) << c.what;
    ASSERT_EQ(pixels->height, kH) << c.what;
    // The scaler's size is right - left by bottom - top: the last column and
    // row are not copied.
    for (int y = 0; y < kH - 1; ++y)
      for (int x = 0; x < kW - 1; ++x)
        ASSERT_EQ(header->PaletteRgb(pixels->At(x, y)), c.model(c.colour(x, y))) << c.what << " at " << x << "," << y;
    std::filesystem::remove(root_ / "pic.pcx");
  }
}

// A 256-colour picture whose palette was cut off is refused, not shown in
// made-up colours.
TEST_F(OutsidePictures, A256ColourPictureWithoutItsPaletteIsRefused) {
  MakeWithTool("PIC.PCX", "-8bit", 8, 8, [](int x, int y) { return Rgb{x * 30, y * 30, 0}; });
  std::string made = Get("PIC.PCX");
  made.resize(made.size() - 769);
  const std::vector<std::uint8_t> bytes(made.begin(), made.end());
  EXPECT_TRUE(imaging::DecodePcxHeader(bytes));
  EXPECT_FALSE(imaging::DecodePcx(bytes));
}

}  // namespace
