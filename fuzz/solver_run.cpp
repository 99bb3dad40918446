// The whole solver run on a b1.tmp, over the shipped knowledge base: every
// run ends with an exit code of the solver, never a crash or an error stop,
// and a run that ends well leaves result files that read.
#include <filesystem>
#include <fstream>
#include <sstream>

#include "formats/solution_file.h"
#include "fuzz/support/fuzz_support.h"
#include "pc/dos/dos.h"
#include "solver/exit_codes.h"
#include "solver/solver_run.h"

namespace fs = std::filesystem;

namespace {

std::vector<std::uint8_t> ReadHost(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  const std::string bytes = s.str();
  return {bytes.begin(), bytes.end()};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool laid_out = [] {
    fuzz::ClearDrive();
    fs::copy(fuzz::InstalledSystem() / "DATA", fuzz::DriveRoot() / "DATA", fs::copy_options::recursive);
    return true;
  }();
  (void)laid_out;
  const fs::path root = fuzz::DriveRoot();
  for (const char* name : {"b2.tmp", "b2(dskr).tmp", "current.tmp"}) fs::remove(root / name);
  fuzz::PutFile("b1.tmp", std::span(data, size));
  pc::dos::ChangeDirectory("C:\\");

  int code = -1;
  const auto stop = fuzz::UntilStop([&] { code = solver::RunSolver(solver::kReferenceSolver); });
  FUZZ_CHECK(!stop, "the solver's run ends with an exit code, not the error stop " + std::to_string(stop.value_or(0)));
  // The user answers every wait with Esc, which may also stop the run (102).
  FUZZ_CHECK((code >= 0 && code <= 9) || code == solver::EXIT_INPUT_UNREADABLE || code == solver::EXIT_USER_ABORT,
             "the run ends with a formula error's code, 0, 102 or 110, not " + std::to_string(code));
  if (code != solver::EXIT_OK || !fs::exists(root / "b2.tmp")) return 0;
  formats::SolutionIndexFile index;
  formats::SolutionFile results;
  FUZZ_CHECK(formats::DecodeSolutionIndexFile(ReadHost(root / "b2(dskr).tmp"), index), "the index written reads");
  FUZZ_CHECK(formats::DecodeSolutionFile(ReadHost(root / "b2.tmp"), index, results), "the results written read");
  return 0;
}
