// Writing the solver input.
#include "shell/solver_input.h"

#include "formats/number_text.h"
#include "pc/dos/dos_file.h"
#include "pc/dos/run_error.h"
#include "shell/message_window.h"
#include "shell/task_data.h"

#include <algorithm>

namespace shell {
namespace {

// Index in check_table of a phase's box; group, phase and indicator count from 1. Each group has 6
// phases of 10 boxes, so group 2, phase 3, indicator 4 is 80 + 60 + 20 + 3 = 163. Group 7 ends at
// 499, just before the element boxes that SolverInput reads from 500 on.
std::size_t PhaseBox(int group, int phase, int indicator) {
  return static_cast<std::size_t>(80 + 60 * (group - 1) + 10 * (phase - 1) + indicator - 1);
}

// The text without the separators around it; empty for a blank text.
std::string_view Word(std::string_view text) {
  while (!text.empty() && formats::IsNumberSeparator(text.front())) text.remove_prefix(1);
  while (!text.empty() && formats::IsNumberSeparator(text.back())) text.remove_suffix(1);
  return text;
}

// The value of a weight or bound as the solver reads it: one word in real
// notation within the range of a 4-byte real; a blank text is 0.
bool ReadNumberField(std::string_view text, float& value) {
  const std::string_view word = Word(text);
  value = 0;
  if (word.empty()) return true;
  // A separator still inside the trimmed text means more than one word, which is refused.
  if (std::find_if(word.begin(), word.end(), formats::IsNumberSeparator) != word.end()) return false;
  double v = 0;
  // The range is tested on the double, because converting a value that a float cannot hold is
  // undefined.
  if (!formats::ParseRealWord(word, v) || !formats::FitsSingle(v)) return false;
  value = static_cast<float>(v);
  return true;
}

// A number field as written: a blank one becomes 0, padded to its width.
std::string NumberText(std::string_view text) {
  if (!Word(text).empty()) return std::string(text);
  std::string zero = "0";
  // A blank field of six characters becomes "0" and five blanks; an empty one or one of a single
  // character becomes just "0".
  if (text.size() > 1) zero.resize(text.size(), ' ');
  return zero;
}

}  // namespace

int PhaseIndicators(const Shell& s, int group, int phase, std::array<int, 10>& list) {
  list.fill(-1);
  const auto& check = s.task.check_table;
  // Over the named indicators only, so that no phase names one that is not there.
  const int named = CountFilled(s, 0);
  // With phases, the ticked indicators are packed to the front in rising order: ticks at 2 and 5
  // give 2, 5, -1 and so on.
  if (GroupHasPhases(s, group)) {
    int n = 0;
    for (int i = 1; i <= named; ++i)
      if (check[PhaseBox(group, phase, i)] != 0) list[static_cast<std::size_t>(n++)] = i;
    return n;
  }
  // Without phases at most one named indicator is ticked, since two would make GroupHasPhases
  // true, so the direction of the search does not matter. The group's own boxes start at 10 *
  // group: group 3 uses 30 to 39.
  for (int t = named - 1; t >= 0; --t)
    if (check[static_cast<std::size_t>(10 * group + t)] != 0) {
      list[0] = t + 1;
      return 1;
    }
  list[0] = -2;
  return 0;
}

int PhaseCount(const Shell& s, int group) {
  std::array<int, 10> list;
  // A group without phases still counts as one phase when its single indicator is ticked. The
  // phase number 0 is not used on that path.
  if (!GroupHasPhases(s, group)) return PhaseIndicators(s, group, 0, list) > 0 ? 1 : 0;
  // Counting stops at the first phase without a tick: with ticks in phases 1, 2 and 4 the result
  // is 2, and phase 4 does not reach the solver.
  int n = 0;
  while (n < 6 && PhaseIndicators(s, group, n + 1, list) > 0) ++n;
  return n;
}

int TotalPhases(const Shell& s) {
  int total = 0;
  for (int g = 1; g <= 7; ++g) total += PhaseCount(s, g);
  return total;
}

std::string FindBadNumberField(const Shell& s) {
  const formats::TaskData& t = s.task;
  const auto trimmed = [](std::string_view text) { return std::string(Word(text)); };
  const int indicators = CountFilled(s, 0), parameters = CountFilled(s, 10);
  for (int i = 0; i < indicators; ++i) {
    const std::size_t k = static_cast<std::size_t>(i);
    float weight = 0;
    if (!ReadNumberField(t.weight_texts[k].view(), weight))
      return trimmed(t.name_texts[k].view()) + ": " + trimmed(t.weight_texts[k].view());
  }
  for (int i = 0; i < parameters; ++i) {
    const std::size_t k = static_cast<std::size_t>(i);
    float lower = 0, upper = 0;
    const bool numbers =
        ReadNumberField(t.range_texts[k].view(), lower) && ReadNumberField(t.range_texts[10 + k].view(), upper);
    // The bounds are compared only when both were read; equal bounds are accepted.
    if (!numbers || lower > upper)
      return std::string(1, static_cast<char>('A' + i)) + " " + trimmed(t.name_texts[10 + k].view()) + ": " +
             trimmed(t.range_texts[k].view()) + " .. " + trimmed(t.range_texts[10 + k].view());
  }
  return {};
}

formats::SolverInputFile SolverInput(const Shell& s) {
  const formats::TaskData& t = s.task;
  formats::SolverInputFile f;
  const int indicators = CountFilled(s, 0), parameters = CountFilled(s, 10), elements = CountFilled(s, 20);
  f.option = t.check_table[510];
  f.title = t.long_texts[0].str();
  f.text = t.long_texts[1].str();
  for (int i = 1; i <= indicators; ++i) {
    const std::size_t k = static_cast<std::size_t>(i - 1);
    f.indicators.push_back({t.catalogue_codes[k], {NumberText(t.weight_texts[k].view())}, t.check_table[k],
                            formats::TextRest(t.name_texts[k].view())});
  }
  for (int i = 1; i <= parameters; ++i) {
    const std::size_t k = static_cast<std::size_t>(i);
    // The blanks that pad the upper bound come before the letter: they are
    // the start of the line's text, as the solver reads it.
    std::string upper = NumberText(t.range_texts[9 + k].view());
    // "12.5" followed by two blanks is split into the word "12.5" and a padding of two blanks, and
    // the line's text then starts with those blanks, the letter and the name.
    const std::size_t word = upper.find_last_not_of(' ') + 1;
    const std::string padding = upper.substr(word);
    upper.resize(word);
    f.parameters.push_back({t.catalogue_codes[9 + k], {NumberText(t.range_texts[k - 1].view())}, {upper},
                            padding + formats::TextRest(std::string(1, static_cast<char>('A' + i - 1)) + " " +
                                                        t.name_texts[9 + k].str())});
  }
  for (int g = 1; g <= 7; ++g) {
    const int phases = PhaseCount(s, g);
    for (int j = 1; j <= phases; ++j) {
      std::array<int, 10> list;
      // The same test as in PhaseCount picks the phase argument, so the list is never empty here:
      // j runs only over phases that were counted.
      const int m = PhaseIndicators(s, g, GroupHasPhases(s, g) ? j : 0, list);
      std::string name = GroupHasPhases(s, g) ? t.phase_names[static_cast<std::size_t>(6 * (g - 1) + j - 1)].str() : "";
      // A blank phase name, or a group without phases, takes the group's label; a name of its own
      // is brought to exactly 16 characters.
      if (FirstNonBlank(name) == 0) name = s.texts.labels[static_cast<std::size_t>(g - 1)].str();
      else name.resize(16, ' ');
      // Only the first m entries are copied, which keeps the -1 padding out of the file.
      f.phases.push_back({std::vector<std::int32_t>(list.begin(), list.begin() + m), formats::TextRest(name)});
    }
  }
  for (int i = 1; i <= elements; ++i) {
    const std::size_t k = static_cast<std::size_t>(i);
    f.elements.push_back({t.catalogue_codes[19 + k], t.check_table[499 + k], formats::TextRest(t.parameter_table[k - 1].view())});
  }
  // long_texts 0 and 1 hold the title and the text, so the formula of indicator i is at 1 + i.
  for (int i = 1; i <= indicators; ++i) f.formulas.push_back(formats::FormulaLine(i, t.long_texts[static_cast<std::size_t>(1 + i)].view()));
  return f;
}

std::string SolverInputText(const Shell& s) { return formats::EncodeSolverInputFile(SolverInput(s)); }

bool WriteSolverInput(Shell& s) {
  const std::string text = SolverInputText(s);
  pc::dos::File f;
  // Only a failure here is reported and survived; once the file exists, a failure ends in the run
  // error.
  if (f.Create(formats::kSolverInputFileName) != pc::dos::kOk) {
    ShowMessageWindow(s, '<', 0, 'w', formats::kSolverInputFileName);
    return false;
  }
  std::size_t written = 0;
  pc::CheckIo(f.Write(text.data(), text.size(), written), pc::kRunWriteError);
  // A full disk can give a short write without an error code, so the count is compared as well.
  if (written != text.size()) pc::RunError(pc::kRunWriteError);
  pc::CheckIo(f.Close(), pc::kRunWriteError);
  // Reached only after the file is complete and closed, so a failed attempt leaves the flag as it
  // was.
  s.task.has_optimal_values = 0;
  return true;
}

}  // namespace shell
