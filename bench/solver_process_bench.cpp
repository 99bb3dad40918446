// The solver process from start to exit on the virtual clock: the largest
// task against bases of 10,000 records in each of prm, elc, std and cnc.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "large_bases.h"
#include "largest_task.h"
#include "pc/dos/dos.h"
#include "pc/dos/exec.h"
#include "pc/machine/machine.h"

namespace {

namespace fs = std::filesystem;

// A folder removed with everything in it when the benchmark ends.
struct TemporaryFolder {
  fs::path path;
  ~TemporaryFolder() {
    std::error_code ignored;
    fs::remove_all(path, ignored);
  }
};

// A drive with SYSTEM\b1.tmp and SYSTEM\DATA, and a machine over it.
const fs::path& BenchDrive() {
  static const TemporaryFolder root{[] {
    char pattern[] = "/tmp/quartex-bench-XXXXXX";
    if (mkdtemp(pattern) == nullptr) std::abort();
    const fs::path r = pattern;
    fs::create_directories(r / "SYSTEM" / "DATA");
    std::ofstream(r / "SYSTEM" / "b1.tmp", std::ios::binary) << bench::TaskFile();
    auto bases = bench::MakeBases(10000);
    for (const std::string& name : bases->Names()) {
      const auto bytes = formats::ReadWholeFile(*bases, name);
      if (!bytes) std::abort();
      std::ofstream(r / "SYSTEM" / "DATA" / name, std::ios::binary)
          .write(reinterpret_cast<const char*>(bytes->data()), static_cast<std::streamsize>(bytes->size()));
    }
    pc::MachineOptions o;
    o.drive_root = r.string();
    o.program_folder = QUARTEX_PROGRAM_DIR;
    pc::InstallMachine(pc::Machine::Create(o));
    if (pc::dos::ChangeDirectory("C:\\SYSTEM") != pc::dos::kOk) std::abort();
    return r;
  }()};
  return root.path;
}

void BM_SolverProcess(benchmark::State& state) {
  BenchDrive();
  for (auto _ : state) {
    const auto r = pc::dos::Exec("SOLVER.EXE", "");
    if (r.error != pc::dos::kOk || r.exit_code != 0) state.SkipWithError("the solver did not end normally");
  }
}
BENCHMARK(BM_SolverProcess)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
