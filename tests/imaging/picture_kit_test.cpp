#include "imaging/picture_kit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pc/video/program_screen.h"
#include "tests/pc/device_fixture.h"

namespace {

class PictureKitTest : public pc_test::DeviceTest {
 protected:
  void SetUp() override {
    DeviceTest::SetUp();
    ASSERT_EQ(imaging::EnterGraphicsMode(pc::ThisGraph()), imaging::kKitOk);
  }
  static imaging::PcxPixels Pattern(int w, int h) {
    imaging::PcxPixels p;
    p.width = w;
    p.height = h;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) p.colours.push_back(static_cast<std::uint8_t>(1 + (x + 2 * y) % 15));
    return p;
  }
  void PutPicture(const std::string& name, const imaging::PcxPixels& p, const std::array<std::uint32_t, 16>& palette) {
    const auto bytes = imaging::EncodePcx(p, palette);
    Put(name, std::string(bytes.begin(), bytes.end()));
  }
  // Host names: the drive keeps the names it makes in lower case.
  std::optional<imaging::PcxPixels> GetPicture(const std::string& name) {
    const std::string bytes = Get(name);
    return imaging::DecodePcx(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
  }
  pc::Ega& ega() { return pc::ThisEga(); }
  std::array<std::uint32_t, 16> palette_{};
};

TEST_F(PictureKitTest, APictureGoesToPageZeroAndWhatFallsOffIsNotDrawn) {
  PutPicture("P.PCX", Pattern(20, 10), palette_);
  pc::ThisGraph().SetActivePage(1);  // the kit draws on page 0 all the same
  ASSERT_EQ(imaging::DisplayPcx(ega(), "P.PCX", 630, 345), imaging::kKitOk);
  const imaging::PcxPixels p = Pattern(20, 10);
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 10; ++x) EXPECT_EQ(ega().PixelAt(0, 630 + x, 345 + y), p.At(x, y)) << x << "," << y;
  EXPECT_EQ(ega().PixelAt(0, 0, 346), 0);  // nothing wrapped onto the next row
  EXPECT_EQ(ega().PixelAt(1, 630, 345), 0);
}

TEST_F(PictureKitTest, TheHeaderGivesWindowAndPalette) {
  for (int i = 0; i < 16; ++i) palette_[static_cast<std::size_t>(i)] = pc::EgaColourToRgb(static_cast<std::uint8_t>(63 - i));
  PutPicture("P.PCX", Pattern(20, 10), palette_);
  imaging::PcxHeader h;
  ASSERT_EQ(imaging::ReadPcxHeader("P.PCX", h), imaging::kKitOk);
  const imaging::PictureWindow w = imaging::WindowOf(h);
  EXPECT_EQ(w.right - w.left, 19);
  EXPECT_EQ(w.bottom - w.top, 9);
  imaging::SetPaletteFromHeader(ega(), h);
  for (int i = 0; i < 16; ++i) EXPECT_EQ(ega().PaletteEntry(i), 63 - i);
}

TEST_F(PictureKitTest, AHeaderWithoutPaletteGivesTheDefaultColours) {
  for (int i = 0; i < 16; ++i) palette_[static_cast<std::size_t>(i)] = 0xFFFFFF;
  for (const std::uint8_t version : {0, 3}) {
    imaging::PcxHeader h;
    h.version = version;
    h.palette.fill(0xFF);
    ega().SetPaletteEntry(3, 0);
    imaging::SetPaletteFromHeader(ega(), h);
    for (int i = 0; i < 16; ++i) EXPECT_EQ(ega().PaletteEntry(i), pc::kDefaultPalette[static_cast<std::size_t>(i)]);
  }
}

// Only the rows that reach the screen are read: a file cut off below them
// still shows.
TEST_F(PictureKitTest, RowsBelowTheScreenAreNotRead) {
  // Rows are coded one by one: the file of 350 rows is the first part of
  // the file of 400 but for its header.
  const auto full = imaging::EncodePcx(Pattern(16, 400), palette_);
  const auto rows350 = imaging::EncodePcx(Pattern(16, 350), palette_);
  Put("CUT.PCX", std::string(full.begin(), full.begin() + static_cast<long>(rows350.size())));
  ASSERT_EQ(imaging::DisplayPcx(ega(), "CUT.PCX", 0, 0), imaging::kKitOk);
  EXPECT_EQ(ega().PixelAt(0, 5, 349), Pattern(16, 400).At(5, 349));
  EXPECT_EQ(imaging::DisplayPcx(ega(), "CUT.PCX", 0, -60), imaging::kKitBadPicture);  // rows 350.. reach it now
}

TEST_F(PictureKitTest, ErrorsOfMissingAndDamagedFiles) {
  imaging::PcxHeader h;
  EXPECT_EQ(imaging::ReadPcxHeader("NONE.PCX", h), imaging::kKitFileError);
  EXPECT_EQ(imaging::DisplayPcx(ega(), "NONE.PCX", 0, 0), imaging::kKitFileError);
  Put("TEXT.PCX", "not a picture at all");
  EXPECT_EQ(imaging::ReadPcxHeader("TEXT.PCX", h), imaging::kKitBadPicture);
  EXPECT_EQ(imaging::DisplayPcx(ega(), "TEXT.PCX", 0, 0), imaging::kKitBadPicture);
  // A header that claims the largest picture over a few bytes of data.
  imaging::PcxHeader huge;
  huge.x_max = huge.y_max = 65534;
  huge.bytes_per_line = 8192;
  const auto head = imaging::EncodePcxHeader(huge);
  Put("HUGE.PCX", std::string(head.begin(), head.end()) + std::string(10, '\0'));
  EXPECT_EQ(imaging::DisplayPcx(ega(), "HUGE.PCX", 0, 0), imaging::kKitBadPicture);
  MakeDir("SUB");
  EXPECT_NE(imaging::DisplayPcx(ega(), "SUB", 0, 0), imaging::kKitOk);
}

TEST_F(PictureKitTest, AnAreaIsSavedWithTheAdaptersPaletteAndCutToTheScreen) {
  for (int x = 600; x < 640; ++x)
    for (int y = 300; y < 350; ++y) ega().SetPixelAt(0, x, y, (x ^ y) & 15);
  ega().SetPaletteEntry(1, 0x3F);
  ASSERT_EQ(imaging::SavePcxArea(ega(), "OUT.PCX", 600, 300, 700, 400), imaging::kKitOk);
  const auto saved = GetPicture("out.pcx");
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->width, 40);
  EXPECT_EQ(saved->height, 50);
  for (int x = 0; x < 40; ++x)
    for (int y = 0; y < 50; ++y) EXPECT_EQ(saved->At(x, y), ((600 + x) ^ (300 + y)) & 15);
  const std::string bytes = Get("out.pcx");
  const auto h = imaging::DecodePcxHeader(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
  EXPECT_EQ(h->PaletteRgb(1), 0xFFFFFFu);
  EXPECT_FALSE(Exists("out.$$$"));
  EXPECT_EQ(imaging::SavePcxArea(ega(), "OFF.PCX", 700, 0, 800, 10), imaging::kKitWriteError);
  EXPECT_FALSE(Exists("off.pcx") || Exists("off.$$$"));
}

// The new picture takes the old one's place only when whole: a target that
// cannot be replaced keeps what it was, and no temporary file stays.
TEST_F(PictureKitTest, ASaveThatCannotReplaceItsTargetLeavesItAndNoTemporary) {
  PutPicture("OLD.PCX", Pattern(8, 8), palette_);
  ASSERT_EQ(imaging::SavePcxArea(ega(), "OLD.PCX", 0, 0, 15, 15), imaging::kKitOk);
  EXPECT_EQ(GetPicture("old.pcx")->width, 16);  // replaced
  MakeDir("KEEP.PCX");
  EXPECT_EQ(imaging::SavePcxArea(ega(), "KEEP.PCX", 0, 0, 15, 15), imaging::kKitWriteError);
  EXPECT_TRUE(std::filesystem::is_directory(root_ / "KEEP.PCX"));
  EXPECT_FALSE(Exists("keep.$$$"));
}

}  // namespace
