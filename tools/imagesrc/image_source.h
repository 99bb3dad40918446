// Small 16-colour pictures drawn in a text source, one hex digit (a palette
// index) a pixel, made into image blocks of the graphics library:
//
//   ; a comment
//   image kName 21 20       (C++ name, width, height)
//   0fff...                 (height rows of width digits)
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace imagesrc {

struct SourceImage {
  std::string name;
  int width = 0;
  int height = 0;
  std::vector<std::string> rows;
};

// Parses the text; on failure the error names the line.
bool ParseImageSource(const std::string& text, std::vector<SourceImage>& images, std::string& error);

// The image block of GetImage for the picture.
std::vector<std::uint8_t> EncodeImageBlock(const SourceImage& image);

// A C++ source defining each image as `const std::uint8_t name[N]` in namespace ns.
std::string ImagesToCpp(const std::vector<SourceImage>& images, const std::string& ns);

}  // namespace imagesrc
