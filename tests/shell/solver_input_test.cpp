/*
 * Checks the text made for the solver from a task's fields, the ticks that assign indicators to
 * phases, and the refusal of numbers the solver cannot read. Tests call ClearTask to get known
 * defaults, fill fixed-width fields in memory and examine the result of SolverInputText, usually
 * converted from code page 866 to UTF-8; WriteSolverInput puts that text into b1.tmp. In
 * name_texts the indicators start at index 0 and the parameters at 10. In range_texts an upper
 * bound stands ten places after its lower bound.
 */
#include "shell/solver_input.h"

#include "cp866/cp866.h"
#include "shell/task_data.h"
#include "solverlib/task_reader.h"
#include "tests/shell/screen_text.h"
#include "tests/shell/shell_fixture.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using shell_test::ShellTest;

std::string Utf8Lines(const std::string& cp866) { return pc::Utf8FromCp866(cp866); }

TEST_F(ShellTest, TwoIndicatorsAndOneParameter) {
  shell::ClearTask(*s);
  s->task.long_texts[0] = "Beam" + std::string(35, ' ');
  s->task.name_texts[0] = "Weight" + std::string(19, ' ');
  s->task.name_texts[1] = "Stiffness" + std::string(16, ' ');
  s->task.name_texts[3] = "Cost" + std::string(21, ' ');  // after a blank one: not written
  s->task.catalogue_codes[0] = 12;
  // This tick becomes the 1 before Stiffness in the expected text; the first indicator, unticked,
  // gets 0.
  s->task.check_table[1] = 1;
  s->task.name_texts[10] = "Height" + std::string(19, ' ');
  s->task.range_texts[0] = "1     ";
  s->task.range_texts[10] = "5     ";
  s->task.long_texts[2] = "a*2" + std::string(37, ' ');
  const std::string blank39(39, ' '), blank40(40, ' ');
  // Fields keep their padding in the output, so the blanks count: "0.5  0" is a four-character
  // weight, a separator and the tick. Each named indicator gets a formula line, even when its
  // formula is blank.
  const std::string expected =
      "0\r\nBeam" + std::string(35, ' ') + "\r\n" + blank39 + "\r\n" +
      "2  {Всего показателей}\r\n"
      "12 0.5  0 Weight                   \r\n"
      "-1 0.5  1 Stiffness                \r\n"
      "1  {Всего параметров}\r\n"
      "-1 1      5      A Height                   \r\n"
      "0  {Всего  фаз}\r\n"
      "0  {Всего элементов}\r\n"
      "2  {Всего Формул=показателей}\r\n"
      "П1a*2" + std::string(37, ' ') + "\r\n"
      "П2" + blank40 + "\r\n";
  EXPECT_EQ(Utf8Lines(shell::SolverInputText(*s)), expected);
  // Set beforehand to show that a successful write clears it.
  s->task.has_optimal_values = 1;
  shell::WriteSolverInput(*s);
  EXPECT_EQ(s->task.has_optimal_values, 0);
  EXPECT_EQ(Utf8Lines(Get("b1.tmp")), expected);
}

TEST_F(ShellTest, PhasesOfGroupsWithAndWithoutPhases) {
  shell::ClearTask(*s);
  for (int i = 0; i < 3; ++i) s->task.name_texts[static_cast<std::size_t>(i)] = "Indicator " + std::to_string(i + 1);
  // Group 1: indicators 1 and 3 ticked: it has phases; phase 1 has 1 and 3, phase 2 has 2, phase 3 none.
  s->task.check_table[10] = 1;
  // Group g ticks indicator i at 10 * g + i - 1, so 12 is group 1, indicator 3. Phase p of group 1
  // holds indicator i at 80 + 10 * (p - 1) + i - 1, so 80 + 10 + 1 is phase 2, indicator 2.
  s->task.check_table[12] = 1;
  s->task.check_table[80 + 0] = 1;
  s->task.check_table[80 + 2] = 1;
  s->task.check_table[80 + 10 + 1] = 1;
  s->task.phase_names[0] = "Start";
  // Group 2: only indicator 2 ticked: one phase named by label 1.
  s->task.check_table[21] = 1;
  // Group 3: indicator 5 ticked, which has no name: nothing.
  s->task.check_table[34] = 1;
  EXPECT_EQ(shell::PhaseCount(*s, 1), 2);
  EXPECT_EQ(shell::PhaseCount(*s, 2), 1);
  EXPECT_EQ(shell::PhaseCount(*s, 3), 0);
  std::array<int, 10> list;
  EXPECT_EQ(shell::PhaseIndicators(*s, 3, 0, list), 0);
  // With no indicator left the first slot holds -2; a list with entries is closed by -1, as
  // PhasesNameOnlyIndicatorsThatExist checks.
  EXPECT_EQ(list[0], -2);
  const std::string text = Utf8Lines(shell::SolverInputText(*s));
  // A phase line is the number of indicators, their numbers and a name. Only phase 1 has a name of
  // its own; phase 2 of group 1 takes its group's label, "text 1", and the phase of group 2 takes
  // "text 2".
  EXPECT_NE(text.find("3  {Всего  фаз}\r\n2 1 3 Start           \r\n1 2 text 1\r\n1 2 text 2\r\n"), std::string::npos) << text;
}

std::string Padded(std::string text, std::size_t width) {
  // resize also cuts, so the result has exactly the field's width.
  text.resize(width, ' ');
  return text;
}

TEST_F(ShellTest, NumberFieldsTheSolverCannotRead) {
  struct Case {
    const char* weight;
    const char* lower;
    const char* upper;
    const char* refusal;  // empty: the task goes to the solver
  };
  // The weight belongs to the second indicator and the range to the second parameter, hence the
  // letter B. A refusal quotes the texts without their padding. "+.5" passes as a weight, so that
  // case gets as far as the range. 1e39 exceeds the largest 4-byte real, about 3.4e38.
  const Case cases[] = {
      {"0.5", "1", "5", ""},
      {"", "", "", ""},                        // blank counts as 0
      {"-1", "-3", "", ""},                    // -3 .. 0
      {"1e-9", "2", "2", ""},                  // an empty range is allowed
      {"+.5", "1.5E1", "$10", "B Height: 1.5E1 .. $10"},  // hex is no real
      {"0,5", "1", "5", "Speed: 0,5"},
      {"abc", "1", "5", "Speed: abc"},
      {"1 2", "1", "5", "Speed: 1 2"},         // two words
      {"1e39", "1", "5", "Speed: 1e39"},       // beyond a 4-byte real
      {"inf", "1", "5", "Speed: inf"},
      {"0.5", "5", "2", "B Height: 5 .. 2"},   // reversed
      {"0.5", "3", "", "B Height: 3 .. "},     // 3 .. 0: reversed
      {"0.5", "1", "x", "B Height: 1 .. x"},
      {"0.5", "1e40", "1e41", "B Height: 1e40 .. 1e41"},
  };
  for (const auto& c : cases) {
    shell::ClearTask(*s);
    s->task.name_texts[0] = Padded("Mass", 25);
    s->task.name_texts[1] = Padded("Speed", 25);
    s->task.weight_texts[1] = Padded(c.weight, 4);
    s->task.name_texts[10] = Padded("Length", 25);
    s->task.name_texts[11] = Padded("Height", 25);
    s->task.range_texts[1] = Padded(c.lower, 6);
    s->task.range_texts[11] = Padded(c.upper, 6);
    EXPECT_EQ(shell::FindBadNumberField(*s), c.refusal) << c.weight << "|" << c.lower << "|" << c.upper;
  }
}

TEST_F(ShellTest, OnlyWrittenEntriesAreChecked) {
  shell::ClearTask(*s);
  s->task.name_texts[0] = Padded("Mass", 25);
  s->task.weight_texts[1] = "abc ";   // indicator 2 has no name
  // With a named parameter, 9 and a blank upper bound would count as 9 .. 0 and be refused as
  // reversed.
  s->task.range_texts[0] = "9     ";  // no parameter is named
  EXPECT_EQ(shell::FindBadNumberField(*s), "");
}

TEST_F(ShellTest, BlankNumbersAreWrittenAsZero) {
  shell::ClearTask(*s);
  s->task.name_texts[0] = Padded("Mass", 25);
  s->task.weight_texts[0] = "    ";
  s->task.name_texts[10] = Padded("Length", 25);
  s->task.range_texts[0] = "      ";
  s->task.range_texts[10] = "4     ";
  const std::string text = Utf8Lines(shell::SolverInputText(*s));
  // The 0 takes the blank weight's place and is padded to its four characters; the lower bound
  // below is padded to six.
  EXPECT_NE(text.find("\r\n-1 0    0 Mass"), std::string::npos) << text;
  EXPECT_NE(text.find("\r\n-1 0      4      A Length"), std::string::npos) << text;
}

}  // namespace

namespace {

TEST_F(ShellTest, AnEmptyTaskHasItsHeadersAndNothingElse) {
  shell::ClearTask(*s);
  const std::string blank39(39, ' ');
  EXPECT_EQ(pc::Utf8FromCp866(shell::SolverInputText(*s)),
            "0\r\n" + blank39 + "\r\n" + blank39 + "\r\n"
            "0  {Всего показателей}\r\n"
            "0  {Всего параметров}\r\n"
            "0  {Всего  фаз}\r\n"
            "0  {Всего элементов}\r\n"
            "0  {Всего Формул=показателей}\r\n");
}

}  // namespace

namespace {

// The text may have at most 25 characters: beyond that the unsigned difference would wrap to a
// huge count.
std::string Padded25(const std::string& text) { return text + std::string(25 - text.size(), ' '); }

TEST_F(ShellTest, PhasesNameOnlyIndicatorsThatExist) {
  shell::ClearTask(*s);
  s->task.name_texts[0] = Padded25("Mass");
  s->task.name_texts[1] = Padded25("Speed");
  // Group 1 has phases (both indicators ticked). Phase 1 holds indicator 2
  // and rows 5 and 7, left ticked after their names were blanked; phase 2
  // holds only such a row.
  s->task.check_table[10] = 1;
  s->task.check_table[11] = 1;
  s->task.check_table[80 + 1] = 1;
  s->task.check_table[80 + 4] = 1;
  s->task.check_table[80 + 6] = 1;
  // 80 + 10 + 8 is phase 2, indicator 9. It has no name, so the phase is left empty and PhaseCount
  // gives 1.
  s->task.check_table[80 + 10 + 8] = 1;
  std::array<int, 10> list;
  EXPECT_EQ(shell::PhaseIndicators(*s, 1, 1, list), 1);
  EXPECT_EQ(list[0], 2);
  EXPECT_EQ(list[1], -1);
  EXPECT_EQ(shell::PhaseCount(*s, 1), 1);
  const std::string text = Utf8Lines(shell::SolverInputText(*s));
  EXPECT_NE(text.find("1  {Всего  фаз}\r\n1 2 text 1\r\n0  {Всего элементов}"), std::string::npos) << text;
}

TEST_F(ShellTest, ASolverInputThatCannotBeCreatedIsReportedAndKeepsTheTask) {
  shell::ClearTask(*s);
  s->task.name_texts[0] = Padded25("Mass");
  s->task.has_optimal_values = 1;
  // A directory of that name keeps the file from being created.
  MakeDir("b1.tmp");
  EXPECT_FALSE(shell::WriteSolverInput(*s));
  EXPECT_EQ(s->task.has_optimal_values, 1);
  ASSERT_EQ(toolkit::CurrentWindow(s->tk), shell::kMessageWindow);
  const toolkit::WindowRecord& r = toolkit::Window(s->tk, shell::kMessageWindow);
  // The message names the file: its six characters are read back from the pixels drawn in ink 0.
  EXPECT_EQ(shell_test::ReadText(screen, r.x1 + 5, r.y1 + 48, 6, 0), "b1.tmp");
}

}  // namespace

namespace {

// A task in memory may still hold such bytes (a catalogue name, say): the
// file written keeps every entry on its line, and the solver reads it.
TEST_F(ShellTest, TheSolverInputKeepsEveryEntryOnItsLine) {
  shell::ClearTask(*s);
  s->task.long_texts[0] = "Beam\r\nframe" + std::string(28, ' ');
  s->task.name_texts[0] = Padded25("Mass\x1A");
  s->task.name_texts[10] = Padded25("Height\n");
  s->task.parameter_table[0] = "Frame\r      ";
  s->task.long_texts[2] = "=a*2\n" + std::string(35, ' ');
  const std::string text = shell::SolverInputText(*s);
  // 0x1A is the end-of-file mark of DOS text files, so a reader that honours it would stop there.
  EXPECT_EQ(text.find('\x1A'), std::string::npos);
  std::size_t lines = 0;
  // Each CR and LF has to be half of a pair. The pair inside the first title would pass this
  // check, so it is the line count below that shows it did not split the entry.
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\n') {
      EXPECT_TRUE(i > 0 && text[i - 1] == '\r') << i;
    }
    if (text[i] == '\r') {
      EXPECT_TRUE(i + 1 < text.size() && text[i + 1] == '\n') << i;
    }
    lines += text[i] == '\n';
  }
  EXPECT_EQ(lines, 12u);  // option, two titles, 1 + 1 indicator, 1 + 1 parameter, no phase, 1 + 1 element, 1 + 1 formula
  // The solver's own reader then takes the text, and its counts show that the indicator, the
  // element and the formula each arrive as one entry.
  auto tables = std::make_unique<solver::TaskTables>();
  auto strings = std::make_unique<solver::StringList>();
  const solver::TaskReadResult read = solver::ReadTaskFile(text, *tables, *strings);
  EXPECT_TRUE(read.ok()) << read.Message();
  EXPECT_EQ(tables->indicator_count, 1);
  EXPECT_EQ(tables->element_count, 1);
  EXPECT_EQ(tables->formula_count, 1);
}

}  // namespace
