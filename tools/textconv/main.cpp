// textconv: builds a program's line file (code page 866) from its source.
//
//   textconv SOURCE OUT
#include "tools/common/tool_files.h"
#include "tools/textconv/line_file.h"

#include <cstdio>

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: textconv SOURCE OUT\n");
    return 2;
  }
  std::string text, output, error;
  if (!tools::ReadSourceFile(argv[1], text)) {
    std::fprintf(stderr, "textconv: cannot open %s\n", argv[1]);
    return 1;
  }
  if (!textconv::BuildLineFile(text, output, error)) {
    std::fprintf(stderr, "textconv: %s: %s\n", argv[1], error.c_str());
    return 1;
  }
  if (!tools::WriteOutputFile(argv[2], output)) {
    std::fprintf(stderr, "textconv: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
