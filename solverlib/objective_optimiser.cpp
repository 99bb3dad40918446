// The combined objective and its bounded gradient ascent.
#include "solverlib/objective_optimiser.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "solverlib/evaluator.h"
#include "solverlib/formula_scanner.h"
#include "solverlib/stored_real.h"

namespace solver {
namespace {

// Builds one weighted sum out of parsed equations and climbs it within the parameter ranges.
// Appending compiles each equation's right side against one shared name table; binding then gives
// those names their ranges, so it belongs after the last append and before the optimiser. The
// ascent picks a random start, then alternates gradient probes and trial steps, with
// EvaluateObjective scoring every point. Coordinates live in the ranges and are copied into the
// name table at each evaluation, so a move must change the ranges. Errors carry the objective's
// text, not that of a single equation.
Outcome ObjectiveFailure(const Objective& objective, FormulaErrorCode code) {
  return Outcome::Error(code, objective.ShownText());
}

Outcome Overflow(const Objective& objective) { return ObjectiveFailure(objective, FormulaErrorCode::kOverflow); }

double Span(const RangeEntry& e) { return e.maximum - e.minimum; }

// The weight with width 4 and two decimals, and the value the scanner reads
// back from that text.
bool WeightText(float weight, std::string& text, double& value) {
  // The largest finite float prints 39 digits, a point and two decimals, 43 characters with a
  // minus sign, so it fits.
  char buffer[64];
  const int n = std::snprintf(buffer, sizeof buffer, "%4.2f", static_cast<double>(weight));
  if (n <= 0 || n >= static_cast<int>(sizeof buffer)) return false;
  text.assign(buffer, static_cast<std::size_t>(n));
  FormulaScanner scanner(text);
  double read = 0;
  // The term is weighed by what its text says: 0.126 is written "0.13" and counts as 0.13. Text
  // left over after the number makes the weight fail.
  return scanner.ScanNumber(read) && scanner.AtEnd() && StoreReal(read, value);
}

}  // namespace

Objective::Objective() {
  // The left side takes name number 1 before any term is added, which is why the loops over
  // parameters start at 2.
  point.formula.text = text;
  AddFormulaName(point.formula.names, "П0"_cp866.view());
}

// A relation returns before anything changes. Otherwise the text grows first and the term is
// stored last, so an error message already includes the offending equation, while a failed call
// leaves text without a matching term.
Outcome AppendObjectiveTerm(std::uint8_t direction, float weight, const ParsedFormula& formula,
                            Objective& objective) {
  const std::string_view source = formula.text;
  const std::size_t equals = source.find('=');
  if (equals == std::string_view::npos || !formula.IsEquation()) return Outcome::Continue();
  ObjectiveTerm term;
  term.sign = direction == 0 ? Word::kMinus : Word::kPlus;
  std::string weight_text;
  const bool weight_ok = WeightText(weight, weight_text, term.weight);
  objective.text += direction == 0 ? "-" : "+";
  objective.text += weight_text;
  objective.text += "*(";
  objective.text += source.substr(equals + 1);
  objective.text += ")";
  objective.point.formula.text = objective.ShownText();
  if (!weight_ok) return Overflow(objective);
  // The objective's names in order of first appearance over its terms.
  NameTable& names = objective.point.formula.names;
  // Maps the formula's own name numbers to the objective's, 0 meaning not mapped yet. If the
  // formula's name 2 is already the objective's name 4, entry 2 becomes 4.
  std::array<std::uint8_t, kMaxNames + 1> objective_name{};
  // Tokens 1 and 2 are the left-hand name and the equals sign, which are no part of the term.
  for (int t = 3; t <= formula.tokens.count; ++t) {
    const FormulaToken& token = formula.tokens[t];
    if (token.kind != TokenKind::kVariable || token.name == 0 || objective_name[token.name] != 0) continue;
    const int n = AddFormulaName(names, formula.names[token.name].name);
    if (n == 0) return ObjectiveFailure(objective, FormulaErrorCode::kInvalidSyntax);
    objective_name[token.name] = static_cast<std::uint8_t>(n);
  }
  term.program = CompileFormula(formula.tokens);
  // The program is run against the objective's name table, so its formula-local numbers must be
  // replaced before it is stored.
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
  for (int n = 2; n <= names.count; ++n) names[n].value = objective.point.ranges[n].value;
  // The order matters: compare with the last good evaluation, then forget it before any term runs.
  // An error midway leaves some memos updated and others not, and the record must not vouch for
  // them; it is written again only after the last term.
  const std::uint64_t changed = objective.changes.Since(names);
  objective.changes.Forget();
  // 0, then each term added or subtracted in turn, as "П0=0+w*(...)-..." reads.
  double sum = 0;
  for (ObjectiveTerm& term : objective.terms) {
    const Evaluation right = RunFormula(term.program, names, changed, term.memo);
    if (right.status == Evaluation::Status::kError) return ObjectiveFailure(objective, right.error);
    // Products and sums go through the formula language's own operators, so their errors are
    // reported like those inside an equation. Terms worth 2*3 and -0.5*4 give 0, 6, then 4.
    const Evaluation product = ApplyOperator(Word::kTimes, term.weight, right.value);
    if (product.status == Evaluation::Status::kError) return ObjectiveFailure(objective, product.error);
    const Evaluation next = ApplyOperator(term.sign, sum, product.value);
    if (next.status == Evaluation::Status::kError) return ObjectiveFailure(objective, next.error);
    sum = next.value;
  }
  objective.changes.Record(names);
  value = sum;
  Objective::Best& best = objective.best;
  // Gradient probes pass through here too, so a probe can become the best point. On a tie the
  // earlier point stays.
  if (!best.found || sum > best.value) {
    best.found = true;
    best.value = sum;
    for (int n = 2; n <= names.count; ++n) best.values[n] = names[n].value;
  }
  return Outcome::Continue();
}

Outcome ObjectiveGradient(Objective& objective, double& length, double& base) {
  if (Outcome o = EvaluateObjective(objective, base); !o.ok()) return o;
  double sum = 0;
  for (int n = 2; n <= objective.point.formula.names.count; ++n) {
    RangeEntry& e = objective.point.ranges[n];
    double& g = objective.gradient[n];
    g = 0;
    // Written as a negation so that a NaN span is skipped as well as an empty one.
    if (!(Span(e) > 0)) continue;
    const double old_value = e.value;
    int direction = +1;
    if (!StepParameter(direction, e)) return Overflow(objective);
    if (e.value == old_value) {  // at the top: the probe goes down
      direction = -1;
      if (!StepParameter(direction, e)) return Overflow(objective);
    }
    const double new_value = e.value;
    if (new_value == old_value) continue;  // the range is below the reals' resolution
    double probed = 0;
    if (Outcome o = EvaluateObjective(objective, probed); !o.ok()) return o;
    if (!StepParameter(-direction, e)) return Overflow(objective);
    // With a range of 0 to 100, a probe from 50 to 50.1 that lifts the objective by 0.2 gives 0.2
    // / 0.1 * 100 = 200.
    g = (probed - base) / (new_value - old_value) * Span(e);
    if (!std::isfinite(g)) g = 0;
    sum += g * g;
    // After an exact return base still holds for the point. The name table keeps the probed value,
    // but the next evaluation reloads it from the ranges.
    if (e.value != old_value) {
      if (Outcome o = EvaluateObjective(objective, base); !o.ok()) return o;
    }
  }
  length = std::sqrt(sum);
  if (!std::isfinite(length)) length = 0;
  return Outcome::Continue();
}

Outcome GradientStep(Objective& objective, double step) {
  const int names = objective.point.formula.names.count;
  // The direction leaves out the names that their bound holds.
  std::array<double, kMaxNames + 1> direction{};
  double sum = 0;
  for (int n = 2; n <= names; ++n) {
    const RangeEntry& e = objective.point.ranges[n];
    const double g = objective.gradient[n];
    // Leaving held names out before the length is taken gives the whole step to the names that can
    // still move.
    const bool held = (g > 0 && e.value >= e.maximum) || (g < 0 && e.value <= e.minimum);
    if (held || !(Span(e) > 0)) continue;
    direction[n] = g;
    sum += g * g;
  }
  const double length = std::sqrt(sum);
  // Without a usable direction the point stays put and the call still succeeds; the climb then
  // sees no gain and halves its step.
  if (!(length > kGradientThreshold) || !std::isfinite(length)) return Outcome::Continue();
  for (int n = 2; n <= names; ++n) {
    RangeEntry& e = objective.point.ranges[n];
    if (direction[n] == 0) continue;
    // Slopes 3 and 4 have length 5, so with step 0.2 and ranges of 10 the names move 1.2 and 1.6.
    // Only names with a positive span get here, so the clamp bounds are in order.
    const double moved = std::clamp(e.value + step * Span(e) * direction[n] / length, e.minimum, e.maximum);
    if (!StoreReal(moved, e.value)) return Overflow(objective);
  }
  return Outcome::Continue();
}

std::uint32_t SeedFromTime(int hours, int minutes, int seconds, int hundredths) {
  // Seconds and hundredths fill the upper 16 bits, hours and minutes the lower. 10:30:15.50 gives
  // 3890 * 65536 + 2590 = 254937630.
  const auto high = static_cast<std::uint32_t>(seconds * 256 + hundredths);
  const auto low = static_cast<std::uint32_t>(hours * 256 + minutes);
  return high * 65536u + low;
}

Outcome ClimbObjective(Objective& objective, int loop_index, int formula_count, AnalysisObserver& observer,
                       NameTable& best_point) {
  // Drops the best of an earlier climb; the first gradient call evaluates the start and so sets a
  // new one.
  objective.best.found = false;
  const int names = objective.point.formula.names.count;
  const auto steps = static_cast<std::uint32_t>(formula_count + 1) * OPTIMISER_ITERATIONS;
  double step = kFirstStep;
  double value = 0, length = 0;
  bool gradient_known = false;
  std::array<double, kMaxNames + 1> kept{};
  for (int k = 1; k <= OPTIMISER_ITERATIONS; ++k) {
    if (observer.StopRequested()) return Outcome::UserAbort();
    if (!gradient_known) {
      if (Outcome o = ObjectiveGradient(objective, length, value); !o.ok()) return o;
      gradient_known = true;
    }
    // Saved after the gradient, because its probes may leave the point slightly moved and value
    // belongs to where they left it.
    for (int n = 2; n <= names; ++n) kept[n] = objective.point.ranges[n].value;
    if (Outcome o = GradientStep(objective, step); !o.ok()) return o;
    double tried = 0;
    if (Outcome o = EvaluateObjective(objective, tried); !o.ok()) return o;
    if (tried > value) {
      value = tried;
      gradient_known = false;
      step = std::min(2 * step, kFirstStep);
    } else {
      // Back at the same point the gradient is still valid, so the next iteration only retries
      // with half the step: 0.2, 0.1, 0.05, and a success at 0.05 raises it to 0.1.
      for (int n = 2; n <= names; ++n) objective.point.ranges[n].value = kept[n];
      step /= 2;
    }
    observer.FormulaProgress(static_cast<std::uint32_t>(loop_index) * OPTIMISER_ITERATIONS + static_cast<std::uint32_t>(k),
                             steps);
  }
  best_point = objective.point.formula.names;
  for (int n = 2; n <= names; ++n) best_point[n].value = objective.best.values[n];
  return Outcome::Continue();
}

Outcome OptimiseObjective(Objective& objective, const TimeOfDay& time, int loop_index, int formula_count,
                          RandomGenerator& random, AnalysisObserver& observer, NameTable& best_point) {
  random.seed = SeedFromTime(time.hours, time.minutes, time.seconds, time.hundredths);
  objective.point.formula.text = objective.ShownText();
  // The random start works on the bound ranges; its error code is kept but reported with the
  // objective's text.
  if (Outcome o = PickRandomPoint(objective.point, random); !o.ok()) return ObjectiveFailure(objective, o.error.code);
  return ClimbObjective(objective, loop_index, formula_count, observer, best_point);
}

}  // namespace solver
