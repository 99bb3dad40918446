// Costs of the adapter and the graphics library: a frame of the visible
// page in 32-bit pixels, a full-screen bar, random lines.
#include "bench/bench_screen.h"
#include "pc/video/ega.h"
#include "pc/video/graph.h"
#include "pc/video/screen_image.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <vector>

namespace {

using Bench = bench::Screen;

// Noise keeps the picture from being uniform, and the fixed seed 1 repeats it in each run. The
// filling and the allocation of the pixels stand before the loop, so only the conversion is timed.
void BM_RenderVisiblePage(benchmark::State& st) {
  Bench b;
  std::mt19937 random(1);
  for (auto& plane : b.state->planes)
    for (auto& byte : plane) byte = static_cast<std::uint8_t>(random());
  std::vector<std::uint32_t> pixels(640 * 350);
  for (auto _ : st) {
    pc::RenderVisiblePage(*b.state, pixels);
    benchmark::DoNotOptimize(pixels.data());
  }
}
BENCHMARK(BM_RenderVisiblePage)->Unit(benchmark::kMillisecond);

void BM_FullScreenBar(benchmark::State& st) {
  Bench b;
  int colour = 0;
  for (auto _ : st) {
    // The mask takes the colour through 1 to 15 and then to 0 (16 & 15 = 0), so each bar differs
    // from the one it covers.
    b.graph.SetFillStyle(pc::graph::kSolidFill, ++colour & 15);
    b.graph.Bar(0, 0, 639, 349);
    benchmark::DoNotOptimize(b.state->planes[0][0]);
  }
}
BENCHMARK(BM_FullScreenBar)->Unit(benchmark::kMillisecond);

void BM_ThousandRandomLines(benchmark::State& st) {
  Bench b;
  std::mt19937 random(2);
  std::vector<int> coords(4000);
  // Even entries are x in 0..639, odd ones y in 0..349; four in a row make one line, so 4000
  // entries give 1000 lines.
  for (std::size_t i = 0; i < coords.size(); ++i) coords[i] = static_cast<int>(random() % (i % 2 ? 350 : 640));
  for (auto _ : st) {
    for (std::size_t i = 0; i < coords.size(); i += 4) {
      b.graph.SetColour(static_cast<int>(i) & 15);
      b.graph.Line(coords[i], coords[i + 1], coords[i + 2], coords[i + 3]);
    }
    benchmark::DoNotOptimize(b.state->planes[0][0]);
  }
}
BENCHMARK(BM_ThousandRandomLines)->Unit(benchmark::kMillisecond);

}  // namespace
