// A picture toolkit over a fresh machine and drive, with helpers that write
// font libraries and message files into the drive's root.
#pragma once

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "formats/glyph_set.h"
#include "formats/message_file.h"
#include "pictoolkit/toolkit_state.h"
#include "tests/pc/drive_fixture.h"
#include "tests/pc/screen_probe.h"

namespace pic_test {

inline std::string Bytes(const std::vector<std::uint8_t>& b) { return std::string(b.begin(), b.end()); }

// A member of w x h whose glyph c is filled by fill(c, row, column).
template <typename Fill>
formats::FontMemberSource Member(const std::string& name, int w, int h, Fill fill) {
  formats::FontMemberSource m;
  m.name = name;
  m.header.width = static_cast<std::uint16_t>(w);
  m.header.height = static_cast<std::uint16_t>(h);
  const int row_bytes = formats::GlyphRowBytes(w);
  m.glyphs.assign(static_cast<std::size_t>(256 * h * row_bytes), 0);
  for (int c = 0; c < 256; ++c)
    for (int r = 0; r < h; ++r)
      for (int p = 0; p < w; ++p)
        if (fill(c, r, p))
          m.glyphs[static_cast<std::size_t>((c * h + r) * row_bytes + p / 8)] |= static_cast<std::uint8_t>(0x80 >> (p % 8));
  return m;
}

// Every glyph a full block of its cell.
inline formats::FontMemberSource SolidMember(const std::string& name, int w, int h) {
  return Member(name, w, h, [](int, int, int) { return true; });
}

class PicTest : public pc_test::DriveTest {
 protected:
  void SetUp() override {
    DriveTest::SetUp();
    tk = std::make_unique<pictoolkit::ToolkitState>(*screen.ega, *screen.graph);
  }
  void PutLibrary(const std::vector<formats::FontMemberSource>& members) {
    Put("pic_font.lib", Bytes(formats::WriteFontLibrary(members)));
  }
  void PutShippedFonts() {
    std::ifstream in(std::string(QUARTEX_BUILD_DIR) + "/install/SYSTEM/pic_font.lib", std::ios::binary);
    ASSERT_TRUE(in) << "the shipped font library is not built";
    std::stringstream s;
    s << in.rdbuf();
    Put("pic_font.lib", s.str());
  }
  void PutMessages(const std::string& name, const std::vector<formats::MessageSource>& messages) {
    std::string error;
    const auto bytes = formats::WriteMessageFile(messages, error);
    ASSERT_TRUE(bytes) << error;
    Put(name, Bytes(*bytes));
  }
  // Pixels of a region that differ between two screens.
  static int Differences(const testing_pc::Screen& a, const testing_pc::Screen& b, int x0, int y0, int w, int h) {
    int n = 0;
    for (int y = y0; y < y0 + h; ++y)
      for (int x = x0; x < x0 + w; ++x) n += a.Pixel(x, y) != b.Pixel(x, y);
    return n;
  }

  testing_pc::Screen screen;
  std::unique_ptr<pictoolkit::ToolkitState> tk;
};

}  // namespace pic_test
