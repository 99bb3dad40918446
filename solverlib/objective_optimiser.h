// The combined objective of a task and its optimiser: the weighted sum of
// the indicators' equations (added for an indicator to be increased,
// subtracted for one to be decreased), maximised over the parameter ranges
// by a bounded gradient ascent from a random start. Each name moves in
// proportion to its own range; a step that does not improve the objective
// is taken back and halved, and the best point evaluated is the result, so
// the result is never worse than the start.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "cp866/cp866.h"
#include "solverlib/analysis_observer.h"
#include "solverlib/evaluator.h"
#include "solverlib/formula_parser.h"
#include "solverlib/influence_model.h"
#include "solverlib/outcome.h"
#include "solverlib/random.h"
#include "solverlib/task_tables.h"

namespace solver {

inline constexpr int OPTIMISER_ITERATIONS = 500;
// The first step, as a share of each name's range: 100 / 500, a fifth.
inline constexpr double kOptimiserStepFactor = 100;
inline constexpr double kFirstStep = kOptimiserStepFactor / OPTIMISER_ITERATIONS;
// A gradient no longer than this gives no direction.
inline constexpr double kGradientThreshold = 1e-10;
// The objective before any term: "П0=0".
inline constexpr auto kObjectiveStart = "П0=0"_cp866;

// One equation's share: sign, weight as written in the text, and the parsed
// equation with the objective's name number of each of its names.
// An accepted equation's right side, reading the objective's names.
struct ObjectiveTerm {
  Word sign = Word::kPlus;
  double weight = 0;
  FormulaProgram program;
  FormulaMemo memo;  // its parts' values at the objective's last evaluation
};

// The objective is evaluated term by term from the parsed equations, so it
// holds every accepted equation whatever the length of its text; the text is
// what the screen shows of it.
struct Objective {
  std::string text{kObjectiveStart.view()};
  std::vector<ObjectiveTerm> terms;
  // Names 1.. of the objective (1 is its left side) with their ranges and
  // current values, as a formula's names are kept while it is analysed.
  FormulaUnderAnalysis point;
  // Each name's slope over its whole range: the difference quotient times
  // the range, so that names of small and large ranges weigh alike.
  std::array<double, kMaxNames + 1> gradient{};
  // The best point evaluated since the search began.
  struct Best {
    bool found = false;
    double value = 0;
    std::array<double, kMaxNames + 1> values{};  // names 2..
  } best;
  // The names at the last evaluation that ended without an error: the
  // probes of the gradient move one name at a time, and each term works out
  // again only the parts that read a name that moved.
  NameChanges changes;

  Objective();
  bool empty() const { return terms.empty(); }
  // The text as an error message shows it, cut to 255 characters.
  formats::PString<255> ShownText() const { return std::string_view(text); }
};

// Appends the term of an accepted formula: "-" for direction 0, else "+",
// the weight with two decimals, "*(", the text after the first "=", ")".
// A relation adds nothing. A weight beyond the range of a real is error 2.
Outcome AppendObjectiveTerm(std::uint8_t direction, float weight, const ParsedFormula& formula,
                            Objective& objective);

// Binds the objective's names to the parameters (error 5 for a name that is
// no parameter code).
Outcome BindObjectiveNames(const TaskTables& task, Objective& objective);
// The objective at the current point; the names keep the values it was
// evaluated with. A value above the best so far makes the point the best.
Outcome EvaluateObjective(Objective& objective, double& value);

// Fills the gradient table by probing each name a thousandth of its range
// upwards (downwards at the top of its range), and gives the gradient's
// length and base, the objective where the probes left the point. A name
// whose range is empty takes no part: its slope is 0. When a probe's way
// back ends at a bound short of where it began, the objective is evaluated
// again there, so that the next name's slope is measured from that point.
// Worked out in plain double: a slope is no value of the formula language.
Outcome ObjectiveGradient(Objective& objective, double& length, double& base);
// Moves the point along the gradient by step (a share of each range) in
// all: a name moves by step x its range x its share of the gradient. Names
// at a bound that the gradient pushes past it are left out of the
// direction; a coordinate that would leave its range stops at the bound.
Outcome GradientStep(Objective& objective, double step);

// The seed taken from the time of day.
std::uint32_t SeedFromTime(int hours, int minutes, int seconds, int hundredths);

struct TimeOfDay {
  int hours = 0, minutes = 0, seconds = 0, hundredths = 0;
};

// The ascent from the current point: 500 iterations, each polling for a
// stop and painting formula-bar step loop_index x 500 + k of (F + 1) x 500.
// An iteration tries a step along the gradient: a better point is kept and
// the next step may double again up to the first; otherwise the point stays
// and the step is halved. best_point := the names with the values of the
// best point evaluated (never worse than the start).
Outcome ClimbObjective(Objective& objective, int loop_index, int formula_count, AnalysisObserver& observer,
                       NameTable& best_point);

// The optimisation of the bound objective: reseeds the generator from the
// time, a random start, then the ascent.
Outcome OptimiseObjective(Objective& objective, const TimeOfDay& time, int loop_index, int formula_count,
                          RandomGenerator& random, AnalysisObserver& observer, NameTable& best_point);

}  // namespace solver
