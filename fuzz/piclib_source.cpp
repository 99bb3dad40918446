// The library source of piclib with its drawing commands: a source that
// builds gives a library whose every member is a picture of the size its
// line asked for; a refused one says why. Macro files are read from the
// seeds' folder (the shipped motifs), so drawings can use them.
#include <string>
#include <vector>

#include "fuzz/support/fuzz_support.h"
#include "imaging/pcx.h"
#include "imaging/picture_library.h"
#include "tools/piclib/library_source.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string source(fuzz::Text({data, size}));
  std::vector<std::uint8_t> library;
  std::string error;
  if (!piclib::BuildLibrary(source, QUARTEX_SOURCE_DIR "/data/images/kb", library, error)) {
    FUZZ_CHECK(!error.empty(), "a refused source says why");
    return 0;
  }
  std::vector<imaging::LibraryMember> members;
  FUZZ_CHECK(imaging::DecodeLibrary(library, members) == imaging::LibraryCheck::kOk, "a built library reads back");
  for (const auto& m : members) {
    const auto pixels = imaging::DecodePcx(std::span(library).subspan(m.offset, m.length));
    FUZZ_CHECK(pixels.has_value(), "every member is a picture");
    FUZZ_CHECK(pixels->width >= 1 && pixels->width <= 640 && pixels->height >= 1 && pixels->height <= 409,
               "a picture has a screen's size at most");
  }
  return 0;
}
