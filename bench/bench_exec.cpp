// The round trip of program execution: start a program of the suite on the
// same machine, let it attach and end, and collect its exit code.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "pc/dos/exec.h"
#include "pc/machine/machine.h"

namespace {

void UseBenchMachine() {
  static bool done = false;
  if (done) return;
  pc::MachineOptions o;
  o.drive_root = "/tmp";
  o.program_folder = QUARTEX_PROGRAM_DIR;
  pc::InstallMachine(pc::Machine::Create(o));
  done = true;
}

void BM_ExecTrivialProgram(benchmark::State& state) {
  UseBenchMachine();
  for (auto _ : state) {
    const auto r = pc::dos::Exec("TESTPROG.EXE", "exit 3");
    if (r.error != pc::dos::kOk || r.exit_code != 3) state.SkipWithError("exec failed");
  }
}
BENCHMARK(BM_ExecTrivialProgram)->Unit(benchmark::kMillisecond);

void BM_SystemThroughTheInterpreter(benchmark::State& state) {
  UseBenchMachine();
  for (auto _ : state) {
    if (pc::dos::System("c:") != 0) state.SkipWithError("system failed");
  }
}
BENCHMARK(BM_SystemThroughTheInterpreter)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
