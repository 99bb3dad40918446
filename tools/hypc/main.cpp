// hypc: compiles a readable hypertext source into the indexed help file, or
// with --messages a source of numbered messages into the editor's message file.
//
//   hypc [--messages] SOURCE OUT
#include "tools/common/tool_files.h"
#include "tools/hypc/hyper_source.h"
#include "tools/hypc/message_source.h"

#include <cstdio>

int main(int argc, char** argv) {
  const bool messages = argc == 4 && std::string_view(argv[1]) == "--messages";
  if (argc != 3 && !messages) {
    std::fprintf(stderr, "usage: hypc [--messages] SOURCE OUT\n");
    return 2;
  }
  if (messages) ++argv;
  std::string text, error;
  if (!tools::ReadSourceFile(argv[1], text)) {
    std::fprintf(stderr, "hypc: cannot open %s\n", argv[1]);
    return 1;
  }
  std::vector<std::uint8_t> bytes;
  std::vector<formats::HyperPageSource> pages;
  formats::KbMessageFile file;
  const bool parsed =
      messages ? hypc::ParseMessageSource(text, file, error) : hypc::ParseHyperSource(text, pages, error);
  if (!parsed) {
    std::fprintf(stderr, "hypc: %s: %s\n", argv[1], error.c_str());
    return 1;
  }
  bytes = messages ? formats::WriteKbMessageFile(file) : formats::WriteHyperTextFile(pages);
  if (!tools::WriteOutputFile(argv[2], std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()))) {
    std::fprintf(stderr, "hypc: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
