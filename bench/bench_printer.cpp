// Costs of the printer's pages: a hardcopy of the whole screen (a bit-image
// job of 44 bands at 120 dots an inch) rendered into a PDF, for a screen of
// windows and text and for one of noise, where no dot is like its neighbour;
// and a full page of text.
#include "bench/bench_screen.h"
#include "pc/video/ega.h"
#include "pc/video/graph.h"
#include "pc/machine/printer_pages.h"
#include "pc/machine/printer_pdf.h"
#include "pc/machine/printer.h"
#include "toolkit/hardcopy.h"

#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

namespace {

using bench::Screen;

// Windows with frames and lines of text, as the shell's screens are.
std::vector<std::uint8_t> WindowsHardcopy() {
  Screen s;
  s.graph.SetFillStyle(pc::graph::kSolidFill, 9);
  s.graph.Bar(0, 0, 639, 349);
  for (int w = 0; w < 4; ++w) {
    const int x = 20 + 150 * w, y = 30 + 60 * w;
    s.graph.SetFillStyle(pc::graph::kSolidFill, 15);
    s.graph.Bar(x, y, x + 300, y + 200);
    s.graph.SetColour(0);
    s.graph.Rectangle(x, y, x + 300, y + 200);
    for (int line = 0; line < 18; ++line) s.graph.OutTextXY(x + 8, y + 8 + 10 * line, "Indicator 12: weight 0.75, up");
  }
  return toolkit::HardcopyStream(s.graph, 0, 639, 0, 349, "", 2);
}

std::vector<std::uint8_t> NoiseHardcopy() {
  Screen s;
  std::mt19937 random(1);
  for (auto& plane : s.state->planes)
    for (auto& byte : plane) byte = static_cast<std::uint8_t>(random());
  return toolkit::HardcopyStream(s.graph, 0, 639, 0, 349, "", 2);
}

std::vector<std::uint8_t> TextPage() {
  std::string page;
  for (int line = 0; line < 66; ++line) {
    for (int c = 0; c < 80; ++c) page.push_back(static_cast<char>(0x41 + (line + c) % 26));
    page += "\r\n";
  }
  return {page.begin(), page.end()};
}

void RenderToPdf(benchmark::State& st, const std::vector<std::uint8_t>& stream) {
  std::string pdf, summary;
  for (auto _ : st) {
    if (!pc::printer::RenderStream(stream, pdf, summary)) st.SkipWithError(summary.c_str());
    benchmark::DoNotOptimize(pdf.data());
  }
  st.counters["stream_kB"] = static_cast<double>(stream.size()) / 1000.0;
  st.counters["pdf_kB"] = static_cast<double>(pdf.size()) / 1000.0;
}

void BM_WindowsHardcopyToPdf(benchmark::State& st) { RenderToPdf(st, WindowsHardcopy()); }
BENCHMARK(BM_WindowsHardcopyToPdf)->Unit(benchmark::kMillisecond);

void BM_NoiseHardcopyToPdf(benchmark::State& st) { RenderToPdf(st, NoiseHardcopy()); }
BENCHMARK(BM_NoiseHardcopyToPdf)->Unit(benchmark::kMillisecond);

void BM_TextPageToPdf(benchmark::State& st) { RenderToPdf(st, TextPage()); }
BENCHMARK(BM_TextPageToPdf)->Unit(benchmark::kMillisecond);

// The reading of the stream alone, without the document.
void BM_NoiseHardcopyRead(benchmark::State& st) {
  const auto stream = NoiseHardcopy();
  for (auto _ : st) benchmark::DoNotOptimize(pc::printer::ReadPrinterStream(stream));
}
BENCHMARK(BM_NoiseHardcopyRead)->Unit(benchmark::kMillisecond);

}  // namespace
