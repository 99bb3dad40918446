// msgc: compiles a readable message source into the indexed message file of
// the picture programs.
//
//   msgc SOURCE OUT
#include <cstdio>

#include "tools/common/tool_files.h"
#include "tools/msgc/message_source.h"

// Passes the source through reading, parsing, encoding and writing, and stops at the first step
// that fails. The output is written only after all messages have been encoded in memory, so a
// faulty source leaves an existing file alone. Wrong usage exits with 2, other failures with 1.
int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: msgc SOURCE OUT\n");
    return 2;
  }
  std::string text, error;
  if (!tools::ReadSourceFile(argv[1], text)) {
    std::fprintf(stderr, "msgc: cannot open %s\n", argv[1]);
    return 1;
  }
  std::vector<formats::MessageSource> messages;
  if (!msgc::ParseMessageSource(text, messages, error)) {
    std::fprintf(stderr, "msgc: %s: %s\n", argv[1], error.c_str());
    return 1;
  }
  const auto bytes = formats::WriteMessageFile(messages, error);
  if (!bytes) {
    std::fprintf(stderr, "msgc: %s: %s\n", argv[1], error.c_str());
    return 1;
  }
  if (!tools::WriteOutputFile(argv[2], std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()))) {
    std::fprintf(stderr, "msgc: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
