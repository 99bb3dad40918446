// The earlier build of the solver: the same run over the same core, without
// the combined objective and its optimiser, with its older screen texts and
// formula error texts, bar segments one pixel wider and 16-bit progress.
#pragma once

#include "solverlib/solver_run.h"

namespace earlysolver {

extern const solver::FormulaErrorTextTable kEarlyErrorTexts;
extern const solver::StatusProfile kEarlyStatus;
extern const solver::SolverProfile kEarlySolver;

}  // namespace earlysolver
