/*
 * Checks the glyph set header in both directions, the bytes per glyph row, and the font library
 * that packs several glyph sets behind a directory. Values are encoded, compared at fixed byte
 * positions and then decoded again, so a mistake shared by writer and reader still shows.
 */
#include "formats/glyph_set.h"

#include <gtest/gtest.h>

namespace {

using namespace formats;

TEST(GlyphSet, TheHeaderReadsAsWritten) {
  GlyphSetHeader h;
  h.text = "stamp set 1.0";
  // Two different bytes, so a swapped byte order would show at offsets 96 and 97.
  h.width = 0x1234;
  h.height = 11;
  ByteWriter w;
  EncodeGlyphSetHeader(h, w);
  ASSERT_EQ(w.size(), kGlyphSetHeaderSize);
  const auto& b = w.bytes();
  EXPECT_EQ(b[94], 0x7A);  // 3706 little-endian
  EXPECT_EQ(b[95], 0x0E);
  EXPECT_EQ(b[96], 0x34);
  EXPECT_EQ(b[97], 0x12);
  EXPECT_EQ(b[98], 11);
  // The 13 characters fill bytes 0 to 12, which makes 13 the first padding byte.
  EXPECT_EQ(b[13], 0) << "the text area is padded with zeros";
  ByteReader r(b);
  const GlyphSetHeader back = DecodeGlyphSetHeader(r);
  ASSERT_TRUE(r.ok());
  EXPECT_TRUE(IsGlyphSet(back));
  EXPECT_EQ(back.width, 0x1234);
  EXPECT_EQ(back.height, 11);
  EXPECT_EQ(back.text.substr(0, 13), "stamp set 1.0");

  // A text longer than the area is cut; a short header fails the reader.
  h.text = std::string(200, 't');
  ByteWriter w2;
  EncodeGlyphSetHeader(h, w2);
  EXPECT_EQ(w2.size(), kGlyphSetHeaderSize);
  // 99 bytes is one short of the 100-byte header.
  ByteReader short_reader(std::span<const std::uint8_t>(w2.bytes()).first(99));
  DecodeGlyphSetHeader(short_reader);
  EXPECT_FALSE(short_reader.ok());
}

TEST(GlyphSet, RowBytes) {
  struct Case { int width, bytes; };
  for (const Case& c : std::vector<Case>{{1, 1}, {7, 1}, {8, 1}, {9, 2}, {16, 2}, {17, 3}})
    EXPECT_EQ(GlyphRowBytes(c.width), c.bytes) << c.width;
}

TEST(GlyphSet, TheFontLibraryLayout) {
  FontMemberSource a{"chegaga.fon", {}, {1, 2, 3}};
  a.header.width = 8;
  a.header.height = 10;
  FontMemberSource b{"A_VERY_LONG_NAME.FON", {}, {9}};
  const auto lib = WriteFontLibrary({a, b});
  ByteReader r(lib);
  r.Seek(kFontCountOffset);
  EXPECT_EQ(r.U16(), 2);
  r.Seek(kFontDirectoryOffset);
  const FontEntry e0 = DecodeFontEntry(r);
  const FontEntry e1 = DecodeFontEntry(r);
  ASSERT_TRUE(r.ok());
  EXPECT_EQ(e0.name, "CHEGAGA.FON");
  EXPECT_EQ(e1.name, "A_VERY_LONG_NA") << "cut to 14 characters";
  // The first member takes 100 header bytes and 3 data bytes, so the second starts at 140 + 103 =
  // 243; with its 100 + 1 bytes the library ends at 344.
  EXPECT_EQ(e0.offset, 140u);
  EXPECT_EQ(e1.offset, 243u);
  ByteReader m(lib);
  m.Seek(e0.offset);
  const GlyphSetHeader h = DecodeGlyphSetHeader(m);
  EXPECT_TRUE(IsGlyphSet(h));
  EXPECT_EQ(h.width, 8);
  EXPECT_EQ(m.U8(), 1);
  EXPECT_EQ(lib.size(), 344u);
}

}  // namespace
