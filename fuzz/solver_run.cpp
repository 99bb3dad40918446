// The whole solver run on a b1.tmp, over the shipped knowledge base: every
// run ends with an exit code of the solver, never a crash or an error stop,
// and a run that ends well leaves result files that read.
#include <filesystem>

#include "fuzz/support/solver_results.h"
#include "solverlib/exit_codes.h"

namespace fs = std::filesystem;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool laid_out = [] {
    fuzz::ClearDrive();
    fs::copy(fuzz::InstalledSystem() / "DATA", fuzz::DriveRoot() / "DATA", fs::copy_options::recursive);
    return true;
  }();
  (void)laid_out;
  for (const char* name : {"b2.tmp", "b2(dskr).tmp", "current.tmp"}) fs::remove(fuzz::DriveRoot() / name);
  fuzz::PutFile("b1.tmp", std::span(data, size));

  const fuzz::SolverEnd end = fuzz::RunSolverOnDrive();
  FUZZ_CHECK(!end.stop, "the solver's run ends with an exit code, not the error stop " + std::to_string(end.stop.value_or(0)));
  // The user answers every wait with Esc, which may also stop the run (102).
  const int code = end.code;
  FUZZ_CHECK((code >= 0 && code <= 9) || code == solver::EXIT_INPUT_UNREADABLE || code == solver::EXIT_USER_ABORT,
             "the run ends with a formula error's code, 0, 102 or 110, not " + std::to_string(code));
  if (code == solver::EXIT_OK && fs::exists(fuzz::DriveRoot() / "b2.tmp")) fuzz::CheckResultFilesRead();
  return 0;
}
