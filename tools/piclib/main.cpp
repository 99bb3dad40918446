// piclib: builds a picture library from its source.
//
//   piclib SOURCE OUT.LIB
#include <cstdio>
#include <string>
#include <vector>

#include "tools/common/tool_files.h"
#include "tools/piclib/library_source.h"

// Reads the source named on the command line, has BuildLibrary turn it into library bytes in
// memory, and writes them out last, so a source with faults never reaches the output. Wrong usage
// gives exit code 2, other failures 1.
int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: piclib SOURCE OUT.LIB\n");
    return 2;
  }
  const std::string source = argv[1];
  std::string text, error;
  if (!tools::ReadSourceFile(source, text)) {
    std::fprintf(stderr, "piclib: cannot open %s\n", argv[1]);
    return 1;
  }
  // Files named in the source are looked up beside it: "art/a.txt" gives the folder "art", a bare
  // "a.txt" gives ".".
  const std::size_t slash = source.rfind('/');
  const std::string folder = slash == std::string::npos ? "." : source.substr(0, slash);
  std::vector<std::uint8_t> library;
  if (!piclib::BuildLibrary(text, folder, library, error)) {
    std::fprintf(stderr, "piclib: %s: %s\n", argv[1], error.c_str());
    return 1;
  }
  if (!tools::WriteOutputFile(argv[2], std::string(library.begin(), library.end()))) {
    std::fprintf(stderr, "piclib: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
