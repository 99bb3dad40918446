// imagesrc: makes image blocks of the graphics library from picture sources.
//
//   imagesrc SOURCE OUT.cpp NAMESPACE
#include "tools/common/tool_files.h"
#include "tools/imagesrc/image_source.h"

#include <cstdio>

// Turns a picture source into one C++ source file holding its image blocks. The output is written
// only after the whole source has parsed, so a faulty source leaves an earlier output alone. Exit
// code 2 means a wrong argument count, 1 a failed step.
int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: imagesrc SOURCE OUT.cpp NAMESPACE\n");
    return 2;
  }
  std::string text, error;
  if (!tools::ReadSourceFile(argv[1], text)) {
    std::fprintf(stderr, "imagesrc: cannot open %s\n", argv[1]);
    return 1;
  }
  std::vector<imagesrc::SourceImage> images;
  if (!imagesrc::ParseImageSource(text, images, error)) {
    std::fprintf(stderr, "imagesrc: %s: %s\n", argv[1], error.c_str());
    return 1;
  }
  if (!tools::WriteOutputFile(argv[2], imagesrc::ImagesToCpp(images, argv[3]))) {
    std::fprintf(stderr, "imagesrc: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
