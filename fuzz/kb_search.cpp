// The knowledge base as the solver reads and searches it: with any index
// and list files in DATA, the run over the small task ends with an exit
// code or the read-error stop of a damaged base, and a run that ends well
// leaves result files that read.
//
// Input: prm.blc, prm.tst, elc.blc, elc.tst, std.blc, std.tst, cnc.blc and
// cnc.tst, joined by the file separator.
#include <filesystem>
#include <fstream>
#include <sstream>

#include "formats/solution_file.h"
#include "fuzz/support/fuzz_support.h"
#include "pc/dos/dos.h"
#include "pc/dos/run_error.h"
#include "solver/exit_codes.h"
#include "solver/solver_run.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kFiles[] = {"prm.blc", "prm.tst", "elc.blc", "elc.tst",
                                  "std.blc", "std.tst", "cnc.blc", "cnc.tst"};

std::vector<std::uint8_t> ReadHost(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  const std::string bytes = s.str();
  return {bytes.begin(), bytes.end()};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::vector<std::uint8_t> task =
      ReadHost(fs::path(QUARTEX_SOURCE_DIR) / "tests" / "solver" / "fixtures" / "small_task_b1.tmp");
  fuzz::ClearDrive();
  const auto files = fuzz::SplitFiles(data, size, std::size(kFiles));
  for (std::size_t i = 0; i < std::size(kFiles); ++i) fuzz::PutFile(std::string("DATA/") + kFiles[i], files[i]);
  fuzz::PutFile("b1.tmp", task);

  int code = -1;
  const auto stop = fuzz::UntilStop([&] { code = solver::RunSolver(solver::kReferenceSolver); });
  if (stop) {
    FUZZ_CHECK(*stop == pc::kRunReadError, "a damaged base is the read-error stop, not " + std::to_string(*stop));
    return 0;
  }
  if (code == solver::EXIT_USER_ABORT) return 0;  // the user's Esc at a wait stopped it
  FUZZ_CHECK(code == solver::EXIT_OK, "the small task over any base ends well, not with " + std::to_string(code));
  const fs::path root = fuzz::DriveRoot();
  formats::SolutionIndexFile index;
  formats::SolutionFile results;
  FUZZ_CHECK(formats::DecodeSolutionIndexFile(ReadHost(root / "b2(dskr).tmp"), index), "the index written reads");
  FUZZ_CHECK(formats::DecodeSolutionFile(ReadHost(root / "b2.tmp"), index, results), "the results written read");
  return 0;
}
