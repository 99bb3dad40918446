#include "imaging/picture_kit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "imaging/page_pixels.h"
#include "pc/video/program_screen.h"
#include "tests/imaging/kit_fixture.h"

namespace {

class PictureKitTest : public kit_test::KitTest {};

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

namespace {

class KitPagesTest : public kit_test::KitTest {};

// Page 1 keeps its whole 32 KiB: a picture shown at row 300 of it has its
// rows 350..408 too, and nothing goes past the plane's end.
TEST_F(KitPagesTest, PageOneHoldsRowsBelowTheScreen) {
  const imaging::PcxPixels p = Pattern(24, 120);
  PutPicture("TALL.PCX", p, palette_);
  ASSERT_EQ(imaging::DisplayPcx(ega(), "TALL.PCX", 620, 300, 1), imaging::kKitOk);
  for (int y = 0; y < 109; ++y)
    for (int x = 0; x < 20; ++x) ASSERT_EQ(ega().PixelAt(1, 620 + x, 300 + y), p.At(x, y)) << x << "," << y;
  EXPECT_EQ(imaging::PageRows(1), 409);
  for (int x = 0; x < 640; ++x) EXPECT_EQ(ega().PixelAt(0, x, 300), 0);  // page 0 untouched
  // Saved back from page 1 across row 349, the area is the picture's.
  ASSERT_EQ(imaging::SavePcxArea(ega(), "BACK.PCX", 620, 340, 639, 420, 1), imaging::kKitOk);
  const auto back = GetPicture("back.pcx");
  ASSERT_TRUE(back);
  EXPECT_EQ(back->width, 20);
  EXPECT_EQ(back->height, 69);  // rows 340..408
  for (int y = 0; y < back->height; ++y)
    for (int x = 0; x < 20; ++x) ASSERT_EQ(back->At(x, y), p.At(x, 40 + y)) << x << "," << y;
}

TEST_F(KitPagesTest, PageZeroEndsAtTheScreenAndOtherPagesAreRefused) {
  PutPicture("TALL.PCX", Pattern(8, 100), palette_);
  ASSERT_EQ(imaging::DisplayPcx(ega(), "TALL.PCX", 0, 300, 0), imaging::kKitOk);
  EXPECT_EQ(ega().PixelAt(0, 1, 349), Pattern(8, 100).At(1, 49));
  EXPECT_EQ(ega().PixelAt(0, 1, 350), 0);  // the memory below the screen stays as it was
  EXPECT_EQ(imaging::DisplayPcx(ega(), "TALL.PCX", 0, 0, 2), imaging::kKitOffPage);
  EXPECT_EQ(imaging::SavePcxArea(ega(), "X.PCX", 0, 0, 10, 10, 2), imaging::kKitWriteError);
}

TEST_F(KitPagesTest, DisplayTypesOfTheMachine) {
  EXPECT_EQ(imaging::SelectDisplay(ega(), imaging::kDisplayVgaEga), imaging::kKitOk);
  EXPECT_EQ(imaging::CurrentDisplay(), imaging::kDisplayVgaEga);
  EXPECT_EQ(imaging::SelectDisplay(ega(), 9), imaging::kKitNoDisplay);
  EXPECT_EQ(imaging::CurrentDisplay(), 0);
}

}  // namespace
