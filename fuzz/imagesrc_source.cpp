// The picture source of imagesrc: a source that parses gives image blocks
// of the size and shape the graphics library expects for each picture.
#include "fuzz/support/fuzz_support.h"
#include "pc/video/graph.h"
#include "tools/imagesrc/image_source.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<imagesrc::SourceImage> images;
  std::string error;
  if (!imagesrc::ParseImageSource(std::string(fuzz::Text({data, size})), images, error)) {
    FUZZ_CHECK(!error.empty(), "a refused source says why");
    return 0;
  }
  for (const auto& image : images) {
    FUZZ_CHECK(image.width >= 1 && image.height >= 1 && static_cast<int>(image.rows.size()) == image.height,
               "a picture has its rows");
    const std::vector<std::uint8_t> block = imagesrc::EncodeImageBlock(image);
    const std::size_t row_bytes = static_cast<std::size_t>(image.width + 7) / 8;
    FUZZ_CHECK(block.size() == 4 + 4 * row_bytes * static_cast<std::size_t>(image.height),
               "an image block holds four planes of the picture's rows");
    FUZZ_CHECK(block[0] + 256 * block[1] == image.width && block[2] + 256 * block[3] == image.height,
               "an image block begins with its width and height");
  }
  return 0;
}
