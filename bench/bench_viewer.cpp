// From a key press to the next solution on the screen in the viewer: PgDn
// or PgUp moves between two principal solutions, whose concepts and texts
// are filled from their patterns, whose pictures folian extracts from a
// library of 100 members, revealed in the common view. The machine's waits
// cost no time here, so what is measured is the viewer's own work: first
// the picture alone, then the whole screen of the view (boxes, the concept
// and the text drawn in their panes in the shipped fonts and patterns).
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "imaging/picture_kit.h"
#include "imaging/picture_library.h"
#include "pane_picture.h"
#include "pc/dos/dos.h"
#include "pc/input/key_table.h"
#include "pc/machine/machine.h"
#include "pc/video/program_screen.h"
#include "viewer/dispatch.h"
#include "viewer/screen_windows.h"
#include "viewer/view_modes.h"

namespace {

namespace fs = std::filesystem;

std::string BaseText(const std::vector<std::string>& lines) {
  std::string body;
  for (const std::string& l : lines) body += static_cast<char>(l.size()) + l;
  return std::string{static_cast<char>(body.size() & 0xFF), static_cast<char>(body.size() >> 8)} + body;
}

void Write(const std::string& name, const std::string& bytes) {
  if (pc::dos::WriteFileReplacing(name, std::vector<std::uint8_t>(bytes.begin(), bytes.end())) != pc::dos::kOk)
    std::abort();
}

struct Bench {
  std::unique_ptr<viewer::Viewer> v;
  viewer::ViewWindows w;
};

Bench& UseBenchViewer() {
  static Bench* bench = nullptr;
  if (bench) return *bench;
  const fs::path root = bench::InstallBenchMachine("viewer");
  fs::create_directories(root / "IMAGES");
  fs::create_directories(root / "DATA");
  bench::WritePaneLibrary("IMAGES\\PRM_3.LIB");
  for (const char* shipped : {"pic_font.lib", "taverlin.pat", "taverlin.hlp"})
    fs::copy_file(std::string(QUARTEX_BUILD_DIR) + "/install/SYSTEM/" + shipped, root / shipped);
  const std::string text = BaseText({"Change the @      @ of the @    @", "between @      @ and @      @",
                                     "so that both indicators are served", "by the same element"});
  Write("DATA\\prm.txt", text + text);
  imaging::SelectDisplay(pc::ThisEga(), imaging::kDisplayVgaEga);
  imaging::EnterGraphicsMode(pc::ThisGraph());

  bench = new Bench;
  bench->v = std::make_unique<viewer::Viewer>(pc::ThisEga(), pc::ThisGraph());
  viewer::Viewer& v = *bench->v;
  if (v.config.Open() != pc::dos::kOk) std::abort();
  v.config.WriteWord(viewer::kViewModeWord, viewer::VIEW_COMMON);
  v.delay = [](int) {};
  v.results.names = {"Title", "Task", "width", "beam", "weight", "strength"};
  formats::SolutionContradiction c;
  c.header.parameter_name = 3;
  c.header.element_name = 4;
  c.header.minimum = 0.7f;
  c.header.maximum = 25.0f;
  c.header.sides[0].indicator_name = 5;
  c.header.sides[1].indicator_name = 6;
  c.principal = {{0, 312, 2, 0, 0}, {static_cast<std::uint32_t>(text.size()), 313, 2, 0, 0}};
  v.results.contradictions = {c};
  v.state.current_view = viewer::kPrincipalView;
  v.state.views_open = 1;
  bench->w.show_pane = [&v](const viewer::PanePlace& p) {
    if (p.kind == viewer::kPicturePaneKind) viewer::RevealPanePicture(v, p.x, p.y);
  };
  return *bench;
}

// PgDn and PgUp in turn; the picture of the solution shown last must be on
// the screen, revealed at (273, 61).
void MoveBetweenSolutions(benchmark::State& state, Bench& b) {
  b.v->state.principal_index = 0;
  bool down = true;
  for (auto _ : state) {
    b.v->state.key_character = 0;
    b.v->state.key_scan = down ? pc::keys::kScanPgDn : pc::keys::kScanPgUp;
    viewer::DispatchCommand(*b.v, b.w, 1);
    down = !down;
  }
  if (b.v->state.principal_index != (down ? 0 : 1)) state.SkipWithError("the solution did not change");
  // The picture of the solution shown last is on the screen, revealed at (273, 61).
  const int n = down ? 312 : 313;
  for (int y = 0; y < 160; y += 7)
    for (int x = 0; x < 249; x += 5)
      // The element's name is written over the picture at rows 107 and 184.
      if ((61 + y < 105 || 61 + y > 120) && (61 + y < 182 || 61 + y > 197))
        if (pc::ThisEga().PixelAt(0, 273 + x, 61 + y) != ((x / (3 + n % 5)) ^ (y / 4 + n)) % 16)
          return state.SkipWithError("the picture is not on the screen");
}

void BM_NextSolutionOnTheScreen(benchmark::State& state) { MoveBetweenSolutions(state, UseBenchViewer()); }
BENCHMARK(BM_NextSolutionOnTheScreen)->Unit(benchmark::kMillisecond);

void BM_NextSolutionOnTheWholeScreen(benchmark::State& state) {
  Bench& b = UseBenchViewer();
  b.v->state.contradiction_shown = 0;  // the concept in the left pane, as after F3
  viewer::ViewWindows picture_only = b.w;
  b.w = viewer::ScreenViewWindows(*b.v);
  MoveBetweenSolutions(state, b);
  b.w = picture_only;
}
BENCHMARK(BM_NextSolutionOnTheWholeScreen)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
