// The hypertext source of hypc: a source that parses gives a file whose
// header the help viewer accepts, with every page where the source put it.
#include "formats/hypertext_file.h"
#include "fuzz/support/fuzz_support.h"
#include "tools/hypc/hyper_source.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<formats::HyperPageSource> pages;
  std::string error;
  if (!hypc::ParseHyperSource(std::string(fuzz::Text({data, size})), pages, error)) {
    FUZZ_CHECK(!error.empty(), "a refused source says why");
    return 0;
  }
  if (pages.empty()) return 0;
  const std::vector<std::uint8_t> file = formats::WriteHyperTextFile(pages);
  const auto header = formats::ReadHyperHeader(file, static_cast<std::uint32_t>(file.size()));
  FUZZ_CHECK(header.has_value(), "the help viewer accepts the file hypc wrote");
  for (const auto& page : pages)
    FUZZ_CHECK(page.number >= 1 && static_cast<std::size_t>(page.number) < header->directory.size() &&
                   header->directory[static_cast<std::size_t>(page.number)].length > 0,
               "every page of the source is in the directory");
  return 0;
}
