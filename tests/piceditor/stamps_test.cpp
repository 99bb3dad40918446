#include "piceditor/stamps.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "formats/stamp_set.h"
#include "pictoolkit/fonts.h"
#include "tests/pictoolkit/toolkit_fixture.h"

namespace {

using pictoolkit_test::ToolkitTest;

class Stamps : public ToolkitTest {
 protected:
  // A 10 x 6 set (two bytes a row) whose stamp n has row r = n + r as its
  // first byte and r as its second: the bytes say which pixels are set.
  static std::string TenBySix(int stamps) {
    auto bytes = formats::NewStampSet("test set", 10, 6);
    bytes.resize(100);
    for (int n = 0; n < stamps; ++n)
      for (int r = 0; r < 6; ++r) {
        bytes.push_back(static_cast<std::uint8_t>(n + r));
        bytes.push_back(static_cast<std::uint8_t>(r & 3));
      }
    return std::string(bytes.begin(), bytes.end());
  }
  // What stamp n of TenBySix draws at (x, y) in the colour over `page`.
  static void Model(std::vector<std::uint8_t>& page, int x, int y, int n, int colour) {
    for (int r = 0; r < 6; ++r)
      for (int c = 0; c < 10; ++c) {
        const int byte = c < 8 ? (n + r) & 0xFF : r & 3;
        if (byte >> (c % 8) & 1) page[static_cast<std::size_t>((y + r) * 640 + x + c)] = static_cast<std::uint8_t>(colour);
      }
  }
  void SetUp() override {
    ToolkitTest::SetUp();
    stamps_ = std::make_unique<piceditor::StampSet>(pc::ThisGraph());
  }
  void TearDown() override {
    kit().stamps = nullptr;
    stamps_.reset();
    ToolkitTest::TearDown();
  }
  std::unique_ptr<piceditor::StampSet> stamps_;
  piceditor::StampSet& set() { return *stamps_; }
};

TEST_F(Stamps, AStampDrawsItsSetBitsAndLeavesTheRestAlone) {
  Put("set().fon", TenBySix(5));
  ASSERT_EQ(set().Open("set().fon"), piceditor::StampSetOpen::kOpened);
  EXPECT_EQ(set().width(), 10);
  EXPECT_EQ(set().height(), 6);
  PaintPattern();
  auto model = Screen();
  set().DrawStamp(100, 50, 1, 1, 12, 3);
  Model(model, 100, 50, 3, 12);
  set().DrawStamp(200, 60, 1, 1, 5, 256 + 4);  // the low byte: stamp 4
  Model(model, 200, 60, 4, 5);
  // A stamp the file does not hold draws nothing.
  set().DrawStamp(300, 60, 1, 1, 5, 7);
  EXPECT_EQ(Screen(), model);
}

TEST_F(Stamps, WrittenFromTheScreenAStampDrawsBackTheSamePixels) {
  Put("set().fon", TenBySix(1));
  ASSERT_EQ(set().Open("set().fon"), piceditor::StampSetOpen::kOpened);
  pc::Graph& g = pc::ThisGraph();
  PaintPattern();
  // Colour 8 given means colour 0: the black pixels of the area.
  for (const int colour : {3, 8}) {
    ASSERT_TRUE(set().WriteStamp(40, 40, colour, 2));
    g.SetFillStyle(pc::graph::kSolidFill, 15);
    g.Bar(300, 100, 320, 120);
    set().DrawStamp(300, 100, 1, 1, 9, 2);
    const int wanted = colour == 8 ? 0 : colour;
    for (int r = 0; r < 6; ++r)
      for (int c = 0; c < 10; ++c)
        ASSERT_EQ(Pixel(300 + c, 100 + r), Pixel(40 + c, 40 + r) == wanted ? 9 : 15) << colour << " " << c << "," << r;
  }
  set().Close();
  // Stamp 2 lies at 100 + 2 * 2 * 6; stamp 1, never written, is zeros.
  const std::string bytes = Get("set().fon");
  ASSERT_EQ(bytes.size(), 100u + 3 * 12);
  for (int i = 112; i < 124; ++i) EXPECT_EQ(bytes[static_cast<std::size_t>(i)], 0) << i;
  for (int r = 0; r < 6; ++r) {
    EXPECT_EQ(static_cast<std::uint8_t>(bytes[static_cast<std::size_t>(124 + 2 * r + 1)]) & 0xFC, 0)
        << "bits past the width stay clear";
  }
}

TEST_F(Stamps, ANewSetIsCreatedWholeAndItsLastStampKept) {
  const std::string banner = std::string(85, 'z') + "ninety and more";
  ASSERT_TRUE(piceditor::CreateStampSet("new.fon", banner, 8, 5));
  EXPECT_FALSE(piceditor::CreateStampSet("bad.fon", banner, 3, 5));
  EXPECT_FALSE(Exists("bad.fon"));
  // 100 header bytes and (8 / 8 + 1) * 5 zero bytes.
  std::string want = banner.substr(0, 90) + std::string(4, '\0') + std::string("\x7a\x0e\x08\x00\x05\x00", 6) +
                     std::string(10, '\0');
  ASSERT_EQ(Get("new.fon"), want);
  ASSERT_EQ(set().Open("new.fon"), piceditor::StampSetOpen::kOpened);
  ASSERT_TRUE(set().WriteLastStamp(300));  // kept as its low byte
  set().Close();
  ASSERT_EQ(set().Open("new.fon"), piceditor::StampSetOpen::kOpened);
  EXPECT_EQ(set().LastStamp(), 44);
  want[92] = 44;
  set().Close();
  EXPECT_EQ(Get("new.fon"), want);
}

TEST_F(Stamps, ABadSetIsRefusedAndClosed) {
  struct Case { std::string bytes; piceditor::StampSetOpen want; formats::StampSetProblem problem; };
  std::string wrong_magic = TenBySix(1);
  wrong_magic[94] = 0;
  std::string too_wide = TenBySix(1);
  too_wide[96] = 49;
  std::string cut = TenBySix(1).substr(0, 111);
  const std::vector<Case> cases{
      {wrong_magic, piceditor::StampSetOpen::kBad, formats::StampSetProblem::kNotStampSet},
      {too_wide, piceditor::StampSetOpen::kBad, formats::StampSetProblem::kBadSize},
      {cut, piceditor::StampSetOpen::kBad, formats::StampSetProblem::kTooShort},
      {"short", piceditor::StampSetOpen::kBad, formats::StampSetProblem::kNoHeader},
  };
  for (const Case& c : cases) {
    Put("bad.fon", c.bytes);
    EXPECT_EQ(set().Open("bad.fon"), c.want);
    EXPECT_EQ(set().problem(), c.problem);
    EXPECT_FALSE(set().is_open());
  }
  EXPECT_EQ(set().Open("none.fon"), piceditor::StampSetOpen::kMissing);
}

// Stamp text: each character twice, in the second colour and one pixel up
// and left in the drawing colour, advancing by the stamp width.
TEST_F(Stamps, TheToolkitTypesStampTextThroughTheSet) {
  Put("set().fon", TenBySix(256));
  ASSERT_EQ(set().Open("set().fon"), piceditor::StampSetOpen::kOpened);
  kit().stamps = &set();
  set().text_colour = 4;
  set().text_second_colour = 14;
  pc::Graph& g = pc::ThisGraph();
  g.SetFillStyle(pc::graph::kSolidFill, 15);
  g.Bar(0, 0, 639, 349);
  auto model = Screen();
  pictoolkit::DrawFontText(kit(), 51, 41, "AB", pictoolkit::kStyleStamps);
  for (int i = 0; i < 2; ++i) {
    Model(model, 51 + 10 * i, 41, 'A' + i, 14);
    Model(model, 50 + 10 * i, 40, 'A' + i, 4);
  }
  EXPECT_EQ(Screen(), model);
}

}  // namespace
