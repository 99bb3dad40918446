// earlysol: the earlier build of the suite's analysis program, a stand-in for
// the solver under its own DOS name.
#include "earlysolver/early_profile.h"

int main() { return solver::RunSolver(earlysolver::kEarlySolver); }
