// The solver program's main sequence: status screen, task, knowledge base,
// formula analysis, the objective's optimisation, contradictions, the three
// searches, the result files, the closing tones and the request for the
// viewer. The two builds of the solver differ by a small profile.
#pragma once

#include "solverlib/status_screen.h"

namespace solver {

struct SolverProfile {
  const StatusProfile* status;
  // Builds and optimises the combined objective; without it the parameter
  // values come from the contradiction analysis alone.
  bool optimiser;
};

extern const SolverProfile kReferenceSolver;

inline constexpr int kEndTonePauseMs = 3000;

// The whole run on this process's machine, in the current DOS directory
// (SYSTEM): reads b1.tmp and DATA\, writes b2.tmp and b2(dskr).tmp and,
// at the normal end only, replaces its own request by the viewer's.
// Returns the exit code.
int RunSolver(const SolverProfile& profile);

}  // namespace solver
