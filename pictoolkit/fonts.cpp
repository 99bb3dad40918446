// Font loading and glyph drawing.
#include "pictoolkit/fonts.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "pc/dos/dos_file.h"
#include "pc/machine/clock.h"
#include "pc/machine/speaker.h"
#include "pictoolkit/toolkit_state.h"
#include "pictoolkit/registers.h"

namespace pictoolkit {
namespace {

// Cell sizes a member may declare: anything larger cannot be a font of the
// 640x350 screen.
constexpr int kMaxCell = 64;

bool SameName(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::toupper(static_cast<unsigned char>(x)) == std::toupper(static_cast<unsigned char>(y));
         });
}

// Reads exactly out.size() bytes at offset; false on an error or a short read.
bool ReadAt(pc::dos::File& f, std::uint32_t offset, std::span<std::uint8_t> out) {
  std::size_t got = 0;
  return f.Seek(offset) == pc::dos::kOk && f.Read(out.data(), out.size(), got) == pc::dos::kOk &&
         got == out.size();
}

// Ink of glyph row byte k: the bits of the glyph's own columns.
std::uint8_t ColumnMask(int width, int k) {
  const int columns = width - 8 * k;
  return columns >= 8 ? 0xFF : static_cast<std::uint8_t>(0xFF << (8 - columns));
}

// One part of a glyph byte at byte column `column` of row y: first black in
// all planes, then the colour's planes, through the bit mask and the latches.
void BlitPart(pc::Ega& ega, int column, int y, std::uint8_t bits, int colour) {
  if (bits == 0 || column < 0 || column >= static_cast<int>(pc::kBytesPerRow)) return;
  const std::uint32_t address = static_cast<std::uint32_t>(y) * pc::kBytesPerRow + static_cast<std::uint32_t>(column);
  // The register writes of the port pairs, without decoding the ports:
  // millions of them draw a screen of text.
  ega.SetGraphics(pc::kGcBitMask, bits);
  ega.SetMapMask(0xFF);
  ega.Write(address, static_cast<std::uint8_t>(ega.Read(address) & ~bits));
  ega.SetMapMask(static_cast<std::uint8_t>(colour));
  ega.Write(address, static_cast<std::uint8_t>(ega.Read(address) | bits));
}

}  // namespace

int LoadFont(ToolkitState& tk, std::string_view name) {
  pc::dos::File f;
  if (f.Open(kFontLibrary, pc::dos::OpenMode::kRead) != pc::dos::kOk) return 0;
  std::uint32_t size = 0;
  if (f.Size(size) != pc::dos::kOk || size < formats::kFontDirectoryOffset) return 0;
  // The count and the directory in one read; a directory that does not fit
  // the file is damaged and no member of it is trusted.
  std::array<std::uint8_t, 2> count_bytes{};
  if (!ReadAt(f, formats::kFontCountOffset, count_bytes)) return 0;
  const std::size_t count = static_cast<std::size_t>(count_bytes[0] | count_bytes[1] << 8);
  if (count < 1 || formats::kFontDirectoryOffset + formats::kFontEntrySize * count > size) return 0;
  std::vector<std::uint8_t> directory(formats::kFontEntrySize * count);
  if (!ReadAt(f, formats::kFontDirectoryOffset, directory)) return 0;
  formats::ByteReader entries(directory);
  std::optional<formats::FontEntry> found;
  for (std::size_t i = 0; i < count && !found; ++i) {
    formats::FontEntry e = formats::DecodeFontEntry(entries);
    if (SameName(e.name, name)) found = e;
  }
  if (!found) {
    ShortBeep();
    return 0;
  }
  // The member's header and up to 5000 bytes of glyphs in one read, into a
  // buffer that replaces the loaded font only when the read went well.
  if (found->offset > size || size - found->offset < formats::kGlyphSetHeaderSize) return 0;
  std::array<std::uint8_t, formats::kGlyphSetHeaderSize + formats::kFontGlyphCapacity> member{};
  const std::size_t wanted = std::min<std::size_t>(member.size(), size - found->offset);
  if (!ReadAt(f, found->offset, std::span<std::uint8_t>(member.data(), wanted))) return 0;
  formats::ByteReader hr(member);
  const formats::GlyphSetHeader header = formats::DecodeGlyphSetHeader(hr);
  if (!formats::IsGlyphSet(header) || header.width < 1 || header.width > kMaxCell || header.height < 1 ||
      header.height > kMaxCell)
    return 0;
  tk.font.cell_width = static_cast<std::int16_t>(header.width);
  tk.font.cell_height = static_cast<std::int16_t>(header.height);
  std::copy(member.begin() + formats::kGlyphSetHeaderSize, member.end(), tk.font.glyphs.begin());
  return 1;
}

void BlitGlyph(ToolkitState& tk, int x, int y, int colour, std::uint8_t code) {
  const int width = tk.font.cell_width, height = tk.font.cell_height;
  if (width < 1 || height < 1) return;
  const int row_bytes = formats::GlyphRowBytes(width);
  const std::size_t glyph = static_cast<std::size_t>(code) * static_cast<std::size_t>(row_bytes * height);
  const int shift = ((x % 8) + 8) % 8;
  const int first_column = (x - shift) / 8;
  for (int r = 0; r < height; ++r) {
    const int row = y + r;
    if (row < 0 || row >= pc::kScreenHeight) continue;
    for (int k = 0; k < row_bytes; ++k) {
      const std::size_t at = glyph + static_cast<std::size_t>(r * row_bytes + k);
      if (at >= tk.font.glyphs.size()) return;
      const std::uint8_t b = tk.font.glyphs[at] & ColumnMask(width, k);
      BlitPart(tk.ega, first_column + k, row, static_cast<std::uint8_t>(b >> shift), colour);
      if (shift != 0) BlitPart(tk.ega, first_column + k + 1, row, static_cast<std::uint8_t>(b << (8 - shift)), colour);
    }
  }
}

void DrawGlyphByPixels(ToolkitState& tk, int x, int y, int colour, std::uint8_t code) {
  const int width = tk.font.cell_width, height = tk.font.cell_height;
  if (width < 1 || height < 1) return;
  const int row_bytes = formats::GlyphRowBytes(width);
  const std::size_t glyph = static_cast<std::size_t>(code) * static_cast<std::size_t>(row_bytes * height);
  for (int r = 0; r < height; ++r)
    for (int p = 0; p < width; ++p) {
      const std::size_t at = glyph + static_cast<std::size_t>(r * row_bytes + p / 8);
      if (at >= tk.font.glyphs.size()) return;
      if (tk.font.glyphs[at] >> (7 - p % 8) & 1) tk.graph.PutPixel(x + p, y + r, colour);
    }
}

void DrawFontText(ToolkitState& tk, int x, int y, std::string_view text, int style) {
  text = text.substr(0, text.find('\0'));
  const int colour = tk.font.text_colour;
  const auto& styles = tk.edition.text_styles;
  const bool stamps = style == kStyleStamps && tk.edition.stamp_style;
  const TextStyleLayout* layout =
      style >= 0 && style < static_cast<int>(styles.size()) ? &styles[static_cast<std::size_t>(style)] : nullptr;
  for (const char ch : text) {
    const auto c = static_cast<std::uint8_t>(ch);
    int advance = tk.font.cell_width;
    if (stamps) {
      if (tk.stamps != nullptr) {
        tk.stamps->DrawStamp(x, y, c, true);
        tk.stamps->DrawStamp(x - 1, y - 1, c, false);
        advance = tk.stamps->StampWidth();
      }
    } else if (layout != nullptr && layout->copies > 0) {
      for (int i = 0; i < layout->copies && i < static_cast<int>(layout->copy.size()); ++i) {
        const GlyphCopy& g = layout->copy[static_cast<std::size_t>(i)];
        BlitGlyph(tk, x + g.dx, y + g.dy, g.colour < 0 ? colour : g.colour, c);
      }
    } else {
      DrawGlyphByPixels(tk, x, y, colour, c);
    }
    x += advance;
  }
  EnableAllPlanes(tk.ega);
}

void ShortBeep() {
  pc::speaker::Sound(2000);
  pc::clock::Delay(3);
  pc::speaker::NoSound();
}

}  // namespace pictoolkit
