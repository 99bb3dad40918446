// Glyph sets: the 100-byte header that font members, stamp sets and slide
// shows begin with, and the font library pic_font.lib that holds the fonts
// of the picture programs by name.
//
//   GlyphSetHeader (100 bytes):
//     0   94 bytes  free text (a writer's version text; readers ignore it)
//     94  U16       MEMBER_MAGIC, 3706
//     96  U16       cell width in pixels
//     98  U16       cell height in pixel rows
//     100 ...       glyphs, stamps or frames
//   A glyph of code c lies at data offset c * RowBytes(width) * height, rows
//   top first, bit 7 of a row's first byte the leftmost pixel.
//
//   FontLibrary:
//     0   90 bytes  free text
//     90  U16       member count N
//     92  8 bytes   unused
//     100 + 20 i    entry i: U32 member offset, 15 bytes name (upper case,
//                   NUL-terminated, at most 14 characters), 1 byte unused
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "formats/byte_codec.h"

namespace formats {

inline constexpr std::uint16_t MEMBER_MAGIC = 3706;
inline constexpr std::size_t kGlyphSetHeaderSize = 100;
inline constexpr std::size_t kGlyphSetTextSize = 94;

struct GlyphSetHeader {
  std::string text;  // at most 94 bytes
  std::uint16_t magic = MEMBER_MAGIC;
  std::uint16_t width = 0;
  std::uint16_t height = 0;
};

// Bytes of one glyph row: (width - 1) / 8 + 1.
inline int GlyphRowBytes(int width) { return width <= 0 ? 1 : (width - 1) / 8 + 1; }

// Reads the 100 bytes; the reader fails when they are short. The magic is
// returned as found: IsGlyphSet tells whether it is one.
GlyphSetHeader DecodeGlyphSetHeader(ByteReader& r);
void EncodeGlyphSetHeader(const GlyphSetHeader& h, ByteWriter& w);
inline bool IsGlyphSet(const GlyphSetHeader& h) { return h.magic == MEMBER_MAGIC; }

inline constexpr std::size_t kFontCountOffset = 90;
inline constexpr std::size_t kFontDirectoryOffset = 100;
inline constexpr std::size_t kFontEntrySize = 20;
inline constexpr std::size_t kFontNameRoom = 15;
// Glyph bytes a reader loads of a member.
inline constexpr std::size_t kFontGlyphCapacity = 5000;

struct FontEntry {
  std::uint32_t offset = 0;
  std::string name;  // as stored: upper case, at most 14 characters
};

// One directory entry from its 20 bytes (the name up to its NUL).
FontEntry DecodeFontEntry(ByteReader& r);

struct FontMemberSource {
  std::string name;                  // stored upper case, cut to 14 characters
  GlyphSetHeader header;
  std::vector<std::uint8_t> glyphs;  // the data after the header
};

// The whole library: header, directory, then the members in order.
std::vector<std::uint8_t> WriteFontLibrary(const std::vector<FontMemberSource>& members);

}  // namespace formats
