/*
 * Checks the path from a console font to glyph data. PSF bytes are decoded into a BitmapFont,
 * BuildGlyphBlock fits it to a cell and adds faces, a hand-drawn glyph source can then replace
 * glyphs in the block, and the block can be turned into a glyph set member. The stages that can
 * fail return false and leave a message in error. A small made-up font, with rows that are easy to
 * recognise, serves as input.
 */
#include "formats/glyph_set.h"
#include "tools/fontconv/font_builder.h"
#include "tools/fontconv/glyph_source.h"
#include "tools/fontconv/psf_font.h"

#include <gtest/gtest.h>

namespace {

using fontconv::BitmapFont;

// A PSF1 font of 256 glyphs of height 4: glyph g has rows g, 0x80, 0x01, 0xFF.
std::vector<std::uint8_t> SmallPsf1() {
  // The two magic bytes of PSF1, mode 0 for 256 glyphs, and 4 bytes per glyph.
  std::vector<std::uint8_t> b = {0x36, 0x04, 0x00, 4};
  // The first row carries the glyph's number, so a misplaced glyph shows; 0x80 and 0x01 ink the
  // two outermost columns, where shifting and cutting have their edge cases.
  for (int g = 0; g < 256; ++g) b.insert(b.end(), {static_cast<std::uint8_t>(g), 0x80, 0x01, 0xFF});
  return b;
}

TEST(Psf, DecodesBothVersionsAndRejectsOthers) {
  BitmapFont font;
  std::string error;
  ASSERT_TRUE(fontconv::DecodePsf(SmallPsf1(), font, error)) << error;
  EXPECT_EQ(font.height, 4);
  EXPECT_EQ(font.count(), 256);
  EXPECT_EQ(font.glyphs[0x41 * 4], 0x41);

  // PSF2, 10 pixels wide (2 bytes a row), 2 rows, 256 glyphs.
  std::vector<std::uint8_t> b = {0x72, 0xB5, 0x4A, 0x86, 0, 0, 0, 0, 32, 0, 0, 0, 0, 0, 0, 0,
                                 0, 1, 0, 0, 4, 0, 0, 0, 2, 0, 0, 0, 10, 0, 0, 0};
  // Ten pixels take two bytes, the last two pixels being the top bits of the second, so FF C0 is a
  // full row. Two such rows make the 4 bytes per glyph that the header states.
  for (int g = 0; g < 256; ++g) b.insert(b.end(), {0xFF, 0xC0, static_cast<std::uint8_t>(g), 0x40});
  ASSERT_TRUE(fontconv::DecodePsf(b, font, error)) << error;
  EXPECT_EQ(font.width, 10);
  EXPECT_EQ(font.row_bytes, 2);
  EXPECT_EQ(font.count(), 256);

  EXPECT_FALSE(fontconv::DecodePsf({1, 2, 3, 4}, font, error));
  std::vector<std::uint8_t> truncated = SmallPsf1();
  // The header stays intact and still promises 256 glyphs, 1028 bytes in all, so it is the length
  // that must be refused.
  truncated.resize(100);
  EXPECT_FALSE(fontconv::DecodePsf(truncated, font, error));
  EXPECT_EQ(error, "truncated PSF1 font");
}

TEST(FontBuilder, RowWindowFacesAndOverlay) {
  BitmapFont font;
  std::string error;
  ASSERT_TRUE(fontconv::DecodePsf(SmallPsf1(), font, error));
  fontconv::BuildOptions options;
  options.top = -1;  // one blank row above
  // Cell row r reads source row r - 1: rows 1 to 4 hold the glyph, and row 5 is blank again.
  options.height = 6;
  options.faces = {fontconv::Face::kRegular, fontconv::Face::kBold};
  fontconv::GlyphBlock block;
  ASSERT_TRUE(fontconv::BuildGlyphBlock(font, options, block, error)) << error;
  // Two faces of 256 glyphs at 6 bytes each; the bold glyphs start at index 256.
  ASSERT_EQ(block.bytes.size(), 512u * 6);
  const std::uint8_t* a = &block.bytes[0x41 * 6];
  EXPECT_EQ(a[0], 0x00);
  EXPECT_EQ(a[1], 0x41);
  EXPECT_EQ(a[2], 0x80);
  EXPECT_EQ(a[5], 0x00);  // past the source's 4 rows
  const std::uint8_t* bold = &block.bytes[(256 + 0x41) * 6];
  // Bold is the row joined with itself moved one column right: 0x41 | 0x20 = 0x61, and 0x80
  // becomes 0xC0.
  EXPECT_EQ(bold[1], 0x41 | 0x20);
  EXPECT_EQ(bold[2], 0xC0);
  EXPECT_EQ(bold[3], 0x01);  // the rightmost column does not spill

  fontconv::GlyphSource source;
  const std::string text = "; check box half\nglyph 403\n########\n#......#\n#......#\n#......#\n#......#\n########\n";
  ASSERT_TRUE(fontconv::ParseGlyphSource(text, 8, 6, source, error)) << error;
  ASSERT_TRUE(fontconv::ApplyGlyphSource(source, block, error)) << error;
  // 403 is 256 + 147, so the drawn glyph replaces one of the bold face: the source numbers glyphs
  // through the whole block.
  EXPECT_EQ(block.bytes[403 * 6], 0xFF);
  EXPECT_EQ(block.bytes[403 * 6 + 1], 0x81);

  fontconv::GlyphSource far;
  // Parsing accepts the number 600 because it is not given the block; applying it must fail, as
  // the block ends at glyph 511.
  ASSERT_TRUE(fontconv::ParseGlyphSource("glyph 600\n........\n........\n........\n........\n........\n........\n", 8, 6, far, error));
  EXPECT_FALSE(fontconv::ApplyGlyphSource(far, block, error));
}

TEST(FontBuilder, ANarrowerCellFoldsTheCutColumnsIntoItsLast) {
  // Rows of glyph g: g, 0x80, 0x01, 0xFF; cut to 7 columns.
  fontconv::BitmapFont font;
  std::string error;
  ASSERT_TRUE(fontconv::DecodePsf(SmallPsf1(), font, error));
  fontconv::BuildOptions options;
  // Top and height keep their defaults, which leave the font's four rows, hence the index glyph *
  // 4 + row below.
  options.width = 7;
  fontconv::GlyphBlock block;
  ASSERT_TRUE(fontconv::BuildGlyphBlock(font, options, block, error)) << error;
  EXPECT_EQ(block.width, 7);
  EXPECT_EQ(block.row_bytes, 1);
  struct Case { int glyph, row; std::uint8_t expected; };
  for (const Case& c : std::vector<Case>{{0x41, 0, 0x42},   // 0100 0001: the last column's ink moves into column 6
                                         {0x40, 0, 0x40},
                                         {0x80, 0, 0x80},
                                         {0x00, 1, 0x80},
                                         {0x00, 2, 0x02},   // the cut column alone
                                         {0x00, 3, 0xFE}})
    EXPECT_EQ(block.bytes[static_cast<std::size_t>(c.glyph * 4 + c.row)], c.expected) << c.glyph << " " << c.row;
  // The font is 8 pixels wide, and a cell wider than that is refused.
  options.width = 9;
  EXPECT_FALSE(fontconv::BuildGlyphBlock(font, options, block, error));
}

TEST(FontBuilder, AMemberIsAGlyphSetOf256Glyphs) {
  fontconv::BitmapFont font;
  std::string error;
  ASSERT_TRUE(fontconv::DecodePsf(SmallPsf1(), font, error));
  fontconv::BuildOptions options;
  options.faces = {fontconv::Face::kRegular, fontconv::Face::kBold};
  options.width = 6;
  fontconv::GlyphBlock block;
  ASSERT_TRUE(fontconv::BuildGlyphBlock(font, options, block, error));
  const auto member = fontconv::GlyphBlockToMember(block);
  // 100 header bytes and 256 glyphs of 4 rows make 1124, although the block itself holds 512
  // glyphs.
  ASSERT_EQ(member.size(), 100u + 256 * 4) << "the first face only";
  formats::ByteReader r(member);
  const auto header = formats::DecodeGlyphSetHeader(r);
  EXPECT_TRUE(formats::IsGlyphSet(header));
  EXPECT_EQ(header.width, 6);
  EXPECT_EQ(header.height, 4);
  // Ink from the cut columns 6 and 7 goes to bit 0x04, so 0x41 becomes 0x40 | 0x04 = 0x44.
  EXPECT_EQ(member[100 + 0x41 * 4], 0x44);  // 0100 0001 in 6 columns: the cut ink in column 5
}

TEST(GlyphSource, ErrorsNameTheLine) {
  struct Case { std::string text, error; };
  const Case cases[] = {
      {"........\n", "line 1: row before the first 'glyph' line"},
      {"glyph x\n", "line 1: bad glyph number"},
      {"glyph 1\n#......\n", "line 2: row of 7 characters, expected 8"},
      {"glyph 1\n#......?\n", "line 2: bad character '?'"},
      {"glyph 1\n........\nglyph 2\n", "line 3: glyph 1 has 1 rows, expected 2"},
      {"glyph 1\n........\n........\n........\n", "line 4: too many rows"},
      {"glyph 1\n........\n", "line 2: glyph 1 has 1 rows, expected 2"},
  };
  for (const auto& c : cases) {
    fontconv::GlyphSource source;
    std::string error;
    EXPECT_FALSE(fontconv::ParseGlyphSource(c.text, 8, 2, source, error)) << c.text;
    EXPECT_EQ(error, c.error) << c.text;
  }
}

TEST(Psf, TheHostCodePage866FontReads) {
  std::vector<std::uint8_t> bytes;
  std::string error;
  // The reader unpacks the gzip file itself, so DecodePsf receives plain PSF bytes.
  ASSERT_TRUE(fontconv::ReadFileMaybeGzip(std::string(QUARTEX_CONSOLE_FONTS) + "/alt-8x14.psf.gz", bytes, error)) << error;
  BitmapFont font;
  ASSERT_TRUE(fontconv::DecodePsf(bytes, font, error)) << error;
  EXPECT_EQ(font.height, 14);
  EXPECT_EQ(font.count(), 256);
  EXPECT_FALSE(fontconv::ReadFileMaybeGzip("/nonexistent/font.psf", bytes, error));
  EXPECT_EQ(error, "cannot open /nonexistent/font.psf");
}

}  // namespace
