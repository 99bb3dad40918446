// Codec of record texts.
#include "formats/base_text.h"

namespace formats {

// Stores a text as a 16-bit total followed by lines, each with a length byte. Sizing and encoding
// both work on the normalized text, so the total matches the bytes written: "AB", "", "C" take 3 +
// 1 + 2 = 6.
BaseText NormalizeBaseText(const BaseText& text) {
  BaseText out;
  std::size_t last = 0;  // lines up to the last non-blank one
  for (const auto& line : text.lines) {
    const auto end = line.find_last_not_of(' ');
    out.lines.push_back(end == std::string::npos ? std::string() : line.substr(0, end + 1));
    if (!out.lines.back().empty()) last = out.lines.size();
  }
  out.lines.resize(last == 0 ? 1 : last);
  return out;
}

std::size_t StoredTextSize(const BaseText& text) {
  std::size_t total = 0;
  for (const auto& line : NormalizeBaseText(text).lines) {
    // A length byte cannot hold more than 255, so the size returned is one that EncodeBaseText
    // refuses.
    if (line.size() > 255) return kBaseTextCapacity + 1;
    total += line.size() + 1;
  }
  return total;
}

BaseText DecodeBaseText(ByteReader& r) {
  BaseText text;
  const std::size_t total = r.U16();
  if (total > kBaseTextCapacity) {
    r.Fail();
    return {};
  }
  std::size_t used = 0;
  while (used < total && r.ok()) {
    const std::size_t length = r.U8();
    // The length byte counts too: with total 4, a length of 5 makes used 6 and fails before the
    // line is read.
    used += length + 1;
    if (used > total) {
      r.Fail();
      return {};
    }
    text.lines.push_back(r.Bytes(length));
  }
  if (!r.ok()) return {};
  return text;
}

bool EncodeBaseText(const BaseText& text, ByteWriter& w) {
  const std::size_t total = StoredTextSize(text);
  if (total > kBaseTextCapacity) return false;
  w.U16(static_cast<std::uint16_t>(total));
  for (const auto& line : NormalizeBaseText(text).lines) {
    w.U8(static_cast<std::uint8_t>(line.size()));
    w.Bytes(line);
  }
  return true;
}

}  // namespace formats
