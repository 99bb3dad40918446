// The solver input b1.tmp from the shell's task: the indicators, parameters,
// phases, elements and formulas that go to the solver, written by its codec.
#pragma once

#include "formats/solver_input_file.h"
#include "shell/shell_state.h"

#include <array>
#include <string>

namespace shell {

// The message shown above the field that keeps the task from the solver.
inline constexpr int kBadNumberMessage = 10;

// The indicators of phase j of group g (list padded with -1; -2 first when
// a group without phases has no ticked indicator); returns their count.
int PhaseIndicators(const Shell& s, int group, int phase, std::array<int, 10>& list);
int PhaseCount(const Shell& s, int group);
int TotalPhases(const Shell& s);

// The first number field that the solver could not take, as the text that
// names it for the message window: the weight of an indicator ("name:
// weight") or the bounds of a parameter ("letter name: lower .. upper")
// when one of them is no number or the lower bound lies above the upper
// one. Only the indicators and parameters that go into the file count; a
// blank field is 0. Empty when the task can go to the solver.
std::string FindBadNumberField(const Shell& s);

// The task as b1.tmp carries it; a blank weight or bound is written as 0.
formats::SolverInputFile SolverInput(const Shell& s);
// Its text, as the codec writes it.
std::string SolverInputText(const Shell& s);
// Writes b1.tmp and clears the optimal-values flag. When the file cannot be
// created the message window names it and false comes back, the task
// untouched; an error while writing it is the runtime's input/output error stop.
bool WriteSolverInput(Shell& s);

}  // namespace shell
