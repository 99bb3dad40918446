// The knowledge-base editor's message file (hyp_.con): any file is read or
// refused with a reason, and the messages read write back to a file that
// reads the same.
#include "formats/hypertext_file.h"
#include "fuzz/support/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const formats::KbMessageResult read = formats::ReadKbMessageFile({data, size});
  if (!read.ok()) return 0;
  for (const std::string& message : read.file.messages)
    FUZZ_CHECK(message.size() <= 255, "a message holds at most its length byte's count");
  const std::vector<std::uint8_t> written = formats::WriteKbMessageFile(read.file);
  const formats::KbMessageResult again = formats::ReadKbMessageFile(written);
  FUZZ_CHECK(again.ok(), "a message file written reads");
  std::vector<std::string> expected = read.file.messages, got = again.file.messages;
  while (!expected.empty() && expected.back().empty()) expected.pop_back();
  while (!got.empty() && got.back().empty()) got.pop_back();
  FUZZ_CHECK(expected == got, "the messages read write back to a file that reads the same");
  return 0;
}
