// The message source of hypc: a source that parses gives a file that the
// editor reads back with every message where the source put it.
#include "formats/hypertext_file.h"
#include "fuzz/support/fuzz_support.h"
#include "tools/hypc/message_source.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  formats::KbMessageFile file;
  std::string error;
  if (!hypc::ParseMessageSource(std::string(fuzz::Text({data, size})), file, error)) {
    FUZZ_CHECK(!error.empty(), "a refused source says why");
    return 0;
  }
  const formats::KbMessageResult read = formats::ReadKbMessageFile(formats::WriteKbMessageFile(file));
  FUZZ_CHECK(read.ok(), "the editor reads the file hypc wrote");
  for (std::size_t n = 0; n < file.messages.size(); ++n)
    FUZZ_CHECK(n < read.file.messages.size() && read.file.messages[n] == file.messages[n],
               "every message of the source is read back under its number");
  return 0;
}
