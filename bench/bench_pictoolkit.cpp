// Text of the picture programs through the adapter's register model: one
// full 640-pixel line in the normal font with the font loaded from the
// library first, and a screen of text-window lines (27 of 90 characters),
// each in style 0 (one glyph a character, as the text window's line
// renderer draws) and style 1 (a glyph and its white copy).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

#include "pc/machine/machine.h"
#include "pictoolkit/fonts.h"
#include "pictoolkit/toolkit_state.h"

namespace {

namespace fs = std::filesystem;

// A machine whose drive holds the shipped font library.
struct FontBench {
  FontBench() : ega_state(std::make_unique<pc::EgaState>()), ega(*ega_state), graph(ega), tk(ega, graph) {
    char pattern[] = "/tmp/quartex-bench-XXXXXX";
    root = mkdtemp(pattern);
    fs::copy_file(std::string(QUARTEX_BUILD_DIR) + "/install/SYSTEM/pic_font.lib", root / "pic_font.lib");
    pc::MachineOptions options;
    options.drive_root = root.string();
    pc::InstallMachine(pc::Machine::Create(options));
    pc::ResetAdapter(*ega_state);
    graph.Init(pc::graph::kDriverVga, pc::graph::kModeHigh);
  }
  ~FontBench() {
    pc::InstallMachine(nullptr);
    fs::remove_all(root);
  }
  fs::path root;
  std::unique_ptr<pc::EgaState> ega_state;
  pc::Ega ega;
  pc::Graph graph;
  pictoolkit::ToolkitState tk;
};

std::string Line(int characters) {
  std::string s;
  for (int i = 0; i < characters; ++i) s.push_back(static_cast<char>(0x80 + i % 64));
  return s;
}

void BM_LoadFontAndDrawA640PixelLine(benchmark::State& st) {
  FontBench b;
  const std::string line = Line(80);
  b.tk.font.text_colour = 1;
  for (auto _ : st) {
    if (pictoolkit::LoadFont(b.tk, pictoolkit::kNormalFont) != 1) st.SkipWithError("no font");
    pictoolkit::DrawFontText(b.tk, 1, 100, line, static_cast<int>(st.range(0)));
    benchmark::DoNotOptimize(b.ega_state->planes[0][8000]);
  }
}
BENCHMARK(BM_LoadFontAndDrawA640PixelLine)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_LoadFontOnly(benchmark::State& st) {
  FontBench b;
  for (auto _ : st) benchmark::DoNotOptimize(pictoolkit::LoadFont(b.tk, pictoolkit::kNormalFont));
}
BENCHMARK(BM_LoadFontOnly)->Unit(benchmark::kMicrosecond);

void BM_ScreenOfTextWindowLines(benchmark::State& st) {
  FontBench b;
  const std::string line = Line(90);
  b.tk.font.text_colour = 1;
  for (auto _ : st) {
    if (pictoolkit::LoadFont(b.tk, pictoolkit::kWindowFont) != 1) st.SkipWithError("no font");
    for (int row = 0; row < 27; ++row)
      pictoolkit::DrawFontText(b.tk, 6, 12 * row + 10, line, static_cast<int>(st.range(0)));
    benchmark::DoNotOptimize(b.ega_state->planes[0][8000]);
  }
}
BENCHMARK(BM_ScreenOfTextWindowLines)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
