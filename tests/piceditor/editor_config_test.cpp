/*
 * Checks the editor's settings record through the file it leaves on the test drive. The record is
 * 1000 bytes: a banner padded to 100, then text and word fields at fixed offsets. The tests write
 * through the config and read raw bytes, or put raw bytes and read through the config.
 */
#include "piceditor/editor_config.h"

#include <gtest/gtest.h>

#include "tests/pc/drive_fixture.h"

namespace {

class EditorConfigTest : public pc_test::DriveTest {};

TEST_F(EditorConfigTest, AMissingRecordIsMadeAsTheBannerAndNineHundredZerosAndKeptOnTheNextStart) {
  {
    // The inner scope ends this config's life before the file is read back.
    piceditor::EditorConfig config;
    ASSERT_EQ(config.Open(), pc::dos::kOk);
    EXPECT_TRUE(config.WriteWord(piceditor::kLastCategory, 4));
  }
  const std::string record = Get("zelvora.cfg");
  ASSERT_EQ(record.size(), 1000u);
  std::string banner(piceditor::kEditorBanner);
  banner.resize(100, '\0');
  EXPECT_EQ(record.substr(0, 100), banner);
  std::string rest(900, '\0');
  // The word lies at byte 896 of the record, low byte first, and rest begins at byte 100, hence
  // index 796.
  rest[896 - 100] = 4;
  EXPECT_EQ(record.substr(100), rest);

  piceditor::EditorConfig again;
  ASSERT_EQ(again.Open("Another banner"), pc::dos::kOk);
  again.Close();
  EXPECT_EQ(Get("zelvora.cfg"), record);
}

TEST_F(EditorConfigTest, TextFieldsEndAtTheirZeroOrAreCutAtTheirSize) {
  std::string record(1000, '\0');
  record.replace(100, 6, "C:\\PIC");
  // The next field starts right behind it, so a read without a limit would run on into SETXY.
  record.replace(200, 100, std::string(100, 'S'));  // no zero within the field
  record.replace(300, 5, "SETXY");
  Put("zelvora.cfg", record);
  piceditor::EditorConfig config;
  ASSERT_EQ(config.Open(), pc::dos::kOk);
  EXPECT_EQ(config.ReadText(piceditor::kPictureDirectory), "C:\\PIC");
  EXPECT_EQ(config.ReadText(piceditor::kStampDirectory), std::string(100, 'S'));
  EXPECT_EQ(config.ReadText(piceditor::kStampSetName, 14), "SETXY");
  EXPECT_EQ(config.ReadText(piceditor::kCaptureMask), "");

  // Of 120 characters 99 are kept, leaving the hundredth byte for the closing zero.
  ASSERT_TRUE(config.WriteText(piceditor::kStampSetName, std::string(120, 'n')));
  EXPECT_EQ(config.ReadText(piceditor::kStampSetName), std::string(99, 'n'));
  EXPECT_EQ(config.ReadText(piceditor::kWindowWidth), "") << "the field after it is untouched";
}

TEST_F(EditorConfigTest, ARecordThatCanBeNeitherOpenedNorMadeIsAnError) {
  MakeDir("zelvora.cfg");
  piceditor::EditorConfig config;
  EXPECT_NE(config.Open(), pc::dos::kOk);
  EXPECT_EQ(config.ReadText(piceditor::kPictureDirectory), "");
  EXPECT_FALSE(config.WriteText(piceditor::kPictureDirectory, "x"));
}

}  // namespace
