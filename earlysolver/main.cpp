// earlysolver: the earlier build of the suite's analysis program.
#include "earlysolver/early_profile.h"

int main() { return solver::RunSolver(earlysolver::kEarlySolver); }
