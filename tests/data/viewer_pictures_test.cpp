// The shipped pictures of the viewer and the picture editor, as the
// programs take them: the buttons and small buttons grabbed at their fixed
// rectangles, the pictures shown at their fixed extents, the inline
// pictures of texts within their rows.
#include <gtest/gtest.h>

#include <algorithm>

#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "imaging/pcx.h"
#include "imaging/picture_library.h"

namespace {

const std::string kSystem = std::string(QUARTEX_BUILD_DIR) + "/install/SYSTEM";

struct Library {
  std::vector<std::uint8_t> bytes;
  std::vector<imaging::LibraryMember> members;
};

Library Load(const std::string& name) {
  Library l;
  std::ifstream in(kSystem + "/" + name, std::ios::binary);
  EXPECT_TRUE(in) << name;
  l.bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  EXPECT_EQ(imaging::DecodeLibrary(l.bytes, l.members), imaging::LibraryCheck::kOk) << name;
  return l;
}

imaging::PcxPixels Picture(const Library& l, const std::string& member) {
  const imaging::LibraryMember* m = imaging::FindMember(l.members, member);
  EXPECT_NE(m, nullptr) << member;
  if (m == nullptr) return {};
  const auto p = imaging::DecodePcx(std::span(l.bytes).subspan(m->offset, m->length));
  EXPECT_TRUE(p.has_value()) << member;
  return p.value_or(imaging::PcxPixels{});
}

// The pixels of the inclusive rectangle, row by row; empty when it does not
// lie inside the picture.
std::vector<std::uint8_t> Grab(const imaging::PcxPixels& p, int x1, int y1, int x2, int y2) {
  if (x1 < 0 || y1 < 0 || x2 >= p.width || y2 >= p.height) return {};
  std::vector<std::uint8_t> out;
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x) out.push_back(p.At(x, y));
  return out;
}

// Distinct colours of a grab: a face alone has its bevel's three, a face
// with a pictogram and a label more.
std::size_t Colours(const std::vector<std::uint8_t>& grab) { return std::set<std::uint8_t>(grab.begin(), grab.end()).size(); }

TEST(ViewerPictures, EachButtonGrabbedAtItsRectangleIsAWholeButtonOfItsOwn) {
  const imaging::PcxPixels buttons = Picture(Load("taverlin.lib"), "BUTTONS.IMA");
  std::set<std::vector<std::uint8_t>> seen;
  for (int g = 0; g < 15; ++g) {
    SCOPED_TRACE("button " + std::to_string(g));
    const int row = 30 * (g < 8 ? g : g - 8), column = g < 8 ? 0 : 80;
    const auto normal = Grab(buttons, column, row, column + 65, row + 28);
    const auto pressed = Grab(buttons, column + 160, row, column + 225, row + 28);
    ASSERT_EQ(normal.size(), 66u * 29u);
    ASSERT_EQ(pressed.size(), 66u * 29u);
    EXPECT_GE(Colours(normal), 4u);
    EXPECT_GE(Colours(pressed), 4u);
    EXPECT_NE(normal, pressed);
    // Raised: light top-left corner and dark bottom-right; pressed the other way.
    EXPECT_EQ(normal[0], 15);
    EXPECT_EQ(normal.back(), 8);
    EXPECT_NE(pressed[0], 15);
    EXPECT_EQ(pressed.back(), 15);
    EXPECT_TRUE(seen.insert(normal).second) << "looks like another button";
  }
}

TEST(ViewerPictures, EachSmallButtonGrabbedAtItsRectangleHasBothLooks) {
  const imaging::PcxPixels icons = Picture(Load("taverlin.lib"), "BUTTONIC.IMA");
  for (int r = 0; r < 15; ++r) {
    SCOPED_TRACE("small button " + std::to_string(r));
    const auto normal = Grab(icons, 21 * r, 0, 21 * r + 20, 12);
    const auto pressed = Grab(icons, 21 * r, 16, 21 * r + 20, 28);
    ASSERT_EQ(normal.size(), 21u * 13u);
    ASSERT_EQ(pressed.size(), 21u * 13u);
    EXPECT_GE(Colours(normal), 3u);
    EXPECT_NE(normal, pressed);
  }
  // The title-bar buttons and the arrows carry a mark on their face.
  for (int r : {0, 1, 2, 3, 7, 8, 9, 10, 11}) EXPECT_GE(Colours(Grab(icons, 21 * r, 0, 21 * r + 20, 12)), 4u) << r;
}

TEST(ViewerPictures, ShownPicturesCoverTheirExtents) {
  const Library viewer = Load("taverlin.lib");
  struct Case {
    const char* member;
    int width, height;
  } const cases[] = {
      // The transitions copy the extent's last column and row too.
      {"ADD.IMA", 640, 350},      // opening picture, extent 639 x 349
      {"QTXTITLE.IMA", 536, 135}, // the title, 535 x 134 revealed at (55, 50)
      {"MYADD.IMA", 531, 296},    // the work area at start, 530 x 295
      {"PIC2.IMA", 551, 311},     // closing picture, 550 x 310
  };
  for (const Case& c : cases) {
    const imaging::PcxPixels p = Picture(viewer, c.member);
    EXPECT_GE(p.width, c.width) << c.member;
    EXPECT_GE(p.height, c.height) << c.member;
    EXPECT_LE(p.width, 640) << c.member;
    EXPECT_LE(p.height, 350) << c.member;
    EXPECT_GE(Colours(p.colours), 5u) << c.member;
  }
}

TEST(ViewerPictures, ThePictureEditorsToolBarsHaveAButtonInEachToolsRange) {
  // The editor's own bar lies at x 85 of the screen, the one of its menu
  // start at x 8; the tools' click ranges are the same.
  struct Bar {
    const char* library;
    int left;
  };
  for (const Bar b : {Bar{"taverli.lib", 85}, Bar{"taverlin.lib", 8}}) {
    const imaging::PcxPixels bar = Picture(Load(b.library), "TABLE.IMA");
    const int edges[] = {85, 127, 174, 223, 271, 317, 365, 413, 460, 508, 557, 603};
    ASSERT_GE(bar.width, 603 - b.left) << b.library;
    ASSERT_GE(bar.height, 24) << b.library;
    for (std::size_t i = 0; i + 1 < std::size(edges); ++i) {
      const int from = std::max(edges[i], 80);
      const auto face = Grab(bar, from - b.left + 2, 2, edges[i + 1] - b.left - 2, 21);
      ASSERT_FALSE(face.empty()) << b.library << " " << i;
      EXPECT_GE(Colours(face), 2u) << b.library << ": tool " << i << " has no label";
    }
  }
  const Library editor = Load("taverli.lib");
  const imaging::PcxPixels mark = Picture(editor, "TRADE.IMA");
  // Beside the fat-bits buttons, inside the board (x 529..604, y 195..264).
  EXPECT_LE(mark.width, 605 - 529);
  EXPECT_LE(mark.height, 265 - 195);
}

TEST(ViewerPictures, InlinePicturesFitTheirNameAndRow) {
  const Library icons = Load("icon.lib");
  ASSERT_GE(icons.members.size(), 10u);
  for (const auto& m : icons.members) {
    const imaging::PcxPixels p = Picture(icons, m.name);
    // '&NAME&' leaves the name and its marks, 8 pixels each, and 12 rows.
    const std::size_t name = m.name.find('.');
    EXPECT_LE(p.width, static_cast<int>(8 * (name + 2))) << m.name;
    EXPECT_LE(p.height, 12) << m.name;
    EXPECT_GE(Colours(p.colours), 3u) << m.name;
  }
}

}  // namespace
