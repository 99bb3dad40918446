// The font library pic_font.lib: any bytes load a font or are refused with
// the loaded font unchanged, and a loaded font draws each glyph inside its
// cell, never past the screen or the page.
//
// Input: the library, the file separator, then bytes that pick a member
// name, characters and places.
#include <algorithm>
#include <memory>
#include <string>

#include "fuzz/support/fuzz_support.h"
#include "pc/video/ega.h"
#include "pc/video/graph.h"
#include "pictoolkit/fonts.h"
#include "pictoolkit/toolkit_state.h"

namespace {

constexpr std::string_view kNames[] = {"chegaga.fon", "CEGAG.FON", "cegaga.fon", "ctrips.fon", "chigh.fon", "x.fon"};

struct Screen {
  Screen() : state(std::make_unique<pc::EgaState>()), ega(*state), graph(ega), tk(ega, graph) {
    pc::ResetAdapter(*state);
    graph.Init(pc::graph::kDriverVga, pc::graph::kModeHigh);
  }
  std::unique_ptr<pc::EgaState> state;
  pc::Ega ega;
  pc::Graph graph;
  pictoolkit::ToolkitState tk;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::UseMachine();
  fuzz::ClearDrive();
  static Screen screen;
  const auto parts = fuzz::SplitFiles(data, size, 2);
  fuzz::PutFile("pic_font.lib", parts[0]);
  const auto pick = parts[1];
  const auto byte = [&](std::size_t i) { return i < pick.size() ? pick[i] : std::uint8_t{0}; };

  pictoolkit::ToolkitState& tk = screen.tk;
  tk.font = pictoolkit::FontState{};
  tk.font.cell_width = 3;
  tk.font.cell_height = 2;
  tk.font.glyphs[0] = 0xA5;
  const pictoolkit::FontState before = tk.font;
  const std::string_view name = kNames[byte(0) % std::size(kNames)];
  if (pictoolkit::LoadFont(tk, name) != 1) {
    FUZZ_CHECK(tk.font.cell_width == before.cell_width && tk.font.cell_height == before.cell_height &&
                   tk.font.glyphs == before.glyphs,
               "a library that is refused leaves the loaded font as it was");
    return 0;
  }
  const int w = tk.font.cell_width, h = tk.font.cell_height;
  FUZZ_CHECK(w >= 1 && w <= 64 && h >= 1 && h <= 64, "a loaded font has a cell of the screen");
  for (std::size_t i = 1; i + 4 < pick.size() && i < 40; i += 5) {
    const int x = (byte(i) | byte(i + 1) << 8) % 800 - 80;
    const int y = byte(i + 2) * 2 - 100;
    const std::uint8_t code = byte(i + 3);
    const int style = byte(i + 4) % 3;
    const fuzz::ScreenGuard guard(*screen.state);
    pictoolkit::DrawFontText(tk, x, y, std::string(1, static_cast<char>(code == 0 ? 1 : code)), style);
    FUZZ_CHECK(!guard.ChangedOutside(*screen.state, x - 1, y - 1, x + w - 1, y + h - 1),
               "a glyph draws inside its cell and its copy, never past the page");
  }
  return 0;
}
