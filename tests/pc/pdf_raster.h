// PDF pages rasterised back into grey pixels by poppler's pdftocairo, so a
// test sees a printed page as a reader of the document would. (Its sibling
// pdftoppm widens image masks by a row at their lower edge, so its pixels
// cannot be compared dot for dot.)
#pragma once

#include <png.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace pc_test {

struct Raster {
  int width = 0, height = 0;
  std::vector<std::uint8_t> grey;  // row-major, 0 black, 255 white
  bool Black(int x, int y) const { return grey[static_cast<std::size_t>(y * width + x)] < 128; }
};

// Page page (from 1) of the document at rx x ry dots an inch, the part
// (x, y, w, h) of it; an empty raster when pdftoppm fails.
inline Raster RasterisePdf(const std::string& pdf, int page, int rx, int ry, int x, int y, int w, int h) {
  namespace fs = std::filesystem;
  char pattern[] = "/tmp/quartex-pdf-XXXXXX";
  if (mkdtemp(pattern) == nullptr) return {};
  const fs::path folder = pattern;
  std::ofstream(folder / "in.pdf", std::ios::binary) << pdf;
  const std::string command = std::string(PDFTOCAIRO) + " -png -gray -f " + std::to_string(page) + " -l " +
                              std::to_string(page) + " -rx " + std::to_string(rx) + " -ry " + std::to_string(ry) +
                              " -x " + std::to_string(x) + " -y " + std::to_string(y) + " -W " + std::to_string(w) +
                              " -H " + std::to_string(h) + " -singlefile " + (folder / "in.pdf").string() + " " +
                              (folder / "out").string();
  Raster r;
  const int status = std::system(command.c_str());
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0 &&
      png_image_begin_read_from_file(&image, (folder / "out.png").c_str()) != 0) {
    image.format = PNG_FORMAT_GRAY;
    r.grey.resize(PNG_IMAGE_SIZE(image));
    if (png_image_finish_read(&image, nullptr, r.grey.data(), 0, nullptr) != 0) {
      r.width = static_cast<int>(image.width);
      r.height = static_cast<int>(image.height);
    } else {
      r = {};
    }
  }
  fs::remove_all(folder);
  return r;
}

// The number of pages poppler finds in the document (pages rasterised at 1 dot an inch).
inline int PdfPageCount(const std::string& pdf) {
  namespace fs = std::filesystem;
  char pattern[] = "/tmp/quartex-pdf-XXXXXX";
  if (mkdtemp(pattern) == nullptr) return -1;
  const fs::path folder = pattern;
  std::ofstream(folder / "in.pdf", std::ios::binary) << pdf;
  const std::string command =
      std::string(PDFTOCAIRO) + " -png -r 1 " + (folder / "in.pdf").string() + " " + (folder / "p").string() + " 2>/dev/null";
  const int status = std::system(command.c_str());
  int pages = 0;
  for (const auto& e : fs::directory_iterator(folder)) pages += e.path().extension() == ".png";
  fs::remove_all(folder);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? pages : -1;
}

}  // namespace pc_test
