// The area-bits tool and the stamp editor: grids opened over the drawing,
// painted, shifted and applied, against what the screen and the stamp set
// must then hold.
#include "piceditor/fat_bits.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "formats/stamp_set.h"
#include "pc/input/key_table.h"
#include "piceditor/drawing_area.h"
#include "piceditor/picture_editor.h"
#include "tests/piceditor/program_fixture.h"

namespace {

namespace keys = pc::keys;
using piceditor::KeyOf;

constexpr int kGridLeft2 = 136;  // cell (0, 0) of the stamp editor's grid

class FatBits : public editor_test::ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    CopyInstalled({"pic_font.lib", "taverli.lib", "zelvora.err"});
    MakeDir("SIMPLERS");
    Fill(0, 15);
  }
  piceditor::EditorState& s() { return e_->state; }
  // A left click at (x, y) as the tools see it.
  void Click(int x, int y) {
    s().cursor = {static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)};
    e_->loop.buttons = 1;
    piceditor::FatBitsClick(*e_);
    e_->loop.buttons = 0;
  }
  // A 10 x 6 set named in the settings whose stamp n has row r = bit (n + r) % 10.
  void PutSet(int last_stamp) {
    auto bytes = formats::NewStampSet("test", 10, 6);
    bytes.resize(100);
    bytes[92] = static_cast<std::uint8_t>(last_stamp);
    for (int n = 0; n < 256; ++n)
      for (int r = 0; r < 6; ++r) {
        const int bit = (n + r) % 10;
        bytes.push_back(static_cast<std::uint8_t>(bit < 8 ? 1 << bit : 0));
        bytes.push_back(static_cast<std::uint8_t>(bit >= 8 ? 1 << (bit - 8) : 0));
      }
    Put("SIMPLERS/set.fon", std::string(bytes.begin(), bytes.end()));
    ASSERT_TRUE(e_->config.WriteText(piceditor::kStampSetName, "set"));
  }
  // Stamp n's row r as the file holds it: the column of its set bit, or -1.
  int StoredColumn(int n, int r) {
    const std::string bytes = Get("SIMPLERS/set.fon");
    const std::size_t at = 100 + static_cast<std::size_t>(n) * 12 + static_cast<std::size_t>(r) * 2;
    const int word = static_cast<unsigned char>(bytes[at]) | static_cast<unsigned char>(bytes[at + 1]) << 8;
    for (int c = 0; c < 10; ++c)
      if (word == 1 << c) return c;
    return word == 0 ? -1 : -2;
  }
  int Cell(int k, int i, int j) const { return Pixel(piceditor::CellLeft(k, i) + 3, piceditor::CellTop(j) + 3); }
  void OpenStampGrid() {
    s().tool = piceditor::TOOL_PEN;
    piceditor::ChooseStampEditor(*e_);
    ASSERT_EQ(s().tool, piceditor::TOOL_STAMP_EDIT);
    Click(100, 100);
    ASSERT_EQ(s().edit_mode, piceditor::kModeGridOpen);
  }
};

TEST_F(FatBits, ANewSetIsMadeOfTheSizeAskedAndItsLengthFollowsFromIt) {
  ASSERT_TRUE(e_->config.WriteText(piceditor::kStampSetName, "mine"));
  answer_ = piceditor::YES_CODE;
  // The width 3 is asked again; then 10 and 9.
  Keys({KeyOf(0x0E, 8), KeyOf(0x04, '3'), KeyOf(keys::kScanEnter, 13), KeyOf(0x0E, 8), KeyOf(0x02, '1'),
        KeyOf(0x0B, '0'), KeyOf(keys::kScanEnter, 13), KeyOf(0x0E, 8), KeyOf(0x0A, '9'),
        KeyOf(keys::kScanEnter, 13)});
  piceditor::ChooseStampEditor(*e_);
  ASSERT_EQ(windows_.size(), 1u);
  EXPECT_EQ(windows_[0].number, 31);
  // 100 header bytes and (10 / 8 + 1) * 9 zero bytes for stamp 0.
  const std::string bytes = Get("SIMPLERS/mine.fon");
  ASSERT_EQ(bytes.size(), 100u + 2 * 9);
  EXPECT_EQ(bytes[96], 10);
  EXPECT_EQ(bytes[98], 9);
  EXPECT_EQ(static_cast<unsigned char>(bytes[94]) | static_cast<unsigned char>(bytes[95]) << 8, 3706);
  EXPECT_EQ(s().tool, piceditor::TOOL_STAMP_EDIT);
}

TEST_F(FatBits, NoToANewSetGoesBackToThePen) {
  ASSERT_TRUE(e_->config.WriteText(piceditor::kStampSetName, "none"));
  answer_ = 0;
  piceditor::ChooseStampEditor(*e_);
  EXPECT_EQ(s().tool, piceditor::TOOL_PEN);
  EXPECT_EQ(s().help_topic, 11);
  EXPECT_FALSE(Exists("SIMPLERS/none.fon"));
}

TEST_F(FatBits, ADamagedSetIsRefusedWithItsMessage) {
  Put("SIMPLERS/bad.fon", std::string(100, '\0'));
  ASSERT_TRUE(e_->config.WriteText(piceditor::kStampSetName, "bad"));
  piceditor::ChooseStampEditor(*e_);
  ASSERT_EQ(windows_.size(), 1u);
  EXPECT_EQ(windows_[0].number, 32);
  EXPECT_FALSE(e_->tools.edited_set.is_open());
  EXPECT_EQ(Get("SIMPLERS/bad.fon"), std::string(100, '\0'));
}

// The grid takes the drawing 12 pixels right of the click, shows the
// stored stamp beside it, and apply writes what was painted as the stamp.
TEST_F(FatBits, TheStampGridStartsFromTheDrawingAndApplyWritesTheStamp) {
  PutSet(3);
  pc::Graph& g = pc::ThisGraph();
  g.PutPixel(112 + 4, 100 + 2, 1);  // under cell (4, 2)
  OpenStampGrid();
  EXPECT_EQ(s().current_stamp, 3);
  EXPECT_EQ(s().cell.width, 10);
  EXPECT_EQ(Cell(2, 4, 2), 1);
  EXPECT_EQ(Cell(2, 0, 0), 15);
  // The stored stamp 3 below: row r has its bit at column (3 + r) % 10.
  for (int r = 0; r < 6; ++r) EXPECT_EQ(Pixel(542 + (3 + r) % 10, 110 + r), s().colour) << r;

  // Painting cell (7, 5) in the current colour 11.
  Click(kGridLeft2 + 8 * 7 + 3, 40 + 8 * 5 + 3);
  EXPECT_EQ(Cell(2, 7, 5), 11);
  EXPECT_EQ(Pixel(542 + 7, 70 + 5), 11);
  EXPECT_EQ(s().stamp_modified, 1);
  Click(560, 80);  // apply
  EXPECT_EQ(s().edit_mode, piceditor::kModeNone);
  EXPECT_FALSE(e_->tools.edited_set.is_open());
  // Only the pixel of the current colour is a set bit.
  for (int r = 0; r < 6; ++r) EXPECT_EQ(StoredColumn(3, r), r == 5 ? 7 : -1) << r;
  EXPECT_EQ(Get("SIMPLERS/set.fon")[92], 3);
  EXPECT_EQ(StoredColumn(4, 0), 4) << "the other stamps stay";
}

// The right button paints in the second colour; without it nothing changes.
TEST_F(FatBits, TheRightButtonPaintsInTheSecondColour) {
  PutSet(0);
  OpenStampGrid();
  s().second_colour = 5;
  s().cursor = {kGridLeft2 + 8 * 2 + 3, 40 + 3};
  piceditor::FatBitsRightPaint(*e_);
  EXPECT_EQ(Cell(2, 2, 0), 15) << "no button";
  e_->loop.buttons = 2;
  piceditor::FatBitsRightPaint(*e_);
  e_->loop.buttons = 0;
  EXPECT_EQ(Cell(2, 2, 0), 5);
  EXPECT_EQ(Pixel(542 + 2, 70), 5);
}

TEST_F(FatBits, ShiftingMovesThePatternAndKeepsTheRowItLeaves) {
  PutSet(0);
  pc::Graph& g = pc::ThisGraph();
  s().colour = 4;
  for (int c = 0; c < 10; c += 2) g.PutPixel(112 + c, 100, 4);  // row 0: every other cell
  OpenStampGrid();
  piceditor::ShiftStampPattern(*e_, 0, 1);
  for (int i = 0; i < 10; ++i) {
    EXPECT_EQ(Cell(2, i, 1), i % 2 == 0 ? 4 : 15) << i;
    EXPECT_EQ(Cell(2, i, 0), i % 2 == 0 ? 4 : 15) << "row 0 as it was " << i;
    EXPECT_EQ(Cell(2, i, 2), 15) << i;
    EXPECT_EQ(Pixel(542 + i, 71), i % 2 == 0 ? 4 : 15) << "the preview follows " << i;
  }
  piceditor::ShiftStampPattern(*e_, 1, 0);  // right: column 0 keeps its cells
  EXPECT_EQ(Cell(2, 1, 1), 4);
  EXPECT_EQ(Cell(2, 0, 1), 4);
  EXPECT_EQ(Cell(2, 2, 1), 15);
}

TEST_F(FatBits, SteppingWrapsAroundAndOffersToKeepAChangedStamp) {
  PutSet(0);
  OpenStampGrid();
  s().stamp_modified = 0;
  piceditor::StepStamp(*e_, -1);
  EXPECT_EQ(s().current_stamp, 255);
  EXPECT_TRUE(windows_.empty());
  // The grid shows stamp 255: row r at column (255 + r) % 10.
  for (int r = 0; r < 6; ++r) EXPECT_EQ(Cell(2, (255 + r) % 10, r), s().colour) << r;
  piceditor::StepStamp(*e_, 1);
  EXPECT_EQ(s().current_stamp, 0);

  // A change is kept when the answer is yes: the preview becomes stamp 0.
  Click(kGridLeft2 + 8 * 5 + 3, 40 + 3);
  answer_ = piceditor::YES_CODE;
  piceditor::StepStamp(*e_, 1);
  ASSERT_EQ(windows_.size(), 1u);
  EXPECT_EQ(windows_[0].kind, 3);
  EXPECT_EQ(s().current_stamp, 1);
  EXPECT_EQ(StoredColumn(0, 0), -2) << "stamp 0 now has two bits in row 0";
}

// F5 with 7 while stamp 3 is edited takes stamp 7's pattern; stamp 3 stays
// the current one, so apply writes it as stamp 3.
TEST_F(FatBits, F5CopiesAnotherStampsPatternIntoTheEditedOne) {
  PutSet(3);
  OpenStampGrid();
  s().stamp_modified = 0;
  Keys({KeyOf(0x0E, 8), KeyOf(0x08, '7'), KeyOf(keys::kScanEnter, 13)});
  piceditor::StampNumberEntry(*e_, true);
  EXPECT_EQ(s().current_stamp, 3);
  EXPECT_EQ(s().stamp_modified, 1);
  for (int r = 0; r < 6; ++r) EXPECT_EQ(Cell(2, (7 + r) % 10, r), s().colour) << r;
  Click(560, 80);
  for (int r = 0; r < 6; ++r) EXPECT_EQ(StoredColumn(3, r), (7 + r) % 10) << r;
}

TEST_F(FatBits, TheAreaBitsApplyPutsThePaintedPieceBack) {
  s().tool = piceditor::TOOL_AREA_BITS;
  piceditor::ChooseAreaBits(*e_);
  pc::Graph& g = pc::ThisGraph();
  g.PutPixel(100 + 59, 100 + 26, 2);  // the piece's last pixel
  piceditor::SnapshotDrawingArea(*e_);
  Click(100, 100);
  ASSERT_EQ(s().edit_mode, piceditor::kModeGridOpen);
  EXPECT_EQ(Cell(1, 59, 26), 2);
  s().colour = 0;  // painted black: shown as 8, kept as 0
  Click(piceditor::CellLeft(1, 3) + 3, piceditor::CellTop(4) + 3);
  EXPECT_EQ(s().colour, 8);
  EXPECT_EQ(Cell(1, 3, 4), 8);
  Click(560, 80);
  EXPECT_EQ(Pixel(103, 104), 0);
  EXPECT_EQ(Pixel(159, 126), 2);
  EXPECT_EQ(Pixel(104, 104), 15);
  EXPECT_EQ(s().edit_mode, piceditor::kModeNone);
}

}  // namespace
