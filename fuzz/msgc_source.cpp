// The message source of msgc: a source that parses gives a message file
// whose every message reads back through its block with its lines and links.
#include "formats/message_file.h"
#include "fuzz/support/fuzz_support.h"
#include "tools/msgc/message_source.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<formats::MessageSource> messages;
  std::string error;
  if (!msgc::ParseMessageSource(std::string(fuzz::Text({data, size})), messages, error)) {
    FUZZ_CHECK(!error.empty(), "a refused source says why");
    return 0;
  }
  const auto file = formats::WriteMessageFile(messages, error);
  FUZZ_CHECK(file.has_value(), "a source that parses writes a file");
  for (std::size_t i = 0; i < messages.size(); ++i) {
    formats::ByteReader r(*file);
    r.Seek(formats::kMessageIndexOffset + formats::kMessageEntrySize * i);
    const auto entry = formats::DecodeMessageIndexEntry(r);
    FUZZ_CHECK(r.ok() && entry.number == messages[i].number && entry.offset < file->size(), "the index names the message");
    const auto scan = formats::ScanMessageBlock(std::span<const std::uint8_t>(*file).subspan(entry.offset));
    FUZZ_CHECK(scan.has_value(), "every text ends within its block");
    FUZZ_CHECK(scan->line_ends.size() == messages[i].lines.size() && scan->links == messages[i].links,
               "a message reads back with its lines and links");
  }
  return 0;
}
