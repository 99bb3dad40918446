// The glyph-set header at the start of font members, stamp sets and slide
// shows: any 100 bytes read, and write back byte for byte.
#include "formats/glyph_set.h"
#include "fuzz/support/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  formats::ByteReader r(std::span<const std::uint8_t>(data, size));
  const formats::GlyphSetHeader h = formats::DecodeGlyphSetHeader(r);
  if (!r.ok()) {
    FUZZ_CHECK(size < formats::kGlyphSetHeaderSize, "only a short header fails");
    return 0;
  }
  formats::ByteWriter w;
  formats::EncodeGlyphSetHeader(h, w);
  FUZZ_CHECK(w.size() == formats::kGlyphSetHeaderSize && std::equal(w.bytes().begin(), w.bytes().end(), data),
             "a header writes back as it was read");
  FUZZ_CHECK(formats::IsGlyphSet(h) == (data[94] == 0x7A && data[95] == 0x0E), "the magic is 3706");
  return 0;
}
