// solver: the analysis program of the suite.
#include "solverlib/solver_run.h"

int main() { return solver::RunSolver(solver::kReferenceSolver); }
