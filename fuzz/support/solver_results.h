// The solver run within a fuzz target, on the drive's root as it stands,
// and the check that the result files it leaves read as the viewer reads them.
#pragma once

#include <optional>
#include <string>

#include "formats/solution_file.h"
#include "fuzz/support/fuzz_support.h"
#include "pc/dos/dos.h"
#include "solverlib/solver_run.h"

namespace fuzz {

struct SolverEnd {
  std::optional<int> stop;  // the runtime's error stop, when it ended so
  int code = -1;            // the exit code otherwise
};

inline SolverEnd RunSolverOnDrive() {
  SolverEnd end;
  pc::dos::ChangeDirectory("C:\\");
  end.stop = UntilStop([&] { end.code = solver::RunSolver(solver::kReferenceSolver); });
  return end;
}

inline std::span<const std::uint8_t> Bytes(const std::string& s) {
  return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

inline void CheckResultFilesRead() {
  const std::string index_bytes = ReadHostFile(DriveRoot() / "b2(dskr).tmp");
  const std::string result_bytes = ReadHostFile(DriveRoot() / "b2.tmp");
  formats::SolutionIndexFile index;
  formats::SolutionFile results;
  FUZZ_CHECK(formats::DecodeSolutionIndexFile(Bytes(index_bytes), index), "the index written reads");
  FUZZ_CHECK(formats::DecodeSolutionFile(Bytes(result_bytes), index, results), "the results written read");
}

}  // namespace fuzz
