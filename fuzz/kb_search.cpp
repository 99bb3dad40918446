// The knowledge base as the solver reads and searches it: with any index
// and list files in DATA, the run over the small task ends with an exit
// code or the read-error stop of a damaged base, and a run that ends well
// leaves result files that read.
//
// Input: prm.blc, prm.tst, elc.blc, elc.tst, std.blc, std.tst, cnc.blc and
// cnc.tst, joined by the file separator.
#include <filesystem>

#include "fuzz/support/solver_results.h"
#include "pc/dos/run_error.h"
#include "solverlib/exit_codes.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kFiles[] = {"prm.blc", "prm.tst", "elc.blc", "elc.tst",
                                  "std.blc", "std.tst", "cnc.blc", "cnc.tst"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::string task =
      fuzz::ReadHostFile(fs::path(QUARTEX_SOURCE_DIR) / "tests" / "solver" / "fixtures" / "small_task_b1.tmp");
  fuzz::ClearDrive();
  const auto files = fuzz::SplitFiles(data, size, std::size(kFiles));
  for (std::size_t i = 0; i < std::size(kFiles); ++i) fuzz::PutFile(std::string("DATA/") + kFiles[i], files[i]);
  fuzz::PutFile("b1.tmp", task);

  const fuzz::SolverEnd end = fuzz::RunSolverOnDrive();
  if (end.stop) {
    FUZZ_CHECK(*end.stop == pc::kRunReadError, "a damaged base is the read-error stop, not " + std::to_string(*end.stop));
    return 0;
  }
  if (end.code == solver::EXIT_USER_ABORT) return 0;  // the user's Esc at a wait stopped it
  FUZZ_CHECK(end.code == solver::EXIT_OK, "the small task over any base ends well, not with " + std::to_string(end.code));
  fuzz::CheckResultFilesRead();
  return 0;
}
