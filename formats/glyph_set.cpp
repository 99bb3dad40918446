// Glyph-set headers and the font library.
#include "formats/glyph_set.h"

#include <algorithm>
#include <cctype>

namespace formats {

// Converts glyph-set headers and font directory entries, and lays out a font library in two
// passes. The first pass writes the members behind the room left for the directory and notes where
// each begins; the second seeks back to write the entries from those offsets.
GlyphSetHeader DecodeGlyphSetHeader(ByteReader& r) {
  GlyphSetHeader h;
  h.text = r.Bytes(kGlyphSetTextSize);
  h.magic = r.U16();
  h.width = r.U16();
  h.height = r.U16();
  return h;
}

void EncodeGlyphSetHeader(const GlyphSetHeader& h, ByteWriter& w) {
  w.Bytes(std::string_view(h.text).substr(0, kGlyphSetTextSize));
  // The min keeps the subtraction from wrapping when the text is too long; a text of 10 bytes gets
  // 84 of padding.
  w.Fill(kGlyphSetTextSize - std::min(h.text.size(), kGlyphSetTextSize));
  w.U16(h.magic);
  w.U16(h.width);
  w.U16(h.height);
}

FontEntry DecodeFontEntry(ByteReader& r) {
  FontEntry e;
  e.offset = r.U32();
  e.name = r.ZString(kFontNameRoom);
  r.Skip(1);
  return e;
}

std::vector<std::uint8_t> WriteFontLibrary(const std::vector<FontMemberSource>& members) {
  ByteWriter w;
  w.Bytes("pic_font.lib: bitmap fonts of the picture programs");
  w.Seek(kFontCountOffset);
  w.U16(static_cast<std::uint16_t>(members.size()));
  // With three members the first one starts at 100 + 3 * 20 = 160.
  w.Seek(kFontDirectoryOffset + kFontEntrySize * members.size());
  std::vector<std::uint32_t> offsets;
  for (const auto& m : members) {
    offsets.push_back(static_cast<std::uint32_t>(w.size()));
    EncodeGlyphSetHeader(m.header, w);
    w.Bytes(std::string_view(reinterpret_cast<const char*>(m.glyphs.data()), m.glyphs.size()));
  }
  for (std::size_t i = 0; i < members.size(); ++i) {
    w.Seek(kFontDirectoryOffset + kFontEntrySize * i);
    w.U32(offsets[i]);
    // Leaves one byte of the name's room for the closing NUL.
    std::string name = members[i].name.substr(0, kFontNameRoom - 1);
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    w.ZString(name, kFontNameRoom);
    w.U8(0);
  }
  return w.Take();
}

}  // namespace formats
