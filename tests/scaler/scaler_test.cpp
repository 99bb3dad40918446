#include "scaler/scaler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "cp866/cp866.h"
#include "imaging/pcx.h"
#include "pc/dos/console.h"
#include "pc/input/keyboard.h"
#include "pc/machine/machine.h"
#include "tests/pc/device_fixture.h"

namespace {

using imaging::PcxPixels;

// A picture whose colour changes from pixel to pixel, so that a sample
// taken from the wrong place shows.
PcxPixels Pattern(int w, int h) {
  PcxPixels p;
  p.width = w;
  p.height = h;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) p.colours.push_back(static_cast<std::uint8_t>((x * 3 + y * 5 + (x / 7) * (y / 3)) % 16));
  return p;
}

class ScalerTest : public pc_test::DeviceTest {
 protected:
  void PutPicture(const std::string& host_name, const PcxPixels& p) {
    std::array<std::uint32_t, 16> palette{};
    for (int i = 0; i < 16; ++i) palette[static_cast<std::size_t>(i)] = pc::EgaColourToRgb(static_cast<std::uint8_t>(i));
    const auto bytes = imaging::EncodePcx(p, palette);
    Put(host_name, std::string(bytes.begin(), bytes.end()));
  }
  // Host names as the drive makes them: lower case.
  PcxPixels GetPicture(const std::string& host_name) {
    const std::string bytes = Get(host_name);
    const auto p = imaging::DecodePcx(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
    EXPECT_TRUE(p) << host_name;
    return p.value_or(PcxPixels{});
  }
  std::string Run(const std::vector<std::string>& args) {
    testing::internal::CaptureStdout();
    EXPECT_EQ(scaler::RunScaler(args), 0);
    return testing::internal::GetCapturedStdout();
  }
};

// The header's window 639 x 349: every second pixel of every second column,
// saved as (0, 0)-(319, 174).
TEST_F(ScalerTest, FactorTwoSamplesEverySecondPixel) {
  const PcxPixels source = Pattern(640, 350);
  PutPicture("BIG.PCX", source);
  Run({"2", "*.PCX"});
  const PcxPixels out = GetPicture("big.pcx");
  ASSERT_EQ(out.width, 320);
  ASSERT_EQ(out.height, 175);
  for (int y = 0; y < 175; ++y)
    for (int x = 0; x < 320; ++x) ASSERT_EQ(out.At(x, y), source.At(2 * x, 2 * y)) << x << "," << y;
}

// Step 1, and pixel c lands on c / 1.5: later pixels overwrite earlier ones.
TEST_F(ScalerTest, FactorOneAndAHalfPlacesEveryPixel) {
  const PcxPixels source = Pattern(640, 350);
  PutPicture("BIG.PCX", source);
  Run({"1.5", "BIG.PCX"});
  const PcxPixels out = GetPicture("big.pcx");
  ASSERT_EQ(out.width, 427);
  ASSERT_EQ(out.height, 233);
  // Output column 1 takes source column 2 (2 / 1.5 = 1.33; column 1 gave 0.67
  // before it), row 0 source row 1, row 3 source row 5, column 2 source column 4.
  EXPECT_EQ(out.At(1, 0), source.At(2, 1));
  EXPECT_EQ(out.At(2, 3), source.At(4, 5));
}

// A picture larger than the screen is shown as far as it fits; a sample
// just past the screen's edge reads 0 and falls on the last column drawn.
TEST_F(ScalerTest, APictureLargerThanTheScreen) {
  const PcxPixels source = Pattern(1000, 400);
  PutPicture("WIDE.PCX", source);
  Run({"1.5", "WIDE.PCX"});
  const PcxPixels out = GetPicture("wide.pcx");
  ASSERT_EQ(out.width, 640);   // (0, 0)-(666, 266) cut to the screen
  ASSERT_EQ(out.height, 267);
  EXPECT_EQ(out.At(425, 0), source.At(638, 1));
  EXPECT_EQ(out.At(426, 0), 0);  // 639 came first, 640 (off the screen) after it
  EXPECT_EQ(out.At(500, 100), 0);
}

TEST_F(ScalerTest, FactorsBelowOneDouble) {
  for (const char* factor : {"0.5", "0.1"}) {
    const PcxPixels source = Pattern(20, 10);
    PutPicture("SMALL.PCX", source);
    Run({factor, "SMALL.PCX"});
    const PcxPixels out = GetPicture("small.pcx");
    // The window 19 x 9 doubled: (0, 0)-(38, 18).
    ASSERT_EQ(out.width, 39) << factor;
    ASSERT_EQ(out.height, 19) << factor;
    for (int y = 0; y < 18; ++y)
      for (int x = 0; x < 38; ++x) ASSERT_EQ(out.At(x, y), source.At(x / 2, y / 2)) << factor << " " << x << "," << y;
  }
}

// Crop arguments 17 23 100 50 give the window (16, 16), 96 x 48; the saved
// area (16, 16)-(112, 64) lies inside the frame drawn around it.
TEST_F(ScalerTest, CropModeCutsTheRoundedWindow) {
  const PcxPixels source = Pattern(200, 100);
  PutPicture("PIC.PCX", source);
  Run({"0", "PIC.PCX", "17", "23", "100", "50"});
  const PcxPixels out = GetPicture("pic.pcx");
  ASSERT_EQ(out.width, 97);
  ASSERT_EQ(out.height, 49);
  for (int y = 0; y < 49; ++y)
    for (int x = 0; x < 97; ++x) ASSERT_EQ(out.At(x, y), source.At(16 + x, 16 + y)) << x << "," << y;
}

TEST_F(ScalerTest, AFactorThatIsNoNumberSelectsCropMode) {
  PutPicture("PIC.PCX", Pattern(50, 50));
  Run({"x", "PIC.PCX", "-13", "8", "16", "16"});
  // x = -8: the area (-8, 8)-(8, 24) is cut to the screen.
  const PcxPixels out = GetPicture("pic.pcx");
  EXPECT_EQ(out.width, 9);
  EXPECT_EQ(out.height, 17);
}

// Only a word that is wholly a number is a factor; any other reads as 0 and
// selects crop mode, here the window (0, 0), 8 x 8 of a 40 x 20 picture.
TEST_F(ScalerTest, AFactorMustBeWhollyANumber) {
  struct Case {
    const char* factor;
    int width;  // of the result
  };
  const Case cases[] = {
      {"2", 20},   {"+2", 20},  {"2.0", 20}, {"4e-1", 79}, {"0.5", 79}, {"-1", 9},
      {"2x", 9},   {"0x2", 9},  {" 2", 9},   {"2 ", 9},    {"inf", 9},  {"nan", 9},
      {"2.", 9},   {"1e", 9},   {"", 9},     {"1e400", 9},
  };
  for (const Case& c : cases) {
    PutPicture("PIC.PCX", Pattern(40, 20));
    Run({c.factor, "PIC.PCX", "0", "0", "8", "8"});
    EXPECT_EQ(GetPicture("pic.pcx").width, c.width) << "'" << c.factor << "'";
    std::filesystem::remove(root_ / "pic.pcx");
  }
}

// A crop of a small picture after a large one holds only the small one's
// pixels: the rest of the window is the cleared screen.
TEST_F(ScalerTest, CropModeClearsTheScreenBeforeEachPicture) {
  PcxPixels large;
  large.width = 300;
  large.height = 200;
  large.colours.assign(300 * 200, 12);
  const PcxPixels small = Pattern(40, 20);
  PutPicture("A.PCX", large);
  PutPicture("B.PCX", small);
  Run({"0", "*.PCX", "16", "8", "96", "48"});
  EXPECT_EQ(GetPicture("a.pcx").At(50, 20), 12);
  const PcxPixels out = GetPicture("b.pcx");
  ASSERT_EQ(out.width, 97);
  ASSERT_EQ(out.height, 49);  // (16, 8)-(112, 56)
  for (int y = 0; y < out.height; ++y)
    for (int x = 0; x < out.width; ++x) {
      const int sx = 16 + x, sy = 8 + y;
      const std::uint8_t expected = sx < 40 && sy < 20 ? small.At(sx, sy) : 0;
      ASSERT_EQ(out.At(x, y), expected) << x << "," << y;
    }
}

TEST_F(ScalerTest, OutputNames) {
  const std::pair<const char*, const char*> cases[] = {
      {"PIC.PCX", "PIC.pcx"}, {"PIC.BMP", "PIC.pcx"}, {"A.B.C", "A.B.pcx"},
      {"NOEXT", "NOEXT.pcx"}, {"DIR.X\\NAME", "DIR.X\\NAME.pcx"}, {"PICS\\P.PCC", "PICS\\P.pcx"},
  };
  for (const auto& [found, out] : cases) EXPECT_EQ(scaler::OutputName(found), out) << found;
}

TEST_F(ScalerTest, EveryMatchingPictureInTheMasksFolderIsDone) {
  PutPicture("PICS/A.PCC", Pattern(40, 20));
  PutPicture("PICS/B.PCC", Pattern(60, 30));
  PutPicture("OTHER.PCC", Pattern(60, 30));
  Run({"2", "PICS\\*.PCC"});
  EXPECT_EQ(GetPicture("PICS/a.pcx").width, 20);  // 39 / 2 = 19: (0, 0)-(19, 9)
  EXPECT_EQ(GetPicture("PICS/b.pcx").width, 30);
  EXPECT_FALSE(Exists("other.pcx"));
  EXPECT_TRUE(Exists("PICS/A.PCC"));  // the sources stay
  Run({"0.5", "PICS/A.PCC"});  // the drive takes / as well
  EXPECT_EQ(GetPicture("PICS/a.pcx").width, 79);  // 39 doubled: (0, 0)-(78, 38)
}

// The shrink against a model of it that runs every loop to the picture's
// own bounds: the screen holds the picture's top-left 640 x 350 pixels,
// every pixel past it reads 0, and only what lands on the screen is drawn.
TEST_F(ScalerTest, ShrinkingMatchesTheWholeLoopsForPicturesOfAnySize) {
  const auto model = [](const PcxPixels& source, double factor) {
    const int w = source.width - 1, h = source.height - 1, step = static_cast<int>(factor);
    const auto at = [&](int x, int y) { return x < 640 && y < 350 ? source.At(x, y) : std::uint8_t{0}; };
    std::vector<std::uint8_t> screen(640 * 350, 0);
    for (int c = 0; c < w; c += step)
      for (int r = 0; r < h; r += step) {
        const int x = static_cast<int>(c / factor), y = static_cast<int>(r / factor);
        if (x < 640 && y < 350) screen[static_cast<std::size_t>(y) * 640 + x] = at(c, r);
      }
    PcxPixels out;
    out.width = std::min(static_cast<int>(w / factor), 639) + 1;
    out.height = std::min(static_cast<int>(h / factor), 349) + 1;
    for (int y = 0; y < out.height; ++y)
      for (int x = 0; x < out.width; ++x) out.colours.push_back(screen[static_cast<std::size_t>(y) * 640 + x]);
    return out;
  };
  for (const auto& [w, h] : {std::pair{645, 352}, std::pair{700, 400}, std::pair{1300, 800}, std::pair{300, 200}})
    for (const double factor : {1.0, 1.5, 1.7, 2.0, 3.3}) {
      const PcxPixels source = Pattern(w, h);
      PutPicture("P.PCX", source);
      Run({std::to_string(factor), "P.PCX"});
      const PcxPixels out = GetPicture("p.pcx");
      std::filesystem::remove(root_ / "p.pcx");  // the result took the source's place
      const PcxPixels expected = model(source, factor);
      ASSERT_EQ(out.width, expected.width) << w << "x" << h << " by " << factor;
      ASSERT_EQ(out.height, expected.height) << w << "x" << h << " by " << factor;
      EXPECT_TRUE(out.colours == expected.colours) << w << "x" << h << " by " << factor;
    }
}

TEST_F(ScalerTest, AMaskThatMatchesNothingEndsNormally) {
  const std::string out = Run({"2", "*.PCX"});
  EXPECT_EQ(out.find(pc::Utf8FromCp866("Непредсказуемая"_cp866.view())), std::string::npos);
  EXPECT_TRUE(std::filesystem::is_empty(root_));
  EXPECT_FALSE(pc::ThisMachine().block().ega.graphics_mode);
}

// A file the kit cannot show ends the batch with the error message; the
// pictures done before it stay written.
TEST_F(ScalerTest, APictureTheKitCannotShowEndsTheBatch) {
  PutPicture("A.PCX", Pattern(40, 20));
  Put("B.PCX", "no picture");
  PutPicture("C.PCX", Pattern(40, 20));
  const std::string out = Run({"2", "*.PCX"});
  EXPECT_NE(out.find("Непредсказуемая ошибка..."), std::string::npos) << out;
  EXPECT_EQ(GetPicture("a.pcx").width, 20);
  EXPECT_EQ(GetPicture("C.PCX").width, 40);  // not reached
  EXPECT_FALSE(pc::ThisMachine().block().ega.graphics_mode);
}

// A key waiting stops the copy at once: the picture is saved untransformed
// at its new size, and no further picture is done. The key stays.
TEST_F(ScalerTest, AKeyEndsTheBatchAfterThePictureAtHand) {
  const PcxPixels source = Pattern(40, 20);
  PutPicture("A.PCX", source);
  PutPicture("B.PCX", source);
  Tap("a");
  Run({"2", "*.PCX"});
  const PcxPixels a = GetPicture("a.pcx");
  ASSERT_EQ(a.width, 20);
  for (int x = 0; x < 20; ++x) EXPECT_EQ(a.At(x, 3), source.At(x, 3));
  EXPECT_EQ(GetPicture("B.PCX").width, 40);
  std::uint16_t key = 0;
  EXPECT_TRUE(pc::keyboard::KeyWaiting(key));
}

TEST_F(ScalerTest, WithoutArgumentsTheBannerIsShown) {
  const std::string out = Run({});
  EXPECT_EQ(out.rfind("\nVeldor. Ver. 2.0 ", 0), 0u) << out;  // the host's copy has no CR
  const pc::TextScreen& text = pc::ThisMachine().text();
  EXPECT_EQ(pc::TextScreenRow(text, 1).rfind("Veldor. Ver. 2.0 ", 0), 0u);
  EXPECT_EQ(text.cells[1][0][1] & 0x0F, 5);
  EXPECT_FALSE(pc::ThisMachine().block().ega.graphics_mode);
}

}  // namespace
