// textconv: builds a program's line file (code page 866) from its source.
//
//   textconv SOURCE OUT
#include "tools/textconv/line_file.h"

#include <cstdio>
#include <fstream>
#include <sstream>

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: textconv SOURCE OUT\n");
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "textconv: cannot open %s\n", argv[1]);
    return 1;
  }
  std::stringstream text;
  text << in.rdbuf();
  std::string output, error;
  if (!textconv::BuildLineFile(text.str(), output, error)) {
    std::fprintf(stderr, "textconv: %s: %s\n", argv[1], error.c_str());
    return 1;
  }
  const std::string temporary = std::string(argv[2]) + ".tmp";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    if (!out.write(output.data(), static_cast<std::streamsize>(output.size()))) {
      std::fprintf(stderr, "textconv: cannot write %s\n", argv[2]);
      return 1;
    }
  }
  if (std::rename(temporary.c_str(), argv[2]) != 0) {
    std::fprintf(stderr, "textconv: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
