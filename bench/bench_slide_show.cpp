// Slide shows of the largest area, 320 x 200, over 100 pictures: building
// the show from 100 PCX files as F5 captures them, and playing it back with
// no delay (the blocks of each frame drawn, the keyboard and mouse polled
// between frames). Each reports its time a frame.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "formats/flic_file.h"
#include "imaging/pcx.h"
#include "imaging/picture_kit.h"
#include "pane_picture.h"
#include "pc/dos/dos.h"
#include "pc/input/keyboard.h"
#include "pc/input/poll.h"
#include "pc/video/program_screen.h"
#include "piceditor/editor.h"
#include "piceditor/slide_show.h"

namespace {

constexpr int kFrames = 100;
constexpr int kWidth = 320, kHeight = 200;

// Frame k: a still background with a ball of 40 x 40 that moves 3 pixels
// a frame and a bar that grows, as an animation drawn for a show would.
std::vector<std::uint8_t> Frame(int k) {
  imaging::PcxPixels p;
  p.width = kWidth + 1;
  p.height = kHeight + 1;
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < p.width; ++x) {
      int colour = ((x / 16) ^ (y / 12)) % 8;
      const int bx = 20 + 3 * k % 260, by = 30 + 2 * k % 140;
      if ((x - bx) * (x - bx) + (y - by) * (y - by) < 400) colour = 12;
      if (y >= 185 && x < 3 * k) colour = 14;
      p.colours.push_back(static_cast<std::uint8_t>(colour));
    }
  return imaging::EncodePcx(p, imaging::DefaultScreenColours());
}

piceditor::Editor& BenchEditor() {
  static piceditor::Editor* editor = nullptr;
  if (editor) return *editor;
  bench::InstallBenchMachine("slide-show");
  imaging::SelectDisplay(pc::ThisEga(), imaging::kDisplayVgaEga);
  imaging::EnterGraphicsMode(pc::ThisGraph());
  editor = new piceditor::Editor(pc::ThisEga(), pc::ThisGraph());
  if (editor->config.Open() != pc::dos::kOk || !editor->config.WriteText(piceditor::kPictureDirectory, "C:\\"))
    std::abort();
  imaging::CreateBuffer(510, 250, editor->area_buffer);
  imaging::CreateBuffer(510, 250, editor->block_buffer);
  for (int k = 0; k < kFrames; ++k)
    if (pc::dos::WriteFileReplacing("C:\\FLIC_" + std::to_string(k) + ".PCC", Frame(k)) != pc::dos::kOk)
      std::abort();
  return *editor;
}

void PerFrame(benchmark::State& state) {
  state.counters["per_frame"] = benchmark::Counter(static_cast<double>(state.iterations()) * kFrames,
                                                   benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_BuildShowFrom100Pictures(benchmark::State& state) {
  piceditor::Editor& e = BenchEditor();
  for (auto _ : state) piceditor::BuildOrPlayFlic(e, "C:\\SHOW.MOV", kWidth, kHeight, piceditor::kFlicBuild);
  std::vector<std::uint8_t> bytes;
  formats::FlicShow show;
  if (pc::dos::ReadWholeFile("C:\\SHOW.MOV", bytes) != pc::dos::kOk ||
      formats::ReadFlicShow(bytes, show) != formats::FlicProblem::kNone || show.frames.size() != kFrames - 1)
    state.SkipWithError("no show of 99 delta frames");
  state.counters["file_bytes"] = static_cast<double>(bytes.size());
  PerFrame(state);
}
BENCHMARK(BM_BuildShowFrom100Pictures)->Unit(benchmark::kMillisecond);

// One pass of the show as the player makes it: the file read and checked,
// the first picture drawn, then every delta frame after a poll for a key.
void BM_PlayShowOf100Pictures(benchmark::State& state) {
  piceditor::Editor& e = BenchEditor();
  piceditor::BuildOrPlayFlic(e, "C:\\SHOW.MOV", kWidth, kHeight, piceditor::kFlicBuild);
  for (auto _ : state) {
    std::vector<std::uint8_t> bytes;
    formats::FlicShow show;
    if (pc::dos::ReadWholeFile("C:\\SHOW.MOV", bytes) != pc::dos::kOk ||
        formats::ReadFlicShow(std::move(bytes), show) != formats::FlicProblem::kNone) {
      state.SkipWithError("no show");
      break;
    }
    piceditor::DrawFlicPicture(e.ega, show, 32, 31);
    const pc::BusyScope busy;
    for (std::size_t i = 0; i < show.frames.size(); ++i) {
      std::uint16_t key = 0;
      if (pc::keyboard::KeyWaiting(key)) state.SkipWithError("a key");
      piceditor::DrawFlicFrame(e.ega, show, i, 32, 31);
    }
  }
  PerFrame(state);
}
BENCHMARK(BM_PlayShowOf100Pictures)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
