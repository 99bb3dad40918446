/*
 * Checks how ViewerConfig creates, reads and changes the settings record taverlin.cfg on the test
 * drive. Each drive test first sets the starting state: no record, a full one, a short one or a
 * folder of that name. It then opens the record and compares words, or the bytes of the file, with
 * what is expected. Where the file itself is compared, the record is closed first.
 */
#include "viewer/viewer_config.h"

#include <gtest/gtest.h>

#include "tests/pc/drive_fixture.h"

namespace {

class ViewerConfigTest : public pc_test::DriveTest {};

TEST_F(ViewerConfigTest, AMissingRecordIsMadeAsTheBannerAndNineHundredZeros) {
  viewer::ViewerConfig config;
  ASSERT_EQ(config.Open("Banner"), pc::dos::kOk);
  config.Close();
  const std::string record = Get("taverlin.cfg");
  ASSERT_EQ(record.size(), 1000u);
  EXPECT_EQ(record.substr(0, 100), std::string("Banner") + std::string(94, '\0'));
  EXPECT_EQ(record.substr(100), std::string(900, '\0'));
  // Read back: every word of a fresh record is 0 (view mode 0 shows pictures as
  // mode 1).
  ASSERT_EQ(config.Open("Other"), pc::dos::kOk);
  for (const std::uint32_t word : {viewer::kViewModeWord, viewer::kPrinterWord, viewer::kBackgroundWord})
    EXPECT_EQ(config.ReadWord(word), 0) << word;
}

TEST_F(ViewerConfigTest, AnExistingRecordIsKeptAndItsWordsWrittenInPlace) {
  std::string record(1000, '\0');
  record.replace(0, 3, "Old");
  record[904] = 3;
  record[920] = static_cast<char>(0x3F);
  Put("taverlin.cfg", record);
  viewer::ViewerConfig config;
  ASSERT_EQ(config.Open("New banner"), pc::dos::kOk);
  EXPECT_EQ(config.ReadWord(viewer::kViewModeWord), 3);
  EXPECT_EQ(config.ReadWord(viewer::kBackgroundWord), 63);
  // As a 16-bit word -2 is 0xFFFE, stored low byte first: 0xFE at 920 and 0xFF at 921. All other
  // bytes, the old banner included, must stay as they were.
  EXPECT_TRUE(config.WriteWord(viewer::kBackgroundWord, -2));
  config.Close();
  record[920] = static_cast<char>(0xFE);
  record[921] = static_cast<char>(0xFF);
  EXPECT_EQ(Get("taverlin.cfg"), record);
}

TEST_F(ViewerConfigTest, ARecordThatCanBeNeitherOpenedNorMadeIsAnError) {
  MakeDir("taverlin.cfg");  // a folder in its place
  viewer::ViewerConfig config;
  EXPECT_NE(config.Open(), pc::dos::kOk);
  EXPECT_FALSE(config.is_open());
  EXPECT_EQ(config.ReadWord(viewer::kBackgroundWord), 0);
  EXPECT_FALSE(config.WriteWord(viewer::kBackgroundWord, 1));
}

TEST_F(ViewerConfigTest, AShortRecordReadsZeroPastItsEnd) {
  // 906 bytes end just behind the view mode word at 904 and 905, so that word is read whole, while
  // the background word at 920 lies past the end.
  Put("taverlin.cfg", std::string(906, '\x01'));
  viewer::ViewerConfig config;
  ASSERT_EQ(config.Open(), pc::dos::kOk);
  EXPECT_EQ(config.ReadWord(viewer::kViewModeWord), 0x0101);
  EXPECT_EQ(config.ReadWord(viewer::kBackgroundWord), 0);
}

TEST(ViewerBanner, TheBannerFieldIsCutToNinetyNineCharacters) {
  // The hundredth byte is kept for the closing zero, so 150 characters leave 99.
  EXPECT_EQ(viewer::BannerField(std::string(150, 'x')), std::string(99, 'x') + '\0');
  EXPECT_EQ(viewer::BannerField(viewer::kViewerBanner).size(), 100u);
}

}  // namespace
