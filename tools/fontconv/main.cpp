// fontconv: derives the suite's bitmap fonts from a host console font.
//
//   fontconv --psf FONT [--top N] [--height H | --rows R,R,...] [--width W] [--faces regular,bold]
//            [--glyphs SOURCE] (--cpp OUT --namespace NS --symbol NAME | --bin OUT | --fon OUT)
//   fontconv --library OUT MEMBER.FON...
// --fon writes one member of the picture programs' font library; --library
// gathers members into the library, each under its file name.
#include "formats/glyph_set.h"
#include "tools/common/tool_files.h"
#include "tools/fontconv/font_builder.h"

#include <cstdio>
#include <sstream>
#include <string>

namespace {

// Runs in one of two modes. With --library it gathers finished member files into one font library.
// Otherwise it reads the options, decodes the console font, builds the glyph block, lays the
// hand-drawn glyphs over it and writes the block in one of three forms. Each failure goes through
// Fail, which prints the reason and gives exit code 1; the output is written as the last step, so
// an earlier failure leaves an existing file alone.
int Fail(const std::string& message) {
  std::fprintf(stderr, "fontconv: %s\n", message.c_str());
  return 1;
}

}  // namespace

// The library of the member files given, named after their file names.
int WriteLibrary(int argc, char** argv) {
  if (argc < 4) return Fail("usage: --library OUT MEMBER.FON...");
  std::vector<formats::FontMemberSource> members;
  // argv[1] is --library and argv[2] the output, so the members start at 3.
  for (int i = 3; i < argc; ++i) {
    const std::string path = argv[i];
    std::string bytes;
    if (!tools::ReadSourceFile(path, bytes)) return Fail("cannot open " + path);
    formats::ByteReader r(bytes);
    formats::FontMemberSource m;
    m.header = formats::DecodeGlyphSetHeader(r);
    // Has to pass before the glyphs are copied: the copy starts behind the header and needs a file
    // at least that long.
    if (!r.ok() || !formats::IsGlyphSet(m.header)) return Fail(path + ": not a font member");
    m.glyphs.assign(bytes.begin() + static_cast<std::ptrdiff_t>(formats::kGlyphSetHeaderSize), bytes.end());
    if (m.glyphs.size() > formats::kFontGlyphCapacity)
      return Fail(path + ": " + std::to_string(m.glyphs.size()) + " bytes of glyphs, more than the " +
                  std::to_string(formats::kFontGlyphCapacity) + " a program loads");
    // For "fonts/A.FON" the slash is at 5 and the name starts at 6. Without a slash npos + 1 wraps
    // to 0, and the whole path is the name.
    m.name = path.substr(path.find_last_of('/') + 1);
    if (m.name.size() >= formats::kFontNameRoom) return Fail(path + ": a member name has at most 14 characters");
    members.push_back(std::move(m));
  }
  const auto library = formats::WriteFontLibrary(members);
  if (!tools::WriteOutputFile(argv[2], std::string_view(reinterpret_cast<const char*>(library.data()), library.size())))
    return Fail(std::string("cannot write ") + argv[2]);
  return 0;
}

int main(int argc, char** argv) {
  // Tested ahead of the option loop, which would refuse the plain file names that follow
  // --library.
  if (argc > 1 && std::string(argv[1]) == "--library") return WriteLibrary(argc, argv);
  std::string psf, glyphs, cpp, bin, fon, ns = "fonts", symbol;
  fontconv::BuildOptions options;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // Moves i on to the value, so the loop does not take it for an option. A missing value throws
    // and is reported by the same catch as a number that stoi refuses.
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
      else if (arg == "--fon") fon = value();
      else if (arg == "--width") options.width = std::stoi(value());
      else if (arg == "--namespace") ns = value();
      else if (arg == "--symbol") symbol = value();
      else if (arg == "--faces") {
        // The list given replaces the default regular face. Its order counts: with "regular,bold"
        // the bold glyphs follow the 256 regular ones.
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
  // Adds three truth values, so exactly one output must be named.
  if (psf.empty() || (!cpp.empty()) + (!bin.empty()) + (!fon.empty()) != 1)
    return Fail("usage: --psf FONT and one of --cpp OUT, --bin OUT or --fon OUT");
  if (!cpp.empty() && symbol.empty()) return Fail("--cpp needs --symbol");
  // A height of 0 passes because it stands for the height of the source.
  if (options.height < 0 || options.height > 64 || options.rows.size() > 64) return Fail("a glyph has 1..64 rows");

  std::string error;
  std::vector<std::uint8_t> bytes;
  fontconv::BitmapFont font;
  // Decoding runs only after a successful read; error holds the reason of whichever step failed.
  if (!fontconv::ReadFileMaybeGzip(psf, bytes, error) || !fontconv::DecodePsf(bytes, font, error))
    return Fail(psf + ": " + error);
  fontconv::GlyphBlock block;
  // The block comes before the hand-drawn glyphs because their parser needs the final cell size,
  // which the options may have changed.
  if (!fontconv::BuildGlyphBlock(font, options, block, error)) return Fail(psf + ": " + error);
  if (!glyphs.empty()) {
    std::vector<std::uint8_t> text;
    fontconv::GlyphSource source;
    // This error already names the path; those of the parser give only a line, so the path is
    // added to them below.
    if (!fontconv::ReadFileMaybeGzip(glyphs, text, error)) return Fail(error);
    if (!fontconv::ParseGlyphSource(std::string(text.begin(), text.end()), block.width, block.height, source, error) ||
        !fontconv::ApplyGlyphSource(source, block, error))
      return Fail(glyphs + ": " + error);
  }
  std::string output;
  if (!cpp.empty()) {
    output = fontconv::GlyphBlockToCpp(block, ns, symbol);
  } else if (!fon.empty()) {
    const auto member = fontconv::GlyphBlockToMember(block);
    output.assign(member.begin(), member.end());
  } else {
    // The bare glyph bytes, without the cell size: whoever reads the file must know it.
    output.assign(block.bytes.begin(), block.bytes.end());
  }
  // Follows the same order as the branches above; the option check left just one of the three
  // names filled.
  const std::string& path = !cpp.empty() ? cpp : !fon.empty() ? fon : bin;
  if (!tools::WriteOutputFile(path, output)) return Fail("cannot write " + path);
  return 0;
}
