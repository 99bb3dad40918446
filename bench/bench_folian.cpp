// One illustration as the viewer gets it: folian extracts a member from a
// library of 100 pictures into the current directory, and the kit shows the
// extracted picture on page 1. Measured with the exec of folian and without.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "imaging/picture_kit.h"
#include "imaging/picture_library.h"
#include "pane_picture.h"
#include "pc/dos/dos.h"
#include "pc/dos/exec.h"
#include "pc/machine/machine.h"
#include "pc/video/program_screen.h"

namespace {

namespace fs = std::filesystem;

void UseBenchMachine() {
  static bool done = false;
  if (done) return;
  bench::InstallBenchMachine("folian");
  bench::WritePaneLibrary("PRM_3.LIB");
  imaging::SelectDisplay(pc::ThisEga(), imaging::kDisplayVgaEga);
  imaging::EnterGraphicsMode(pc::ThisGraph());
  done = true;
}

void BM_ExtractWithFolianAndShowOnPageOne(benchmark::State& state) {
  UseBenchMachine();
  for (auto _ : state) {
    const auto r = pc::dos::Exec("FOLIAN.EXE", "e /m PRM_3.LIB P_312.PCC swap");
    if (r.error != pc::dos::kOk || r.exit_code != 0) state.SkipWithError("folian failed");
    if (imaging::DisplayPcx(pc::ThisEga(), "P_312.PCC", 0, 0, 1) != imaging::kKitOk) state.SkipWithError("not shown");
    pc::dos::Delete("P_312.PCC");
  }
}
BENCHMARK(BM_ExtractWithFolianAndShowOnPageOne)->Unit(benchmark::kMillisecond);

// folian's start alone: a command line it refuses at once.
void BM_FolianStartAndEnd(benchmark::State& state) {
  UseBenchMachine();
  for (auto _ : state)
    if (pc::dos::Exec("FOLIAN.EXE", "x").exit_code != 1) state.SkipWithError("folian failed");
}
BENCHMARK(BM_FolianStartAndEnd)->Unit(benchmark::kMillisecond);

// The same member straight from the library through the kit, without a program.
void BM_ShowLibraryMemberOnPageOne(benchmark::State& state) {
  UseBenchMachine();
  for (auto _ : state)
    if (imaging::DisplayLibraryMember(pc::ThisEga(), "PRM_3.LIB", "P_312.PCC", 0, 0, 1) != imaging::kKitOk)
      state.SkipWithError("not shown");
}
BENCHMARK(BM_ShowLibraryMemberOnPageOne)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
