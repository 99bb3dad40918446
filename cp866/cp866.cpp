// Code page 866 conversions at run time.
#include "cp866/cp866.h"

namespace pc {

// Converts a whole string in one pass each way. UTF-8 is decoded one code point at a time and
// looked up in the code page; the other direction maps each byte to a code point and writes its
// UTF-8 form.
std::string Cp866FromUtf8(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  std::size_t pos = 0;
  while (pos < utf8.size()) {
    const int b = Cp866FromCodePoint(NextCodePoint(utf8, pos));
    out.push_back(b < 0 ? '?' : static_cast<char>(b));
  }
  return out;
}

std::string Utf8FromCp866(std::string_view cp866) {
  std::string out;
  out.reserve(cp866.size() * 2);
  for (const char ch : cp866) {
    const char32_t c = CodePointFromCp866(static_cast<std::uint8_t>(ch));
    if (c < 0x80) {
      out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
      out.push_back(static_cast<char>(0xC0 | (c >> 6)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
      // Three bytes suffice, as the table ends at 25A0h: 2500h becomes E2 94 80.
      out.push_back(static_cast<char>(0xE0 | (c >> 12)));
      out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
  }
  return out;
}

}  // namespace pc
