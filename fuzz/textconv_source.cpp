// The line-file source of textconv: a source that builds gives lines ended
// by CR LF, none holding a line end or end-of-file byte of its own.
#include "fuzz/support/fuzz_support.h"
#include "tools/textconv/line_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string output, error;
  if (!textconv::BuildLineFile(std::string(fuzz::Text({data, size})), output, error)) {
    FUZZ_CHECK(!error.empty(), "a refused source says why");
    return 0;
  }
  FUZZ_CHECK(output.empty() || output.ends_with("\r\n"), "the last line is ended");
  for (std::size_t i = 0; i < output.size(); ++i) {
    if (output[i] == '\r') FUZZ_CHECK(i + 1 < output.size() && output[i + 1] == '\n', "CR only before LF");
    if (output[i] == '\n') FUZZ_CHECK(i > 0 && output[i - 1] == '\r', "LF only after CR");
    FUZZ_CHECK(output[i] != '\x1A', "no end-of-file byte inside the file");
  }
  return 0;
}
