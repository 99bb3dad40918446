// The solver input b1.tmp: the task as the solver reads it, section by
// section, each with its count and fixed header, in code page 866 with CR LF.
#pragma once

#include "shell/shell_state.h"

#include <array>
#include <string>

namespace shell {

inline constexpr const char* kSolverInputName = "b1.tmp";

// The indicators of phase j of group g (list padded with -1; -2 first when
// a group without phases has no ticked indicator); returns their count.
int PhaseIndicators(const Shell& s, int group, int phase, std::array<int, 10>& list);
int PhaseCount(const Shell& s, int group);
int TotalPhases(const Shell& s);

// The file's text.
std::string SolverInputText(const Shell& s);
// Writes b1.tmp (a failure is the runtime's input/output error stop) and
// clears the optimal-values flag.
void WriteSolverInput(Shell& s);

}  // namespace shell
