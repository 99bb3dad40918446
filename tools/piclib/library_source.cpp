// A library source read, its pictures encoded, the library put together.
#include "tools/piclib/library_source.h"

#include <png.h>

#include <algorithm>
#include <cctype>
#include <string_view>

#include "imaging/pcx.h"
#include "imaging/picture_library.h"
#include "tools/common/source_text.h"
#include "tools/common/tool_files.h"
#include "tools/imagesrc/image_source.h"
#include "tools/piclib/drawing_source.h"

namespace piclib {
namespace {

// Builds one picture library from a source that mixes three kinds of picture. BuildLibrary goes
// through the source once, offering every line to the DrawingReader first, then handling macros
// and png lines itself. What remains becomes the text for ParseImageSource. The three kinds meet
// again as PcxPixels, are encoded with the same default colours and gathered as named members,
// which are checked, sorted and packed last. A failure leaves its message in error and makes the
// result false.
constexpr std::string_view kPngWord = "png";
constexpr std::string_view kMacrosWord = "macros";

std::vector<std::uint8_t> Encode(const imaging::PcxPixels& pixels) {
  return imaging::EncodePcx(pixels, imaging::DefaultScreenColours());
}

// Rows are appended one after another, so the pixel at (x, y) lies at y * width + x when the rows
// have the stated width. A digit gives its own value and a letter counts on from 10 in either
// case: 'f' or 'F' becomes 5 + 10 = 15.
imaging::PcxPixels FromSource(const imagesrc::SourceImage& image) {
  imaging::PcxPixels p;
  p.width = image.width;
  p.height = image.height;
  for (const std::string& row : image.rows)
    for (const char c : row)
      p.colours.push_back(static_cast<std::uint8_t>(std::isdigit(static_cast<unsigned char>(c))
                                                        ? c - '0'
                                                        : std::tolower(static_cast<unsigned char>(c)) - 'a' + 10));
  return p;
}

bool FromPng(const std::string& path, imaging::PcxPixels& out, std::string& error) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) {
    error = path + ": not a PNG file that can be read";
    return false;
  }
  // Set between the two read calls, this makes libpng convert whatever the file holds to three
  // bytes a pixel, which the loop below relies on.
  image.format = PNG_FORMAT_RGB;
  if (image.width < 1 || image.width > 640 || image.height < 1 || image.height > 409) {
    // The finishing read would release libpng's reading state; leaving before it means freeing
    // that state here.
    png_image_free(&image);
    error = path + ": size outside 1..640 x 1..409";
    return false;
  }
  std::vector<std::uint8_t> rgb(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) {
    error = path + ": " + image.message;
    return false;
  }
  const imaging::ScreenColours screen = imaging::DefaultScreenColours();
  out.width = static_cast<int>(image.width);
  out.height = static_cast<int>(image.height);
  // Each step takes one pixel, packed with red highest: bytes 255, 128, 0 make 0xFF8000. The
  // result is an index into the same default colours that Encode writes, so the two must stay the
  // same set.
  for (std::size_t i = 0; i + 2 < rgb.size(); i += 3)
    out.colours.push_back(imaging::NearestColour(screen, std::uint32_t{rgb[i]} << 16 | rgb[i + 1] << 8 | rgb[i + 2]));
  return true;
}

}  // namespace

bool BuildLibrary(const std::string& source, const std::string& folder, std::vector<std::uint8_t>& library,
                  std::string& error) {
  // The png lines and the drawing blocks are taken out (blank in their
  // place, so that the picture reader's line numbers stay right); the rest
  // is a picture source.
  std::string pictures;
  std::vector<imaging::NamedBytes> members;
  DrawingReader drawings;
  bool ok = true;
  tools::ForEachSourceLine(source, [&](int number, std::string_view line) {
    const auto [word, rest] = tools::SplitWord(line);
    // The reader is asked first so that a line inside an open block is never mistaken for a png or
    // macros line.
    if (drawings.Take(number, line)) {
      line = {};
    } else if (word == kMacrosWord && ok) {
      // Macros kept in a file of their own, shared by several libraries.
      const auto [file, more] = tools::SplitWord(rest);
      std::string text;
      if (file.empty() || !more.empty()) {
        error = "line " + std::to_string(number) + ": expected 'macros FILE'";
        ok = false;
      } else if (!tools::ReadSourceFile(folder + "/" + std::string(file), text)) {
        error = "line " + std::to_string(number) + ": cannot read " + std::string(file);
        ok = false;
      } else if (!drawings.TakeMacros(std::string(file), text)) {
        error = drawings.error();
        ok = false;
      }
      line = {};
    } else if (word == kPngWord && ok) {
      const auto [name, file_and_more] = tools::SplitWord(rest);
      const auto [file, more] = tools::SplitWord(file_and_more);
      imaging::PcxPixels pixels;
      if (name.empty() || file.empty() || !more.empty()) {
        error = "line " + std::to_string(number) + ": expected 'png NAME FILE'";
        ok = false;
      } else if (!FromPng(folder + "/" + std::string(file), pixels, error)) {
        error = "line " + std::to_string(number) + ": " + error;
        ok = false;
      } else {
        members.push_back({std::string(name), Encode(pixels)});
      }
      line = {};
    }
    pictures.append(line).push_back('\n');
  });
  // Once ok is false, later png and macros lines are no longer handled, so the message of the one
  // that failed first is kept.
  if (!ok) return false;
  if (!drawings.Finish()) {
    error = drawings.error();
    return false;
  }
  for (Drawing& d : drawings.drawings()) members.push_back({d.name, Encode(d.pixels)});
  std::vector<imagesrc::SourceImage> images;
  if (!imagesrc::ParseImageSource(pictures, images, error)) return false;
  for (const imagesrc::SourceImage& image : images) members.push_back({image.name, Encode(FromSource(image))});
  // This comes before the sort, which compares the MemberName forms and so needs each of them to
  // be usable.
  for (const imaging::NamedBytes& m : members)
    if (imaging::MemberName(m.name).empty()) {
      error = "'" + m.name + "' is not a DOS 8.3 name";
      return false;
    }
  std::sort(members.begin(), members.end(),
            [](const imaging::NamedBytes& a, const imaging::NamedBytes& b) { return imaging::MemberName(a.name) < imaging::MemberName(b.name); });
  if (!imaging::EncodeLibrary(members, library)) {
    error = "two members of one name, or too many members";
    return false;
  }
  return true;
}

}  // namespace piclib
