// The combined objective and its bounded gradient ascent.
#include "solver/objective_optimiser.h"

#include <cmath>
#include <cstdio>
#include <numbers>

#include "solver/evaluator.h"
#include "solver/formula_scanner.h"
#include "solver/stored_real.h"

namespace solver {
namespace {

// Builds a weighted sum of formula right sides and climbs it by gradient ascent within the ranges
// of its names. AppendObjectiveTerm adds terms one at a time and BindObjectiveNames ties their
// names to the task; OptimiseObjective then picks a random start and repeats ObjectiveGradient and
// GradientStep. The current point lives in point.ranges, and EvaluateObjective copies it into the
// name table before running the terms. Name 1 is the objective itself, so the loops over
// parameters start at 2. Errors carry the objective's shown text.
Outcome ObjectiveFailure(const Objective& objective, FormulaErrorCode code) {
  return Outcome::Error(code, objective.ShownText());
}

Outcome Overflow(const Objective& objective) { return ObjectiveFailure(objective, FormulaErrorCode::kOverflow); }

// The weight with width 4 and two decimals, and the value the scanner reads
// back from that text.
bool WeightText(float weight, std::string& text, double& value) {
  // The largest float needs 42 characters in this format, so the buffer holds any finite weight.
  char buffer[64];
  const int n = std::snprintf(buffer, sizeof buffer, "%4.2f", static_cast<double>(weight));
  if (n <= 0 || n >= static_cast<int>(sizeof buffer)) return false;
  text.assign(buffer, static_cast<std::size_t>(n));
  FormulaScanner scanner(text);
  double read = 0;
  // Using the value read back keeps the calculation equal to the text: a weight of 0.126 is shown
  // as 0.13 and counts as 0.13.
  return scanner.ScanNumber(read) && scanner.AtEnd() && StoreReal(read, value);
}

}  // namespace

Objective::Objective() {
  point.formula.text = text;
  // Must be the first name added, because EvaluateObjective resets names[1] as the objective and
  // the parameter loops skip it.
  AddFormulaName(point.formula.names, "П0"_cp866.view());
}

Outcome AppendObjectiveTerm(std::uint8_t direction, float weight, const ParsedFormula& formula,
                            Objective& objective) {
  const std::string_view source = formula.text;
  const std::size_t equals = source.find('=');
  // A relation has no right side to add, so it is passed over without an error and the objective
  // stays as it was.
  if (equals == std::string_view::npos || !formula.IsEquation()) return Outcome::Continue();
  ObjectiveTerm term;
  term.sign = direction == 0 ? Word::kMinus : Word::kPlus;
  std::string weight_text;
  const bool weight_ok = WeightText(weight, weight_text, term.weight);
  // The text grows before the checks below, so that an error message shows the term that caused
  // it. After a failure the text therefore holds a term that terms does not.
  objective.text += direction == 0 ? "-" : "+";
  objective.text += weight_text;
  objective.text += "*(";
  objective.text += source.substr(equals + 1);
  objective.text += ")";
  objective.point.formula.text = objective.ShownText();
  if (!weight_ok) return Overflow(objective);
  // The objective's names in order of first appearance over its terms.
  NameTable& names = objective.point.formula.names;
  // Maps the formula's name numbers to the objective's; 0 means not mapped yet, so a repeated name
  // is added once.
  std::array<std::uint8_t, kMaxNames + 1> objective_name{};
  // Starts behind the left-hand name and "=", so the formula's own result does not become a
  // parameter of the objective.
  for (int t = 3; t <= formula.tokens.count; ++t) {
    const FormulaToken& token = formula.tokens[t];
    if (token.kind != TokenKind::kVariable || token.name == 0 || objective_name[token.name] != 0) continue;
    const int n = AddFormulaName(names, formula.names[token.name].name);
    if (n == 0) return ObjectiveFailure(objective, FormulaErrorCode::kInvalidSyntax);
    objective_name[token.name] = static_cast<std::uint8_t>(n);
  }
  term.program = CompileFormula(formula.tokens);
  // The compiled steps still carry the formula's own name numbers. They have to be renamed before
  // the term is stored, or they would read other names' values from the objective's table.
  term.program.RenameNames(objective_name);
  objective.terms.push_back(std::move(term));
  return Outcome::Continue();
}

Outcome BindObjectiveNames(const TaskTables& task, Objective& objective) {
  objective.point.formula.text = objective.ShownText();
  return BindFormulaNames(task, objective.point);
}


Outcome EvaluateObjective(Objective& objective, double& value) {
  NameTable& names = objective.point.formula.names;
  names[1].value = 0;
  // The ranges hold the point and the names are a working copy, so a value written straight into
  // names[n] is lost here.
  for (int n = 2; n <= names.count; ++n) names[n].value = objective.point.ranges[n].value;
  const std::uint64_t changed = objective.changes.Since(names);
  // The record is dropped before the terms run and made again only after all of them succeed. A
  // failure halfway thus leaves no recorded point that the partly updated memos do not match.
  objective.changes.Forget();
  // 0, then each term added or subtracted in turn, as "П0=0+w*(...)-..." reads.
  double sum = 0;
  // Each product and partial sum is range-checked. Terms +0.50*(4) and -0.25*(2) give 0 + 2 = 2,
  // then 2 - 0.5 = 1.5.
  for (ObjectiveTerm& term : objective.terms) {
    const Evaluation right = RunFormula(term.program, names, changed, term.memo);
    if (right.status == Evaluation::Status::kError) return ObjectiveFailure(objective, right.error);
    const Evaluation product = ApplyOperator(Word::kTimes, term.weight, right.value);
    if (product.status == Evaluation::Status::kError) return ObjectiveFailure(objective, product.error);
    const Evaluation next = ApplyOperator(term.sign, sum, product.value);
    if (next.status == Evaluation::Status::kError) return ObjectiveFailure(objective, next.error);
    sum = next.value;
  }
  objective.changes.Record(names);
  value = sum;
  return Outcome::Continue();
}

double SmallestStep(const Objective& objective, int n) {
  // Also the upper limit of the result, and what is returned when there are no parameters. Ranges
  // 10 and 2 wide with n = 100 give 0.02 if the limit is not lower.
  double smallest = kSmallestStepStart;
  for (int m = 2; m <= objective.point.formula.names.count; ++m) {
    const RangeEntry& e = objective.point.ranges[m];
    smallest = std::min(smallest, (e.maximum - e.minimum) / n);
  }
  return smallest;
}

Outcome ObjectiveGradient(Objective& objective, double& length) {
  double f0 = 0;
  if (Outcome o = EvaluateObjective(objective, f0); !o.ok()) return o;
  double sum = 0;
  for (int n = 2; n <= objective.point.formula.names.count; ++n) {
    RangeEntry& e = objective.point.ranges[n];
    const double old_value = e.value;
    if (!StepParameter(+1, e)) return Overflow(objective);
    // Read back before the step down, because the slope must divide by the distance really moved.
    const double new_value = e.value;
    double f1 = 0;
    if (Outcome o = EvaluateObjective(objective, f1); !o.ok()) return o;
    if (!StepParameter(-1, e)) return Overflow(objective);
    // A name that cannot move (an empty range) has no slope to follow.
    double g = 0;
    // A forward difference: moving from 2 to 2.1 while the objective goes from 5 to 5.3 gives a
    // slope of 3.
    if (new_value != old_value && !StoreReal((f1 - f0) / (new_value - old_value), g)) return Overflow(objective);
    objective.gradient[n] = g;
    if (!StoreReal(sum + g * g, sum)) return Overflow(objective);
  }
  // The Euclidean length of the gradient, set only when every slope succeeded.
  length = std::sqrt(sum);
  return Outcome::Continue();
}

Outcome GradientStep(Objective& objective, double length, double step) {
  double factor = step;
  // Scales the move to a total length of 2/pi * atan(length) * step, so however steep the slope,
  // it stays below step; a gradient of length 1 moves half a step. At or below the threshold the
  // plain step is used, which avoids dividing by a length near 0.
  if (length > kGradientThreshold && !StoreReal(2 / std::numbers::pi * std::atan(length) * step / length, factor))
    return Overflow(objective);
  for (int n = 2; n <= objective.point.formula.names.count; ++n) {
    RangeEntry& e = objective.point.ranges[n];
    const double old_value = e.value;
    double v = 0;
    if (!StoreReal(old_value + objective.gradient[n] * factor, v)) return Overflow(objective);
    // A move past a bound goes halfway from the old value to that bound. With a maximum of 10, an
    // old value of 8 and a target of 11, the new value is 9, so a point that starts inside its
    // range stays there.
    if (v < e.minimum && !StoreReal((e.minimum + old_value) / 2, v)) return Overflow(objective);
    if (v > e.maximum && !StoreReal((e.maximum + old_value) / 2, v)) return Overflow(objective);
    e.value = v;
  }
  return Outcome::Continue();
}

std::uint32_t SeedFromTime(int hours, int minutes, int seconds, int hundredths) {
  // Each part fills one byte, with seconds highest: 12:34:56.78 gives 0x384E0C22. The
  // fast-changing parts sit in the high word, and the same time always gives the same seed.
  const auto high = static_cast<std::uint32_t>(seconds * 256 + hundredths);
  const auto low = static_cast<std::uint32_t>(hours * 256 + minutes);
  return high * 65536u + low;
}

Outcome OptimiseObjective(Objective& objective, const TimeOfDay& time, int loop_index, int formula_count,
                          RandomGenerator& random, AnalysisObserver& observer, NameTable& best_point) {
  random.seed = SeedFromTime(time.hours, time.minutes, time.seconds, time.hundredths);
  objective.point.formula.text = objective.ShownText();
  // The error is wrapped again so that it carries the objective's text.
  if (Outcome o = PickRandomPoint(objective.point, random); !o.ok()) return ObjectiveFailure(objective, o.error.code);
  // Computed once from the ranges, so the step limit is the same in each iteration.
  const double step = kOptimiserStepFactor * SmallestStep(objective, OPTIMISER_ITERATIONS);
  const auto steps = static_cast<std::uint32_t>(formula_count + 1) * OPTIMISER_ITERATIONS;
  for (int k = 1; k <= OPTIMISER_ITERATIONS; ++k) {
    // Asked once per iteration, before the gradient's evaluations. A stop returns with best_point
    // untouched.
    if (observer.StopRequested()) return Outcome::UserAbort();
    double length = 0;
    if (Outcome o = ObjectiveGradient(objective, length); !o.ok()) return o;
    // The names now hold the values of the last evaluation: the last
    // name's upward step. They are the best point after the last iteration.
    if (k == OPTIMISER_ITERATIONS) best_point = objective.point.formula.names;
    if (Outcome o = GradientStep(objective, length, step); !o.ok()) return o;
    // The bar runs over all loops together: with formula_count 2 it has three times the iteration
    // count, and loop_index 1 starts after the first third.
    observer.FormulaProgress(static_cast<std::uint32_t>(loop_index) * OPTIMISER_ITERATIONS + static_cast<std::uint32_t>(k),
                             steps);
  }
  return Outcome::Continue();
}

}  // namespace solver
