// Loading and saving pictures, frame capture and text import on the
// editor's screen and drive.
#include "piceditor/picture_commands.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "formats/stamp_set.h"
#include "imaging/pcx.h"
#include "pc/input/key_table.h"
#include "piceditor/picture_editor.h"
#include "piceditor/typing.h"
#include "tests/piceditor/program_fixture.h"

namespace {

namespace fs = std::filesystem;
namespace keys = pc::keys;
using piceditor::KeyOf;

class PictureCommands : public editor_test::ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    CopyInstalled({"pic_font.lib", "zelvora.err"});
    MakeDir("PCX");
    MakeDir("SIMPLERS");
    Fill(0, 15);
    Fill(1, 15);
    ASSERT_TRUE(e_->config.WriteWord(piceditor::kWindowWidth, 100));
    ASSERT_TRUE(e_->config.WriteWord(piceditor::kWindowHeight, 50));
  }
  piceditor::EditorState& s() { return e_->state; }
  // A pattern of every colour over (x, y), w x h of page 0.
  static void Paint(int x, int y, int w, int h) {
    for (int r = 0; r < h; ++r)
      for (int c = 0; c < w; ++c) pc::ThisEga().SetPixelAt(0, x + c, y + r, (c * 3 + r * 5 + c * r) % 16);
  }
  // The name typed for a save, ended with Enter.
  void TypeName(const std::string& name) {
    Keys({});
    for (char ch : name) script_.push_back(KeyOf(0x10, static_cast<std::uint8_t>(ch)));
    script_.push_back(KeyOf(keys::kScanEnter, 13));
  }
  std::vector<std::uint8_t> Bytes(const std::string& name) {
    const std::string b = Get(name);
    return {b.begin(), b.end()};
  }
};

// Saved as the window of the settings and loaded back, the picture
// follows the cursor as a block of its size and drops pixel for pixel.
TEST_F(PictureCommands, APcxSavedAndLoadedBackIsPixelIdentical) {
  Paint(32, 31, 101, 51);
  const auto saved = Area(0, 32, 31, 101, 51);
  TypeName("pic");
  answer_ = 1;  // PCX, and the window of the settings
  piceditor::SavePicture(*e_);
  ASSERT_TRUE(Exists("PCX/pic.pcc"));
  EXPECT_EQ(e_->work_name, "C:\\PCX\\pic.pcc");
  const auto file = imaging::DecodePcx(Bytes("PCX/pic.pcc"));
  ASSERT_TRUE(file);
  EXPECT_EQ(file->width, 101);
  EXPECT_EQ(file->height, 51);

  Fill(0, 15);
  const auto hidden = Area(1, 0, 0, 640, 350);
  piceditor::LoadPicture(*e_, piceditor::kCodePcx, "pic.pcc");
  EXPECT_EQ(s().place_mode, piceditor::kPlaceBlock);
  EXPECT_EQ(s().block.width, 100);
  EXPECT_EQ(s().block.height, 50);
  EXPECT_EQ(s().cursor.x, 31);
  EXPECT_EQ(Area(1, 0, 0, 640, 350), hidden) << "the hidden page keeps its content";
  ASSERT_TRUE(imaging::PutBuffer(e_->ega, e_->block_buffer, 0, 200, 100, imaging::kPutCopy) == imaging::kKitOk);
  EXPECT_EQ(Area(0, 200, 100, 101, 51), saved);
  EXPECT_TRUE(errors_.empty());
}

// A copied block saved as a banded picture goes through the hidden page's
// corner, which is given back; loaded, the picture follows the cursor.
TEST_F(PictureCommands, ACopiedBlockSavedBandedComesBackWholeAndTheHiddenPageIsKept) {
  Paint(60, 70, 41, 21);
  for (int x = 0; x < 640; ++x) pc::ThisEga().SetPixelAt(1, x, 5, 6);
  const auto hidden = Area(1, 0, 0, 640, 350);
  const auto block = Area(0, 60, 70, 41, 21);
  ASSERT_EQ(imaging::FillBuffer(e_->ega, e_->block_buffer, 0, 60, 70, 100, 90), imaging::kKitOk);
  s().block_copied = 1;
  s().block = {40, 20};
  TypeName("blk");
  answer_ = 2;  // banded
  piceditor::SavePicture(*e_);
  ASSERT_TRUE(Exists("PCX/blk.ima"));
  EXPECT_EQ(Area(1, 0, 0, 640, 350), hidden);

  Fill(0, 15);
  piceditor::LoadPicture(*e_, piceditor::kCodeIma, "blk.ima");
  EXPECT_EQ(s().place_mode, piceditor::kPlaceBlock);
  EXPECT_EQ(s().block.width, 40);
  EXPECT_EQ(s().block.height, 20);
  EXPECT_EQ(Area(1, 0, 0, 640, 350), hidden);
  ASSERT_EQ(imaging::PutBuffer(e_->ega, e_->block_buffer, 0, 300, 200, imaging::kPutCopy), imaging::kKitOk);
  EXPECT_EQ(Area(0, 300, 200, 41, 21), block);
}

TEST_F(PictureCommands, AFailedSaveLeavesTheOldFileAndTheScreenAndSaysWhy) {
  MakeDir("PCX/pic.pcc");  // what stands there cannot be replaced
  Paint(32, 31, 101, 51);
  const auto area = Area(0, 31, 31, 499, 239);
  TypeName("pic");
  answer_ = 1;
  piceditor::SavePicture(*e_);
  EXPECT_TRUE(fs::is_directory(root_ / "PCX" / "pic.pcc"));
  // The kit's error is shown (its code names the message), the drawing stays.
  ASSERT_FALSE(windows_.empty());
  EXPECT_EQ(windows_.back().kind, 2);
  EXPECT_EQ(windows_.back().number, imaging::kKitWriteError);
  EXPECT_EQ(Area(0, 31, 31, 499, 239), area);
  EXPECT_TRUE(e_->work_name.empty());
  for (const auto& entry : fs::directory_iterator(root_ / "PCX"))
    EXPECT_EQ(entry.path().filename(), "pic.pcc") << "no temporary is left";
}

TEST_F(PictureCommands, AFileThatIsNoPictureIsRefusedAndTheHiddenPageKept) {
  for (int x = 0; x < 640; ++x) pc::ThisEga().SetPixelAt(1, x, 10, 3);
  const auto hidden = Area(1, 0, 0, 640, 350);
  Put("PCX/text.pcc", "just some text");
  piceditor::LoadPicture(*e_, piceditor::kCodePcx, "text.pcc");
  ASSERT_EQ(windows_.size(), 1u);
  EXPECT_EQ(windows_[0].number, 43);
  EXPECT_EQ(s().place_mode, piceditor::kPlaceNothing);
  EXPECT_EQ(Area(1, 0, 0, 640, 350), hidden);
  // A missing file only beeps.
  piceditor::LoadPicture(*e_, piceditor::kCodePcx, "none.pcc");
  EXPECT_EQ(windows_.size(), 1u);
  EXPECT_EQ(s().start_mode, 0);
}

// Frames go on from the highest number in the folder, so a gap left by a
// deleted frame never makes a capture overwrite one.
TEST_F(PictureCommands, FramesAreNumberedAboveTheHighestAndTakeTheWindow) {
  Put("PCX/flic_0.pcc", "old 0");
  Put("PCX/flic_2.pcc", "old 2");
  Paint(32, 31, 101, 51);
  piceditor::CaptureFrame(*e_);
  EXPECT_EQ(Get("PCX/flic_0.pcc"), "old 0");
  EXPECT_EQ(Get("PCX/flic_2.pcc"), "old 2");
  const auto frame = imaging::DecodePcx(Bytes("PCX/flic_3.pcc"));
  ASSERT_TRUE(frame);
  EXPECT_EQ(frame->width, 101);
  EXPECT_EQ(frame->height, 51);
  EXPECT_EQ(frame->At(7, 9), Pixel(39, 40));
  piceditor::CaptureFrame(*e_);
  EXPECT_TRUE(Exists("PCX/flic_4.pcc"));
}

TEST_F(PictureCommands, ATextIsSetInTheChosenStampsOnTheHiddenPage) {
  Put("PCX/note.txt", "\tA\r\nB\r\n");
  piceditor::LoadPicture(*e_, piceditor::kCodeText, "note.txt");
  ASSERT_EQ(windows_.size(), 1u);
  EXPECT_EQ(windows_[0].number, 46) << "no stamp set chosen yet";

  // Stamps of 8 x 6, each a full block.
  auto set = formats::NewStampSet("test", 8, 6);
  set.resize(100 + 256 * 6, 0xFF);
  Put("SIMPLERS/full.fon", std::string(set.begin(), set.end()));
  piceditor::StartStampTyping(*e_, "full.fon");
  ASSERT_EQ(s().stamp_set_chosen, piceditor::YES_CODE);
  s().colour = 4;
  s().second_colour = 1;
  piceditor::LoadPicture(*e_, piceditor::kCodeText, "note.txt");
  // "A" five cells from the margin, in the second colour with the drawing
  // colour one pixel up and left; "B" on the next line.
  EXPECT_EQ(Pixel(5 * 8 + 1 + 7, 1 + 5, 1), 1);
  EXPECT_EQ(Pixel(5 * 8, 0, 1), 4);
  EXPECT_EQ(Pixel(5 * 8 - 1, 3, 1), 15);
  EXPECT_EQ(Pixel(7, 6, 1), 4);
  EXPECT_EQ(Pixel(8, 12, 1), 1);
  EXPECT_EQ(Pixel(0, 3, 1), 15) << "the tab leaves its cells empty";
  // The view shows it.
  EXPECT_EQ(Pixel(31 + 5 * 8, 31, 0), 4);
}

}  // namespace
