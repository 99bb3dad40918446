// The texts of knowledge-base records: a 16-bit total, then lines one after
// another, each a length byte and its code-page-866 characters.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "formats/byte_codec.h"

namespace formats {

// Bytes a text may hold after its total.
inline constexpr std::size_t kBaseTextCapacity = 2048;
// Characters of a line in the editor's text windows.
inline constexpr std::size_t kBaseTextLineWidth = 40;

struct BaseText {
  std::vector<std::string> lines;  // code page 866
  friend bool operator==(const BaseText&, const BaseText&) = default;
};

// The stored form of a text: no trailing blanks on a line, no blank lines
// after the last non-blank one, and a wholly blank text as one empty line.
BaseText NormalizeBaseText(const BaseText& text);

// Bytes of the stored form after the total, or more than the capacity when it
// does not fit; lines above 255 characters count as not fitting.
std::size_t StoredTextSize(const BaseText& text);

// Reads the total and the lines it covers. A total above the capacity or a
// line running past the total fails the reader.
BaseText DecodeBaseText(ByteReader& r);

// Writes the stored form. Returns false, writing nothing, when it does not fit.
bool EncodeBaseText(const BaseText& text, ByteWriter& w);

}  // namespace formats
