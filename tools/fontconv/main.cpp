// fontconv: derives the suite's bitmap fonts from a host console font.
//
//   fontconv --psf FONT [--top N] [--height H | --rows R,R,...] [--faces regular,bold]
//            [--glyphs SOURCE] (--cpp OUT --namespace NS --symbol NAME | --bin OUT)
#include "tools/common/tool_files.h"
#include "tools/fontconv/font_builder.h"

#include <cstdio>
#include <sstream>
#include <string>

namespace {

int Fail(const std::string& message) {
  std::fprintf(stderr, "fontconv: %s\n", message.c_str());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  std::string psf, glyphs, cpp, bin, ns = "fonts", symbol;
  fontconv::BuildOptions options;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const auto value = [&]() -> std::string {
      if (i + 1 >= argc) throw std::runtime_error(arg + " needs a value");
      return argv[++i];
    };
    try {
      if (arg == "--psf") psf = value();
      else if (arg == "--top") options.top = std::stoi(value());
      else if (arg == "--height") options.height = std::stoi(value());
      else if (arg == "--rows") {
        std::stringstream list(value());
        std::string row;
        while (std::getline(list, row, ',')) options.rows.push_back(std::stoi(row));
      } else if (arg == "--glyphs") glyphs = value();
      else if (arg == "--cpp") cpp = value();
      else if (arg == "--bin") bin = value();
      else if (arg == "--namespace") ns = value();
      else if (arg == "--symbol") symbol = value();
      else if (arg == "--faces") {
        options.faces.clear();
        std::stringstream list(value());
        std::string face;
        while (std::getline(list, face, ',')) {
          if (face == "regular") options.faces.push_back(fontconv::Face::kRegular);
          else if (face == "bold") options.faces.push_back(fontconv::Face::kBold);
          else return Fail("unknown face '" + face + "' (regular or bold)");
        }
      } else {
        return Fail("unknown argument '" + arg + "'");
      }
    } catch (const std::exception& e) {
      return Fail(std::string("bad argument ") + arg + ": " + e.what());
    }
  }
  if (psf.empty() || (cpp.empty() == bin.empty())) return Fail("usage: --psf FONT and one of --cpp OUT or --bin OUT");
  if (!cpp.empty() && symbol.empty()) return Fail("--cpp needs --symbol");
  if (options.height < 0 || options.height > 64 || options.rows.size() > 64) return Fail("a glyph has 1..64 rows");

  std::string error;
  std::vector<std::uint8_t> bytes;
  fontconv::BitmapFont font;
  if (!fontconv::ReadFileMaybeGzip(psf, bytes, error) || !fontconv::DecodePsf(bytes, font, error))
    return Fail(psf + ": " + error);
  fontconv::GlyphBlock block;
  if (!fontconv::BuildGlyphBlock(font, options, block, error)) return Fail(psf + ": " + error);
  if (!glyphs.empty()) {
    std::vector<std::uint8_t> text;
    fontconv::GlyphSource source;
    if (!fontconv::ReadFileMaybeGzip(glyphs, text, error)) return Fail(error);
    if (!fontconv::ParseGlyphSource(std::string(text.begin(), text.end()), block.width, block.height, source, error) ||
        !fontconv::ApplyGlyphSource(source, block, error))
      return Fail(glyphs + ": " + error);
  }
  const std::string output = cpp.empty() ? std::string(block.bytes.begin(), block.bytes.end())
                                         : fontconv::GlyphBlockToCpp(block, ns, symbol);
  const std::string& path = cpp.empty() ? bin : cpp;
  if (!tools::WriteOutputFile(path, output)) return Fail("cannot write " + path);
  return 0;
}
