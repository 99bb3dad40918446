// Opening a full text window with a text of 150 lines and closing it
// again: the status line and the window saved (the window to store_2.tmp),
// frame, title bar, scroll bar, the links gathered and the first page
// drawn in the shipped fonts, then Esc, the window and the status line
// restored.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "imaging/picture_kit.h"
#include "imaging/virtual_buffer.h"
#include "pc/input/input_queue.h"
#include "pc/input/key_table.h"
#include "pc/input/poll.h"
#include "pc/machine/machine.h"
#include "pc/video/program_screen.h"
#include "pictoolkit/text_window.h"

namespace {

namespace fs = std::filesystem;
namespace pt = pictoolkit;

void UseBenchMachine() {
  static bool done = false;
  if (done) return;
  char pattern[] = "/tmp/quartex-bench-textwindow-XXXXXX";
  if (mkdtemp(pattern) == nullptr) std::abort();
  static const fs::path root = pattern;
  std::atexit([] { fs::remove_all(root); });
  pc::MachineOptions o;
  o.drive_root = root.string();
  pc::InstallMachine(pc::Machine::Create(o));
  // The shipped fonts, so that the lines are drawn as in the programs.
  fs::copy_file(std::string(QUARTEX_BUILD_DIR) + "/install/SYSTEM/pic_font.lib", root / "pic_font.lib");
  if (imaging::SelectDisplay(pc::ThisEga(), imaging::kDisplayEga) != imaging::kKitOk ||
      imaging::EnterGraphicsMode(pc::ThisGraph()) != imaging::kKitOk)
    std::abort();
  done = true;
}

// A text of 150 lines of 60 characters, every third with a link.
pt::WindowText LongText() {
  pt::WindowText t;
  for (int i = 1; i <= 150; ++i) {
    std::string line = "Line " + std::to_string(i) + " of the help text, ";
    if (i % 3 == 0) line += "see $page " + std::to_string(i) + "$ ";
    line.resize(60, '.');
    t.lines.push_back(line);
    if (i % 3 == 0) t.link_targets.push_back(i);
  }
  return t;
}

// Arguments: the window's width and height (445 x 175 is the standard window).
void BM_OpenAndCloseFullTextWindow(benchmark::State& st) {
  const int w = static_cast<int>(st.range(0));
  const int h = static_cast<int>(st.range(1));
  const int x = w > 500 ? 0 : 80;  // the origin before the window's move by (20, 30)
  const int y = h > 200 ? 0 : 50;
  UseBenchMachine();
  pt::ToolkitState kit(pc::ThisEga(), pc::ThisGraph());
  kit.delay = [](int) {};
  for (int n = 0; n < pt::kIconCount; ++n) {
    for (auto* table : {&kit.icons.normal, &kit.icons.pressed}) {
      auto& b = (*table)[static_cast<std::size_t>(n)];
      if (imaging::CreateBuffer(20, 12, b) != imaging::kKitOk ||
          imaging::FillBuffer(pc::ThisEga(), b, 1, 0, 0, 19, 11) != imaging::kKitOk)
        std::abort();
    }
  }
  const pt::TextWindowEdition edition = pt::EditorTextWindowEdition(kit);
  pt::WindowText text = LongText();
  // The user presses Esc as soon as the window waits.
  pc::SetIdleAnswer([] {
    pc::InputQueue& q = pc::ThisMachine().block().input;
    const pc::HostEvent esc[] = {{pc::kHostKeyDown, pc::keys::kScanEsc, 0, 0, 0, 0},
                                 {pc::kHostKeyUp, pc::keys::kScanEsc, 0, 0, 0, 0}};
    pc::input::Push(q, esc, 2);
  });
  for (auto _ : st) {
    benchmark::DoNotOptimize(pt::ShowTextWindow(kit, edition, x, y, w, h, 0, pt::kInformation, pt::kFullWindow, text));
  }
  pc::SetIdleAnswer(nullptr);
  for (auto* table : {&kit.icons.normal, &kit.icons.pressed})
    for (auto& b : *table) imaging::FreeBuffer(b);
}
// The standard window, and the largest the screen holds after the move by (20, 30).
BENCHMARK(BM_OpenAndCloseFullTextWindow)->Args({445, 175})->Args({600, 280})->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
