// hypc: compiles a readable hypertext source into the indexed help file.
//
//   hypc SOURCE OUT
#include "tools/common/tool_files.h"
#include "tools/hypc/hyper_source.h"

#include <cstdio>

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: hypc SOURCE OUT\n");
    return 2;
  }
  std::string text, error;
  if (!tools::ReadSourceFile(argv[1], text)) {
    std::fprintf(stderr, "hypc: cannot open %s\n", argv[1]);
    return 1;
  }
  std::vector<formats::HyperPageSource> pages;
  if (!hypc::ParseHyperSource(text, pages, error)) {
    std::fprintf(stderr, "hypc: %s: %s\n", argv[1], error.c_str());
    return 1;
  }
  const auto bytes = formats::WriteHyperTextFile(pages);
  if (!tools::WriteOutputFile(argv[2], std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()))) {
    std::fprintf(stderr, "hypc: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
