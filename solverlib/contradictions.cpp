// Contradictions and weighted parameter values from the influence matrix.
#include "solverlib/contradictions.h"

#include <algorithm>

#include "solverlib/stored_real.h"

namespace solver {
namespace {

// Turns the influence matrix into contradictions and parameter values. FindContradictions first
// resets the task's values and fills in those of the best point, then flips the rows of indicators
// to be decreased, and only then reads the cells, because worsening and improving have their
// meaning only after the flip. A parameter with both directions yields contradictions; one with a
// single direction and no value yet gets a weighted one. Task and matrix are both changed in
// place, so a second run on the same matrix would undo the flip.
constexpr std::uint8_t kWorsens = kFalls;
constexpr std::uint8_t kImproves = kRises;

bool HasDirection(std::uint8_t cell) { return cell == kWorsens || cell == kImproves; }

using IndicatorPhases = std::array<PhaseList, kMaxIndicators + 1>;  // by indicator number

void AddPairContradictions(const IndicatorPhases& phases, int p, int k1, int k2,
                           std::uint8_t k1_cell, ContradictionFindings& out) {
  const PhaseList& phases1 = phases[k1];
  const PhaseList& phases2 = phases[k2];
  if (phases1.truncated || phases2.truncated) out.phase_lists_truncated = true;
  // The sides follow the cell, not the order of the indicators: if k1 = 2 improves and k2 = 5
  // worsens, 5 is stored as worsened and 2 as improved.
  const bool k1_worsened = k1_cell == kWorsens;
  const auto record = [&](std::uint8_t phase1, std::uint8_t phase2) {
    Contradiction c;
    c.parameter = static_cast<std::uint8_t>(p);
    c.worsened = static_cast<std::uint8_t>(k1_worsened ? k1 : k2);
    c.worsened_phase = k1_worsened ? phase1 : phase2;
    c.improved = static_cast<std::uint8_t>(k1_worsened ? k2 : k1);
    c.improved_phase = k1_worsened ? phase2 : phase1;
    out.contradictions.Add(c);
  };
  // One indicator without phases is enough to give a single record with both phases 0, even if the
  // other has some. Otherwise phases {1, 3} against {2} give (1, 2) and (3, 2).
  if (phases1.count == 0 || phases2.count == 0) record(0, 0);
  for (int a = 0; a < phases1.count; ++a)
    for (int b = 0; b < phases2.count; ++b) record(phases1.items[a], phases2.items[b]);
}

}  // namespace

void StoreOptimisedValues(const NameTable& best_point, TaskTables& task) {
  // Clearing first keeps values of an earlier run from passing as optimised ones.
  for (ParameterEntry& e : task.parameters) e.value = UNDEFINED_VALUE;
  for (int n = 2; n <= best_point.count; ++n)
    if (const int p = FindParameterByCode(task, best_point[n].name); p != 0)
      task.Parameter(p).value = ToSingle(best_point[n].value);
}

void FlipDirections(const TaskTables& task, InfluenceMatrix& matrix) {
  for (int k = 1; k <= task.indicator_count; ++k) {
    if (task.Indicator(k).direction != 0) continue;
    for (int p = 1; p <= task.parameter_count; ++p) {
      std::uint8_t& cell = matrix.Cell(k, p);
      if (cell == kFalls) cell = kRises;
      else if (cell == kRises) cell = kFalls;
    }
  }
}

PhaseList PhasesOfIndicator(const TaskTables& task, int k) {
  PhaseList list;
  for (int h = 1; h <= task.phase_count; ++h) {
    const PhaseEntry& phase = task.Phase(h);
    for (int t = 0; t < phase.item_count; ++t) {
      if (phase.items[t] == k) {
        list.Add(static_cast<std::uint8_t>(h));
        // A phase that names the indicator twice is still listed once.
        break;
      }
    }
  }
  return list;
}

double WeightedParameterValue(const TaskTables& task, const InfluenceMatrix& matrix, int p) {
  const double minimum = task.Parameter(p).minimum;
  const double maximum = task.Parameter(p).maximum;
  double sum = 0;
  double weights = 0;
  // With a range of 10 to 20, an improving cell of weight 3 and a mixed one of weight 1 give (60 +
  // 15) / 4 = 18.75.
  for (int k = 1; k <= task.indicator_count; ++k) {
    const double w = task.Indicator(k).weight;
    const std::uint8_t cell = matrix.Cell(k, p);
    if (cell == kNoEffect) continue;
    if (cell == kWorsens) sum += minimum * w;
    else if (cell == kImproves) sum += maximum * w;
    else sum += (minimum + maximum) * 0.5 * w;
    weights += w;
  }
  // Avoids a division by zero; with all weights 0 the result is 0, which the caller clamps into
  // the range.
  if (weights == 0) weights = 1;
  return sum / weights;
}

ContradictionFindings FindContradictions(TaskTables& task, InfluenceMatrix& matrix,
                                         const NameTable& best_point) {
  ContradictionFindings out;
  StoreOptimisedValues(best_point, task);
  FlipDirections(task, matrix);
  const int indicators = task.indicator_count;
  IndicatorPhases phases;
  for (int k = 1; k <= indicators; ++k) phases[k] = PhasesOfIndicator(task, k);
  for (int p = 1; p <= task.parameter_count; ++p) {
    bool worsens = false;
    bool improves = false;
    for (int k = 1; k <= indicators; ++k) {
      worsens |= matrix.Cell(k, p) == kWorsens;
      improves |= matrix.Cell(k, p) == kImproves;
    }
    ParameterEntry& parameter = task.Parameter(p);
    if (worsens && improves) {
      for (int k1 = 1; k1 <= indicators; ++k1) {
        const std::uint8_t c1 = matrix.Cell(k1, p);
        if (!HasDirection(c1)) continue;
        for (int k2 = k1; k2 <= indicators; ++k2) {
          const std::uint8_t c2 = matrix.Cell(k2, p);
          // Equal cells do not conflict, which also rules out k2 == k1; starting at k1 visits each
          // pair once.
          if (HasDirection(c2) && c2 != c1) AddPairContradictions(phases, p, k1, k2, c1, out);
        }
      }
    } else if ((worsens || improves) && parameter.value == UNDEFINED_VALUE) {
      parameter.value = ToSingle(WeightedParameterValue(task, matrix, p));
    }
    if (parameter.value != UNDEFINED_VALUE) {
      // Weights of mixed signs can pull a value past its range; none is written there.
      parameter.value = std::clamp(parameter.value, parameter.minimum, std::max(parameter.minimum, parameter.maximum));
      // Parameters with contradictions are recorded too if the best point gave them a value; those
      // still undefined are left out.
      out.optimal_values.Add({static_cast<std::uint8_t>(p), parameter.value});
    }
  }
  return out;
}

}  // namespace solver
