// Sampling of equations and the arrows of relations into the influence matrix.
#include "solverlib/influence_model.h"

#include "solverlib/evaluator.h"
#include "solverlib/formula_scanner.h"
#include "solverlib/stored_real.h"

namespace solver {
namespace {

Outcome FormulaFailure(const FormulaUnderAnalysis& f, FormulaErrorCode code) {
  return Outcome::Error(code, f.formula.text);
}

Outcome Overflow(const FormulaUnderAnalysis& f) {
  return FormulaFailure(f, FormulaErrorCode::kOverflow);
}

// The formula bar is shared by the formulas and, in the last share, the
// optimisation of the combined objective.
std::uint32_t FormulaBarShares(const TaskTables& task, const AnalysisState& state) {
  // Three formulas with one extra share make four shares, so the formulas alone fill three
  // quarters of the bar.
  return task.formula_count + state.extra_bar_shares;
}

Outcome SampleEquation(int i, const TaskTables& task, AnalysisState& state,
                       AnalysisObserver& observer) {
  FormulaUnderAnalysis& f = state.current;
  const int names = f.formula.names.count;
  const std::uint32_t steps = FormulaBarShares(task, state) * SAMPLES_PER_FORMULA;
  for (int s = 1; s <= SAMPLES_PER_FORMULA; ++s) {
    if (observer.StopRequested()) return Outcome::UserAbort();
    if (Outcome o = PickRandomPoint(f, state.random); !o.ok()) return o;
    double base = 0;
    if (Outcome o = EvaluateAtPoint(f, base); !o.ok()) return o;
    // Each name is classified at the point the previous ones left. A probe
    // that ended at a bound leaves its name moved; the formula's value there
    // becomes the base, so that the move is not taken for the next name's effect.
    for (int n = 2; n <= names; ++n) {
      // The values are compared exactly, so a difference left by rounding in the two steps also
      // counts as a move.
      const double before = f.ranges[n].value;
      if (Outcome o = ClassifyEffect(f, n, base, f.effect_codes[n]); !o.ok()) return o;
      // The last name needs no new base, because the next sample picks a new point and evaluates
      // it afresh.
      if (f.ranges[n].value != before && n < names) {
        if (Outcome o = EvaluateAtPoint(f, base); !o.ok()) return o;
      }
    }
    // Asked again before the merge, so a sample during which the user stops the run does not reach
    // the matrix.
    if (observer.StopRequested()) return Outcome::UserAbort();
    MergeInfluenceRow(state.matrix, i, f);
    // With three formulas and one extra share there are 40 steps; sample 5 of formula 2 reports 10
    // + 5 = 15.
    observer.FormulaProgress(static_cast<std::uint32_t>(i - 1) * SAMPLES_PER_FORMULA + s, steps);
  }
  return Outcome::Continue();
}

}  // namespace

Outcome BindFormulaNames(const TaskTables& task, FormulaUnderAnalysis& f) {
  for (int n = 2; n <= f.formula.names.count; ++n) {
    const int p = FindParameterByCode(task, f.formula.names[n].name);
    if (p == 0) return FormulaFailure(f, FormulaErrorCode::kIncorrectName);
    RangeEntry& e = f.ranges[n];
    if (!StoreReal(task.Parameter(p).minimum, e.minimum) ||
        !StoreReal(task.Parameter(p).maximum, e.maximum))
      return Overflow(f);
    e.parameter = static_cast<std::uint8_t>(p);
  }
  // The same FormulaUnderAnalysis serves one formula after another, so the memo and the recorded
  // name values of the previous program must go when a new one is compiled. Range entries above
  // the new name count may be left over and are not read.
  f.program = CompileFormula(f.formula.tokens);
  f.memo = {};
  f.changes.Forget();
  return Outcome::Continue();
}

Outcome EvaluateAtPoint(FormulaUnderAnalysis& f, double& value) {
  NameTable& names = f.formula.names;
  // A left-side name that also occurs on the right side therefore reads as 0.
  names[1].value = 0;
  for (int n = 2; n <= names.count; ++n) names[n].value = f.ranges[n].value;
  const Evaluation e = RunFormula(f.program, names, f.changes.Since(names), f.memo);
  if (e.status == Evaluation::Status::kError) {
    // This path returns before Record, so the values of a failed point are never taken as the
    // basis for a later partial evaluation.
    f.changes.Forget();
    return FormulaFailure(f, e.error);
  }
  f.changes.Record(names);
  if (e.status == Evaluation::Status::kValue) f.formula.tokens[1].value = e.value;
  value = e.value;
  return Outcome::Continue();
}

Outcome PickRandomPoint(FormulaUnderAnalysis& f, RandomGenerator& random) {
  for (int n = 2; n <= f.formula.names.count; ++n) {
    RangeEntry& e = f.ranges[n];
    // One number is drawn for each name in name order, so changing the order of the names changes
    // the sampled points. A draw of 250 in the range 10 to 30 gives 10 + 0.25 x 20 = 15.
    const double fraction = static_cast<double>(random.Random(SAMPLE_STEPS)) / SAMPLE_STEPS;
    if (!StoreReal(e.minimum + fraction * (e.maximum - e.minimum), e.value)) return Overflow(f);
  }
  return Outcome::Continue();
}

bool StepParameter(int direction, RangeEntry& e) {
  double next = 0;
  // In the range 0 to 1000 a step is 1, so 500 goes up to 501. From 999.5 the step would reach
  // 1000.5, so the value becomes 999.75, and the step back then gives 998.75 instead of 999.5.
  // When both bounds are equal the value stays where it is.
  if (!StoreReal(e.value + direction * (e.maximum - e.minimum) / SAMPLE_STEPS, next)) return false;
  if (next <= e.minimum) return StoreReal((e.minimum + e.value) / 2, e.value);
  if (next >= e.maximum) return StoreReal((e.maximum + e.value) / 2, e.value);
  e.value = next;
  return true;
}

Outcome ClassifyEffect(FormulaUnderAnalysis& f, int n, double base, std::uint8_t& code) {
  // Only the upward step is evaluated, and base must be the formula's value at the point before
  // it. The step back only moves the value.
  if (!StepParameter(+1, f.ranges[n])) return Overflow(f);
  double stepped = 0;
  if (Outcome o = EvaluateAtPoint(f, stepped); !o.ok()) return o;
  // Back down; this returns to the start only when no bound rule applied.
  if (!StepParameter(-1, f.ranges[n])) return Overflow(f);
  const double change = stepped - base;
  // There is no tolerance: any nonzero difference counts as an effect, and its sign alone decides
  // the code.
  code = change > 0 ? kRises : change < 0 ? kFalls : kNoEffect;
  return Outcome::Continue();
}

void MergeInfluenceRow(InfluenceMatrix& matrix, int i, const FormulaUnderAnalysis& f) {
  for (int n = 2; n <= f.formula.names.count; ++n) {
    // The column is the parameter number the name was bound to, not the name number.
    std::uint8_t& cell = matrix.Cell(i, f.ranges[n].parameter);
    const std::uint8_t code = f.effect_codes[n];
    // Once a cell holds 3 it stays so, since a sample yields only 0, 1 or 2.
    if (code == kNoEffect || code == cell) continue;
    if (cell == kNoEffect) cell = code;
    else cell = kBothDirections;  // 0 after 1, 1 after 0, or already both
  }
}

Outcome ApplyRelationArrows(int i, const TaskTables& task, AnalysisState& state,
                            AnalysisObserver& observer) {
  const TokenTable& tokens = state.current.formula.tokens;
  const std::uint32_t count = tokens.count;
  const std::uint32_t steps = count * FormulaBarShares(task, state);
  for (int t = 2; t <= tokens.count; ++t) {
    // The text of each token behind the left side is looked up, whatever its kind; tokens that
    // match no parameter only advance the bar.
    if (const int p = FindParameterByCode(task, tokens[t].text); p != 0) {
      std::uint8_t& cell = state.matrix.Cell(i, p);
      // This relies on row i holding kNoEffect throughout when the relation begins; a value left
      // from an earlier analysis would raise the same error.
      if (cell != kNoEffect) return FormulaFailure(state.current, FormulaErrorCode::kLogicalInconsistency);
      // The last token has no follower, and a parameter without an arrow behind it leaves its cell
      // at kNoEffect.
      if (t < tokens.count) {
        const Word arrow = tokens[t + 1].word;
        if (arrow == Word::kFalls) cell = kFalls;
        else if (arrow == Word::kRises) cell = kRises;
        else if (arrow == Word::kBoth) cell = kBothDirections;
      }
    }
    observer.Pause(kRelationPauseMs);
    // Earlier formulas are counted as if each had this one's number of tokens, which keeps the bar
    // in proportion. With 6 tokens in formula 2, the last report is 6 + 6 - 1 = 11; AnalyseFormula
    // then completes the share.
    observer.FormulaProgress(count * static_cast<std::uint32_t>(i - 1) + static_cast<std::uint32_t>(t) - 1, steps);
  }
  return Outcome::Continue();
}

Outcome AnalyseFormula(int i, const TaskTables& task, AnalysisState& state,
                       AnalysisObserver& observer) {
  if (state.current.formula.IsEquation()) {
    if (Outcome o = SampleEquation(i, task, state, observer); !o.ok()) return o;
  } else if (state.current.formula.IsRelation()) {
    if (Outcome o = ApplyRelationArrows(i, task, state, observer); !o.ok()) return o;
  }
  observer.FormulaProgress(static_cast<std::uint32_t>(i), FormulaBarShares(task, state));
  return Outcome::Continue();
}

Outcome AnalyseTaskFormula(int i, TaskTables& task, AnalysisState& state,
                           AnalysisObserver& observer, bool& accepted) {
  accepted = false;
  // The blanks are removed in the task table itself, so the stored formula stays without them
  // afterwards.
  RemoveBlanks(task.Formula(i));
  const ParseResult parsed = ParseFormula(task.Formula(i), state.current.formula);
  if (parsed.status == ParseStatus::kNotAFormula) return Outcome::Continue();
  if (parsed.status == ParseStatus::kFailed) return {Outcome::Kind::kFormulaError, parsed.error};
  // Set before the binding, so a formula with an unknown parameter name returns its error with
  // accepted already true.
  accepted = true;
  if (Outcome o = BindFormulaNames(task, state.current); !o.ok()) return o;
  return AnalyseFormula(i, task, state, observer);
}

}  // namespace solver
