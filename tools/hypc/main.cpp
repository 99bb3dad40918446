// hypc: compiles a readable hypertext source into the indexed help file.
//
//   hypc SOURCE OUT
#include "tools/hypc/hyper_source.h"

#include <cstdio>
#include <fstream>
#include <sstream>

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: hypc SOURCE OUT\n");
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "hypc: cannot open %s\n", argv[1]);
    return 1;
  }
  std::stringstream text;
  text << in.rdbuf();
  std::vector<formats::HyperPageSource> pages;
  std::string error;
  if (!hypc::ParseHyperSource(text.str(), pages, error)) {
    std::fprintf(stderr, "hypc: %s: %s\n", argv[1], error.c_str());
    return 1;
  }
  const auto bytes = formats::WriteHyperTextFile(pages);
  const std::string temporary = std::string(argv[2]) + ".tmp";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    if (!out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()))) {
      std::fprintf(stderr, "hypc: cannot write %s\n", argv[2]);
      return 1;
    }
  }
  if (std::rename(temporary.c_str(), argv[2]) != 0) {
    std::fprintf(stderr, "hypc: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
