// Typing text and stamps into the drawing area against a model of the cell.
#include "piceditor/typing.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "formats/stamp_set.h"
#include "pc/input/keyboard.h"
#include "pc/machine/machine.h"
#include "tests/piceditor/program_fixture.h"

namespace {


class Typing : public editor_test::ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    CopyInstalled({"pic_font.lib", "zelvora.err"});
    MakeDir("SIMPLERS");
    Fill(0, 15);
  }
  piceditor::EditorState& s() { return e_->state; }
  void Type(std::uint8_t character) {
    s().key_character = character;
    piceditor::TypeKey(*e_);
  }
  // The BIOS shift flags at 0040:0017 (Scroll Lock bit 4, Num Lock bit 5).
  static void SetShiftFlags(std::uint8_t flags) { pc::ThisMachine().block().bios_data[0x17] = flags; }
  // An 8 x 6 set whose stamp 'A' is an L: the left column and the bottom row.
  void PutLSet() {
    auto bytes = formats::NewStampSet("test", 8, 6);
    bytes.resize(100 + 256 * 6, 0);
    for (int r = 0; r < 6; ++r) bytes[100 + 'A' * 6 + r] = r == 5 ? 0xFF : 0x01;
    Put("SIMPLERS/l.fon", std::string(bytes.begin(), bytes.end()));
  }
  std::vector<int> CellPixels(int x, int y, int w, int h) const { return Area(0, x, y, w, h); }
};

TEST_F(Typing, TextGoesInEightPixelCellsAndBackspaceErasesTheLast) {
  s().edit_mode = piceditor::kModeTyping;
  s().cell = {8, 8};
  s().colour = 4;
  s().second_colour = 15;
  s().cursor = {100, 100};
  Type('H');
  EXPECT_EQ(s().cursor.x, 108);
  // The library's 8 x 8 glyph of 'H' in colour 4.
  for (int r = 0; r < 8; ++r)
    for (int c = 0; c < 8; ++c)
      ASSERT_EQ(Pixel(100 + c, 100 + r), (pc::graph::kFont8x8['H' * 8 + r] >> (7 - c) & 1) ? 4 : 15) << c << "," << r;
  Type(8);
  EXPECT_EQ(s().cursor.x, 100);
  EXPECT_EQ(CellPixels(100, 100, 8, 8), std::vector<int>(64, 15));
  // No character, or a cell past the area's edge, types nothing.
  Type(0);
  s().cursor = {525, 100};
  Type('H');
  EXPECT_EQ(s().cursor.x, 525);
  EXPECT_EQ(CellPixels(525, 100, 5, 8), std::vector<int>(40, 15));
}

TEST_F(Typing, AChosenSetTypesItsStampsTurnedOrFlippedByTheLocks) {
  PutLSet();
  piceditor::StartStampTyping(*e_, "l.fon");
  ASSERT_EQ(s().edit_mode, piceditor::kModeStampTyping);
  EXPECT_EQ(s().stamp_set_chosen, piceditor::YES_CODE);
  EXPECT_EQ(s().cell.width, 8);
  EXPECT_EQ(s().cell.height, 6);
  s().colour = 1;
  // The L as drawn: the left column and the bottom row of the 8 x 6 cell.
  std::vector<int> plain(48, 15);
  for (int r = 0; r < 6; ++r)
    for (int c = 0; c < 8; ++c)
      if (c == 0 || r == 5) plain[static_cast<std::size_t>(r * 8 + c)] = 1;
  // Then rebuilt within the cell less one pixel each way (7 x 5): Scroll
  // Lock turns it, pixel (a, b) to (7 - a, 5 - b); Num Lock flips it, to
  // (a, 5 - b). What the rebuilt pixels do not cover stays as drawn.
  auto rebuilt = [&plain](bool turn) {
    std::vector<int> out = plain;
    for (int a = 0; a < 7; ++a)
      for (int b = 0; b < 5; ++b)
        out[static_cast<std::size_t>((5 - b) * 8 + (turn ? 7 - a : a))] = plain[static_cast<std::size_t>(b * 8 + a)];
    return out;
  };
  struct Case { std::uint8_t flags; std::vector<int> want; };
  const std::vector<Case> cases{{0x00, plain}, {0x10, rebuilt(true)}, {0x20, rebuilt(false)}, {0x30, rebuilt(true)}};
  for (const Case& c : cases) {
    Fill(0, 15);
    SetShiftFlags(c.flags);
    s().cursor = {200, 100};
    Type('A');
    EXPECT_EQ(s().cursor.x, 208);
    EXPECT_EQ(CellPixels(200, 100, 8, 6), c.want) << int(c.flags);
  }
  SetShiftFlags(0);
}

TEST_F(Typing, ASetThatIsNoStampSetIsRefused) {
  Put("SIMPLERS/x.fon", "not a stamp set at all");
  piceditor::StartStampTyping(*e_, "x.fon");
  EXPECT_EQ(s().edit_mode, piceditor::kModeNone);
  EXPECT_NE(s().stamp_set_chosen, piceditor::YES_CODE);
  ASSERT_EQ(windows_.size(), 1u);
  EXPECT_EQ(windows_[0].number, 32);
}

}  // namespace
