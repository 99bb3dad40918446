// A full screen of opaque 8x10 text (80 columns x 35 rows) through the
// adapter's register model.
#include "pc/video/ega.h"
#include "toolkit/bitmap_text.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

void BM_FullScreenOpaqueText(benchmark::State& st) {
  auto state = std::make_unique<pc::EgaState>();
  pc::ResetAdapter(*state);
  pc::Ega ega(*state);
  toolkit::BitmapText text(ega);
  text.SetColours(0, 15);
  std::string line(79, 'x');
  for (int i = 0; i < 79; ++i) line[static_cast<std::size_t>(i)] = static_cast<char>(0x80 + i);
  for (auto _ : st) {
    // x = -8 puts character 1 into byte column 0; the string fills columns 0..78, the glyph column 79.
    for (int row = 0; row < 35; ++row) {
      text.DrawTextOpaque(-8 + 8, static_cast<std::int16_t>(row * 10), line);
      text.DrawGlyphAtColumn(0, static_cast<std::int16_t>(row * 10), 'A');
    }
    benchmark::DoNotOptimize(state->planes[0][0]);
  }
}
BENCHMARK(BM_FullScreenOpaqueText)->Unit(benchmark::kMillisecond);

}  // namespace
