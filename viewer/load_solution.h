// `LoadSolution`: the results of the open work files into the viewer's
// records, with the description index built for a fresh solver run or
// checked and its counter read for an archive's results.
#pragma once

#include "viewer/solution_records.h"
#include "viewer/viewer_state.h"
#include "viewer/work_files.h"

namespace viewer {

// Reads b2(dskr).tmp and b2.tmp whole from their open handles and closes
// b2(dskr).tmp. With `OpenMode` 1 the description index is written afresh
// and the counter is 0; with YES_CODE the archive's index must fit the
// results. On failure the results are left empty and the outcome names the
// damaged file.
LoadOutcome LoadSolution(WorkFiles& files, ViewerState& state, LoadedSolution& results);

// `FreeSolution`.
inline void FreeSolution(LoadedSolution& results) { results = LoadedSolution{}; }

}  // namespace viewer
