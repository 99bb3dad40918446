// imagesrc: makes image blocks of the graphics library from picture sources.
//
//   imagesrc SOURCE OUT.cpp NAMESPACE
#include "tools/imagesrc/image_source.h"

#include <cstdio>
#include <fstream>
#include <sstream>

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: imagesrc SOURCE OUT.cpp NAMESPACE\n");
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "imagesrc: cannot open %s\n", argv[1]);
    return 1;
  }
  std::stringstream text;
  text << in.rdbuf();
  std::vector<imagesrc::SourceImage> images;
  std::string error;
  if (!imagesrc::ParseImageSource(text.str(), images, error)) {
    std::fprintf(stderr, "imagesrc: %s: %s\n", argv[1], error.c_str());
    return 1;
  }
  const std::string output = imagesrc::ImagesToCpp(images, argv[3]);
  const std::string temporary = std::string(argv[2]) + ".tmp";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    if (!out.write(output.data(), static_cast<std::streamsize>(output.size()))) {
      std::fprintf(stderr, "imagesrc: cannot write %s\n", argv[2]);
      return 1;
    }
  }
  if (std::rename(temporary.c_str(), argv[2]) != 0) {
    std::fprintf(stderr, "imagesrc: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
