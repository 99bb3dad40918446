/*
 * Builds picture libraries from source text and looks at the pixels that come out. BuildLibrary
 * takes the source and the folder in which its PNG and macro files are found; the tests then run
 * the finished bytes back through DecodeLibrary and DecodePcx, so that drawing, packing and
 * encoding are checked together. The fixture provides a temporary folder, Pictures() does the
 * round trip, and Rows() prints a picture as hex digits to compare. Bad sources are matched by
 * their message.
 */
#include "tools/piclib/library_source.h"

#include <gtest/gtest.h>
#include <png.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "imaging/pcx.h"
#include "imaging/picture_library.h"

namespace {

namespace fs = std::filesystem;

class PiclibTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the final name over the X's, so this must be a writable array and not a
    // pointer to a literal.
    char pattern[] = "/tmp/quartex-piclib-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    folder_ = pattern;
  }
  void TearDown() override { fs::remove_all(folder_); }
  // A PNG of w x h RGB pixels.
  void WritePng(const std::string& name, int w, int h, const std::vector<std::uint8_t>& rgb) {
    // The simplified libpng interface wants the struct zeroed before the version and size are set.
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(w);
    image.height = static_cast<png_uint_32>(h);
    image.format = PNG_FORMAT_RGB;
    // A row stride of 0 means tightly packed rows, and RGB needs no colour map.
    ASSERT_TRUE(png_image_write_to_file(&image, (folder_ / name).c_str(), 0, rgb.data(), 0, nullptr));
  }
  fs::path folder_;
};

TEST_F(PiclibTest, PicturesAndPngFilesBecomeMembersInNameOrder) {
  // Two pixels off the screen's colours: dark red goes to 4 (AA0000), near white to 15.
  WritePng("k.png", 2, 1, {0xA0, 0x10, 0x08, 0xF0, 0xF0, 0xF8});
  // The names come unsorted and one is in lower case; the library must hold them in upper case and
  // in name order.
  const std::string source =
      "; a library\n"
      "image P_2.PCC 3 2\n"
      "0f1\n"
      "a9e\n"
      "png K_257.PCC k.png\n"
      "image p_1.pcc 1 1\n"
      "c\n";
  std::vector<std::uint8_t> library;
  std::string error;
  ASSERT_TRUE(piclib::BuildLibrary(source, folder_.string(), library, error)) << error;
  std::vector<imaging::LibraryMember> members;
  ASSERT_EQ(imaging::DecodeLibrary(library, members), imaging::LibraryCheck::kOk);
  ASSERT_EQ(members.size(), 3u);
  EXPECT_EQ(members[0].name, "K_257.PCC");
  EXPECT_EQ(members[1].name, "P_1.PCC");
  EXPECT_EQ(members[2].name, "P_2.PCC");
  // Cuts one member out of the library by its offset and length; one that fails to decode is
  // reported and goes on as an empty picture.
  const auto picture = [&](std::size_t i) {
    const auto p = imaging::DecodePcx(std::span(library).subspan(members[i].offset, members[i].length));
    EXPECT_TRUE(p);
    return p.value_or(imaging::PcxPixels{});
  };
  EXPECT_EQ(picture(0).colours, (std::vector<std::uint8_t>{4, 15}));
  EXPECT_EQ(picture(1).colours, (std::vector<std::uint8_t>{12}));
  const imaging::PcxPixels p2 = picture(2);
  EXPECT_EQ(p2.width, 3);
  EXPECT_EQ(p2.colours, (std::vector<std::uint8_t>{0, 15, 1, 10, 9, 14}));
  // The pictures carry the screen's default colours.
  const auto header = imaging::DecodePcxHeader(std::span(library).subspan(members[2].offset, members[2].length));
  ASSERT_TRUE(header);
  // Colour 6 is the odd one of the default colours: brown AA5500, with half the green of a regular
  // dark yellow.
  EXPECT_EQ(header->PaletteRgb(6), 0xAA5500u);
}

TEST_F(PiclibTest, BadSourcesNameTheirLine) {
  struct Case {
    const char* source;
    const char* error;
  } const cases[] = {
      {"png K.PCC\n", "line 1: expected 'png NAME FILE'"},
      {"; x\npng K.PCC missing.png\n", "line 2: "},
      {"image P.PCC 2 1\n0g\n", "line 2: bad colour 'g'"},
      {"image TOOLONGNAME.PCC 1 1\n0\n", "'TOOLONGNAME.PCC' is not a DOS 8.3 name"},
      {"image A.PCC 1 1\n0\nimage a.pcc 1 1\n1\n", "two members of one name"},
  };
  for (const Case& c : cases) {
    std::vector<std::uint8_t> library;
    std::string error;
    EXPECT_FALSE(piclib::BuildLibrary(c.source, folder_.string(), library, error)) << c.source;
    EXPECT_EQ(error.rfind(c.error, 0), 0u) << c.source << " gave: " << error;
  }
}

// The pictures of a library built from the source, by member name.
std::map<std::string, imaging::PcxPixels> Pictures(const std::string& source, const std::string& folder) {
  std::vector<std::uint8_t> library;
  std::string error;
  EXPECT_TRUE(piclib::BuildLibrary(source, folder, library, error)) << error;
  std::vector<imaging::LibraryMember> members;
  std::map<std::string, imaging::PcxPixels> out;
  // A library that does not decode gives an empty map, which the callers' asserts on size or count
  // then catch.
  if (imaging::DecodeLibrary(library, members) != imaging::LibraryCheck::kOk) return out;
  for (const auto& m : members)
    out[m.name] = imaging::DecodePcx(std::span(library).subspan(m.offset, m.length)).value_or(imaging::PcxPixels{});
  return out;
}

// One hex digit per pixel and a line end per row, the same form as the rows of an 'image' source.
std::string Rows(const imaging::PcxPixels& p) {
  std::string out;
  for (int y = 0; y < p.height; ++y) {
    for (int x = 0; x < p.width; ++x) out += "0123456789abcdef"[p.At(x, y)];
    out += '\n';
  }
  return out;
}

TEST_F(PiclibTest, DrawingCommandsPaintTheirPixels) {
  // A macro moved by its use and given its words; sums of numbers; a
  // picture of hex rows beside it.
  const std::string source =
      "macro dot\n"
      "  colour $1\n"
      "  line 0 0 $2 0\n"
      "end\n"
      "draw D.PCC 6 4 7\n"
      "  fill 2\n"
      "  bar 0 0 1 1\n"
      "  use dot 2+1 2 12 2\n"
      "  colour 0\n"
      "  rect 4 0 5 1\n"
      "end\n"
      "image E.PCC 1 1\n"
      "5\n";
  // The bar fills (0,0) to (1,1) with 2, both corners included. 'use dot 2+1 2 12 2' moves the
  // macro to (3,2) with $1 = 12 and $2 = 2, so its line runs from (3,2) to (5,2) in colour c. A 2
  // x 2 rect is all outline, which makes columns 4 and 5 of the top two rows 0. The rest keeps the
  // background 7.
  const auto pictures = Pictures(source, folder_.string());
  ASSERT_EQ(pictures.size(), 2u);
  EXPECT_EQ(Rows(pictures.at("D.PCC")),
            "227700\n"
            "227700\n"
            "777ccc\n"
            "777777\n");
  EXPECT_EQ(Rows(pictures.at("E.PCC")), "5\n");
}

TEST_F(PiclibTest, ArrowsTextsAndShapesStayInsideAndShowUp) {
  const auto pictures = Pictures(
      "draw A.PCC 40 20 15\n"
      "  colour 4\n"
      "  arrow 2 10 37 10\n"
      "end\n"
      "draw T.PCC 40 20 15\n"
      "  colour 1\n"
      "  ctext 20 6 1 \"Ab\"\n"
      "  disc 60 60 5 5\n"
      "end\n",
      folder_.string());
  ASSERT_EQ(pictures.size(), 2u);
  const imaging::PcxPixels& arrow = pictures.at("A.PCC");
  // The shaft is one row; the head widens it just before the tip.
  EXPECT_EQ(arrow.At(10, 10), 4);
  EXPECT_EQ(arrow.At(10, 8), 15);
  EXPECT_EQ(arrow.At(29, 7), 4);
  EXPECT_EQ(arrow.At(29, 13), 4);
  const imaging::PcxPixels& text = pictures.at("T.PCC");
  // Two 8x8 glyphs centred on x 20 from row 6; the disc off the picture is clipped.
  int left = 40, right = -1, top = 20, bottom = -1;
  // The bounds start inside out, so the first pixel of colour 1 sets all four.
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 40; ++x)
      if (text.At(x, y) == 1) {
        left = std::min(left, x), right = std::max(right, x);
        top = std::min(top, y), bottom = std::max(bottom, y);
      }
  EXPECT_GE(left, 12);
  EXPECT_LE(right, 27);
  EXPECT_GE(top, 6);
  EXPECT_LE(bottom, 13);
  // More than one glyph's width, so both letters are there. With no pixel found, the four checks
  // above would pass, but here -1 - 40 = -41 fails.
  EXPECT_GT(right - left, 8);
}

TEST_F(PiclibTest, AMacroFileIsSharedAndHoldsOnlyMacros) {
  // Each temporary stream is closed at the end of its statement, so the file is complete before
  // BuildLibrary opens it.
  std::ofstream(folder_ / "shapes.txt") << "; shared\nmacro box\n  bar 0 0 $1 $1\nend\n";
  std::ofstream(folder_ / "bad.txt") << "macro a\nend\ndraw X.PCC 1 1 0\nend\n";
  const auto pictures = Pictures("macros shapes.txt\ndraw B.PCC 3 3 0\n  fill 9\n  use box 1 1 1\nend\n", folder_.string());
  ASSERT_EQ(pictures.count("B.PCC"), 1u);
  // The macro draws with the fill colour set by its caller, and its bar from 0 0 to 1 1 lands on
  // (1,1) to (2,2).
  EXPECT_EQ(Rows(pictures.at("B.PCC")), "000\n099\n099\n");
  std::vector<std::uint8_t> library;
  std::string error;
  EXPECT_FALSE(piclib::BuildLibrary("macros bad.txt\n", folder_.string(), library, error));
  // A mistake inside a macro file is located in that file; a file that cannot be read is blamed on
  // the source line that names it.
  EXPECT_EQ(error, "bad.txt line 3: only macros belong in a macro file");
  EXPECT_FALSE(piclib::BuildLibrary("macros none.txt\n", folder_.string(), library, error));
  EXPECT_EQ(error, "line 1: cannot read none.txt");
}

TEST_F(PiclibTest, BadDrawingsNameTheirLine) {
  struct Case {
    const char* source;
    const char* error;
  } const cases[] = {
      {"draw D.PCC 4 4\nend\n", "line 1: expected 'draw NAME WIDTH HEIGHT BACKGROUND'"},
      {"draw D.PCC 641 4 0\nend\n", "line 1: size outside 1..640 x 1..350"},
      {"draw D.PCC 4 4 0\n  line 0 0\n", "line 1: 'D.PCC' has no 'end'"},
      {"draw D.PCC 4 4 0\n  spiral 1 1\nend\n", "line 2: unknown command 'spiral'"},
      {"draw D.PCC 4 4 0\n  rect 0 0 1\nend\n", "line 2: wrong number of words for 'rect'"},
      {"draw D.PCC 4 4 0\n  line 0 0 1 1 2\nend\n", "line 2: wrong number of words for 'line'"},
      {"draw D.PCC 4 4 0\n  bar 0 x 1 1\nend\n", "line 2: 'x' is no number"},
      {"draw D.PCC 4 4 0\n  bar 0 1+ 1 1\nend\n", "line 2: '1+' is no number"},
      {"draw D.PCC 4 4 0\n  text 0 0 1 plain\nend\n", "line 2: expected a quoted text, not plain"},
      {"draw D.PCC 4 4 0\n  text 0 0 1 \"open\nend\n", "line 2: a text without its closing '\"'"},
      {"draw D.PCC 4 4 0\n  text 0 0 11 \"a\"\nend\n", "line 2: a text size is 1..10"},
      {"draw D.PCC 4 4 0\n  thick 2\nend\n", "line 2: a line is 1 or 3 thick"},
      {"draw D.PCC 4 4 0\n  use m 0 0\nend\n", "line 2: no macro 'm' before this line"},
      {"macro m\n  colour $2\nend\ndraw D.PCC 4 4 0\n  use m 0 0 1\nend\n", "line 5: 'm' (line 2) needs more words"},
      {"macro m\n  use m 1 1\nend\ndraw D.PCC 4 4 0\n  use m 0 0\nend\n", "line 2: macros used 8 deep"},
  };
  // A macro's words are checked when it is used: the message gives the line of the use and, in
  // brackets, the line in the macro. A macro may name itself, and the depth limit of 8 is what
  // ends that.
  for (const Case& c : cases) {
    std::vector<std::uint8_t> library;
    std::string error;
    EXPECT_FALSE(piclib::BuildLibrary(c.source, folder_.string(), library, error)) << c.source;
    EXPECT_EQ(error, c.error) << c.source;
  }
}

}  // namespace
