// Filling the result block.
#include "solverlib/result_block.h"

namespace solver {
namespace {

// Collects the analysis findings into bounded lists and converts them to the layout of the result
// files. Findings arrive as indicator, phase and parameter numbers, which are looked up in the
// task tables and stored as name indexes, so the tables must still be those of the analysed task.
// ToSolutionFile then copies the block together with the strings those indexes refer to, leaving
// the block unchanged.
formats::ContradictionSide MakeSide(const TaskTables& task, int k, int h, int p, int k1, int k2) {
  const IndicatorEntry& indicator = task.Indicator(k);
  formats::ContradictionSide side;
  side.indicator_name = indicator.name_index;
  // Phase 0 means no phase, so it must not be looked up; the name index 0 stands for it.
  side.phase_name = h == 0 ? 0 : task.Phase(h).name_index;
  side.direction = indicator.direction;
  side.direction_again = indicator.direction;
  side.parameter = static_cast<std::uint8_t>(p);
  side.worsened = static_cast<std::uint8_t>(k1);
  side.improved = static_cast<std::uint8_t>(k2);
  return side;
}

}  // namespace

formats::ContradictionHeader MakeContradictionHeader(const TaskTables& task, int p, int k1, int h1,
                                                     int k2, int h2) {
  const ParameterEntry& parameter = task.Parameter(p);
  formats::ContradictionHeader h;
  h.parameter_name = parameter.name_index;
  h.minimum = parameter.minimum;
  h.maximum = parameter.maximum;
  h.element_name = task.ElementOfParameter(p).name_index;
  // The sides differ in indicator and phase, but both carry the full pair k1 and k2 in the same
  // order.
  h.sides[0] = MakeSide(task, k1, h1, p, k1, k2);
  h.sides[1] = MakeSide(task, k2, h2, p, k1, k2);
  return h;
}

bool AddContradiction(ResultBlock& block, const TaskTables& task, const Contradiction& c) {
  ContradictionRecord record;
  record.header = MakeContradictionHeader(task, c.parameter, c.worsened, c.worsened_phase, c.improved,
                                          c.improved_phase);
  return block.contradictions.Add(record);
}

bool AddOptimalValue(ResultBlock& block, const TaskTables& task, int p) {
  OptimalValueItem entry;
  entry.parameter = static_cast<std::uint8_t>(p);
  entry.record.parameter_name = task.Parameter(p).name_index;
  // The value is read from the parameter table at the moment of the call, so the table must
  // already hold the optimum.
  entry.record.value = task.Parameter(p).value;
  entry.record.element_name = task.ElementOfParameter(p).name_index;
  return block.optimal_values.Add(entry);
}

bool AddIndicatorName(ResultBlock& block, const TaskTables& task, int k) {
  return block.indicator_names.Add(task.Indicator(k).name_index);
}

void AddFindings(ResultBlock& block, const TaskTables& task, const ContradictionFindings& findings) {
  for (const Contradiction& c : findings.contradictions) AddContradiction(block, task, c);
  // The analysis may itself have dropped entries. Its flag is passed on because everything it kept
  // can fit here and the loss would otherwise go unnoticed.
  if (findings.contradictions.truncated) block.contradictions.truncated = true;
  for (const OptimalValue& v : findings.optimal_values) AddOptimalValue(block, task, v.parameter);
  if (findings.optimal_values.truncated) block.optimal_values.truncated = true;
}

void CopyTaskTextRefs(ResultBlock& block, const TaskTables& task) {
  block.title_index = task.title_index;
  block.text_index = task.text_index;
}

formats::SolutionFile ToSolutionFile(const ResultBlock& block, const StringList& strings) {
  formats::SolutionFile f;
  // The string list counts from 1 while the vector counts from 0, so text i ends up at i - 1.
  for (int i = 1; i <= strings.count; ++i) f.texts.push_back(strings.Text(i).str());
  f.title_index = block.title_index;
  f.text_index = block.text_index;
  f.reserved = block.reserved;
  for (const ContradictionRecord& c : block.contradictions)
    f.contradictions.push_back({c.header, {c.principal.begin(), c.principal.end()},
                                {c.concrete.begin(), c.concrete.end()}});
  f.indicator_names.assign(block.indicator_names.begin(), block.indicator_names.end());
  f.standard.assign(block.standard.begin(), block.standard.end());
  // The parameter number stays behind in the block; the file record holds only names and the
  // value.
  for (const OptimalValueItem& v : block.optimal_values) f.optimal_values.push_back(v.record);
  return f;
}

}  // namespace solver
