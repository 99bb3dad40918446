/*
 * Feeds whole task files, built in memory, to ReadTaskFile and checks the three things it yields:
 * the filled tables, the list of texts and the result with its status, line and field. The tables
 * hold only indexes of names, so a name is checked by looking its index up in the string list of
 * the same read. The failure cases start from a copy of the good task and spoil one line or cut
 * the end off. The last tests go to the table sizes and past them.
 */
#include "solverlib/task_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cp866/cp866.h"

namespace {

using solver::ReadTaskFile;
using solver::StringList;
using solver::TaskReadResult;
using solver::TaskTables;

// A b1.tmp from lines written in UTF-8, in code page 866 with CR LF.
std::string File(const std::vector<std::string>& lines) {
  std::string out;
  for (const auto& line : lines) out += pc::Cp866FromUtf8(line) + "\r\n";
  return out;
}

// Expected texts need the same encoding as the file, since the comparison is byte by byte and a
// Cyrillic letter is two bytes in UTF-8 but one in code page 866.
std::string Cp(const char* utf8) { return pc::Cp866FromUtf8(utf8); }

// The order is fixed: flag, title, text, then indicators, parameters, phases, elements and
// formulas, each section led by its count. The failure cases address these lines by position, so
// adding or removing one here shifts their indexes and expected line numbers.
const std::vector<std::string> kTask = {
    "1",
    "Title line one",
    "Task text line two",
    "2  {Всего показателей}",
    "3 0.5 1 Speed",
    "70000 2 257 Масса",
    "3  {Всего параметров}",
    "7 0 100   A   Length of arm",
    "8 -1.5 2.5e1 Бета Угол",
    "9 1 2 Жесткость",
    "2  {Всего  фаз}",
    "2 1 2 Фаза один",
    "1 2 Сборка",
    "1  {Всего элементов}",
    "-1 1 Рычаг",
    "2  {Всего Формул=показателей}",
    "П1=a*b",
    "П2ўa\x18",  // ў is byte F7h in code page 866: a relation
};

TEST(TaskReader, ReadsEverySection) {
  TaskTables task;
  StringList strings;
  const TaskReadResult r = ReadTaskFile(File(kTask), task, strings);
  ASSERT_TRUE(r.ok()) << r.Message();
  EXPECT_FALSE(r.truncated);
  EXPECT_EQ(r.ExitCode(), 0);

  EXPECT_EQ(task.task_flag, 1);
  EXPECT_EQ(strings.Text(task.title_index), "Title line one");
  EXPECT_EQ(strings.Text(task.text_index), "Task text line two");

  ASSERT_EQ(task.indicator_count, 2);
  EXPECT_EQ(task.Indicator(1).id, 3);
  EXPECT_EQ(task.Indicator(1).weight, 0.5f);
  EXPECT_EQ(task.Indicator(1).direction, 1);
  EXPECT_EQ(strings.Text(task.Indicator(1).name_index), " Speed");  // the blank is kept
  EXPECT_EQ(task.Indicator(2).id, 70000 - 65536);                   // low 16 bits
  EXPECT_EQ(task.Indicator(2).direction, 1);                        // low 8 bits of 257
  EXPECT_EQ(strings.Text(task.Indicator(2).name_index), Cp(" Масса"));

  ASSERT_EQ(task.parameter_count, 3);
  EXPECT_EQ(task.Parameter(1).id, 7);
  EXPECT_EQ(task.Parameter(1).minimum, 0.0f);
  EXPECT_EQ(task.Parameter(1).maximum, 100.0f);
  // The file gives only the bounds of a parameter, so its value stays marked as undefined after
  // reading.
  EXPECT_EQ(task.Parameter(1).value, solver::UNDEFINED_VALUE);
  EXPECT_EQ(task.Parameter(1).code, "a");
  EXPECT_EQ(strings.Text(task.Parameter(1).name_index), "Length of arm");
  EXPECT_EQ(task.Parameter(2).minimum, -1.5f);
  EXPECT_EQ(task.Parameter(2).maximum, 25.0f);
  EXPECT_EQ(task.Parameter(2).code, Cp("Бет"));  // cut to three, Cyrillic keeps its case
  EXPECT_EQ(strings.Text(task.Parameter(2).name_index), Cp("Угол"));
  EXPECT_EQ(task.Parameter(3).code, "");  // no blank: all of it is the name
  EXPECT_EQ(strings.Text(task.Parameter(3).name_index), Cp("Жесткость"));

  ASSERT_EQ(task.phase_count, 2);
  EXPECT_EQ(task.Phase(1).item_count, 2);
  EXPECT_EQ(task.Phase(1).items[0], 1);
  EXPECT_EQ(task.Phase(1).items[1], 2);
  EXPECT_EQ(strings.Text(task.Phase(1).name_index), Cp(" Фаза один"));
  EXPECT_EQ(task.Phase(2).item_count, 1);
  EXPECT_EQ(task.Phase(2).items[0], 2);

  ASSERT_EQ(task.element_count, 1);
  // Elements belong to parameters by position: the first element line goes with parameter 1, and
  // parameters 2 and 3 have none in this task.
  EXPECT_EQ(task.ElementOfParameter(1).element_code, -1);
  EXPECT_EQ(task.ElementOfParameter(1).element_flag, 1);
  EXPECT_EQ(strings.Text(task.ElementOfParameter(1).name_index), Cp(" Рычаг"));

  ASSERT_EQ(task.formula_count, 2);
  EXPECT_EQ(task.Formula(1), Cp("П1=a*b"));
  // The literal is split after F7 because the letter a is itself a hex digit and would be taken
  // into the escape.
  EXPECT_EQ(task.Formula(2), Cp("П2") + "\xF7" "a\x18");
  // Title and text, 2 indicators, 3 parameters, 2 phases and 1 element make 10. The formulas are
  // kept in the task itself and take no entry.
  EXPECT_EQ(strings.count, 10);
}

// A code is the first word after the leading blanks, and it counts as one only if a blank follows:
// " B   " gives the code b and an empty name, while a lone word with nothing after it is all name.
// Latin letters are lowered, and a code longer than three is cut without its rest passing to the
// name.
TEST(TaskReader, ParameterCodeAndName) {
  struct Case { const char* text; const char* code; const char* name; };
  const Case cases[] = {
      {"   A   Length of arm", "a", "Length of arm"},
      {" ABCD rest", "abc", "rest"},
      {" Бета Угол", "Бет", "Угол"},
      {" Жесткость", "", "Жесткость"},
      {"", "", ""},
      {" B   ", "b", ""},
  };
  for (const auto& c : cases) {
    formats::PString<3> code;
    std::string_view name;
    const std::string text = Cp(c.text);
    solver::SplitParameterText(text, code, name);
    EXPECT_EQ(code, Cp(c.code)) << c.text;
    EXPECT_EQ(name, Cp(c.name)) << c.text;
  }
}

TEST(TaskReader, UnreadableFilesStopWithTheirOwnExitCode) {
  struct Case {
    int line_index;       // the line of kTask replaced, -1 to cut the file
    const char* replacement;
    std::size_t keep;     // lines kept when cutting
    TaskReadResult::Status status;
    int line;
    const char* field;
  };
  // A number may be well formed and still be refused: 1e39 does not fit the float that holds a
  // weight. In "3 0.5 Speed" the direction is left out, so the reader meets the name where it
  // needs a number.
  const Case cases[] = {
      {0, "x", 0, TaskReadResult::Status::kBadNumber, 1, "task flag"},
      {4, "3 abc 1 Speed", 0, TaskReadResult::Status::kBadNumber, 5, "indicator weight"},
      {4, "3 1e39 1 Speed", 0, TaskReadResult::Status::kBadNumber, 5, "indicator weight"},
      {4, "3 0.5 Speed", 0, TaskReadResult::Status::kBadNumber, 5, "indicator direction"},
      {11, "2 1 x Фаза", 0, TaskReadResult::Status::kBadNumber, 12, "indicator number of a phase"},
      {-1, "", 6, TaskReadResult::Status::kShortFile, 7, "parameter count"},
      {-1, "", 17, TaskReadResult::Status::kShortFile, 18, "formula"},
      {-1, "", 1, TaskReadResult::Status::kShortFile, 2, "task title"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> lines = kTask;
    if (c.line_index >= 0) lines[c.line_index] = c.replacement;
    else lines.resize(c.keep);
    TaskTables task;
    StringList strings;
    const TaskReadResult r = ReadTaskFile(File(lines), task, strings);
    EXPECT_EQ(r.status, c.status) << c.field;
    EXPECT_EQ(r.line, c.line) << c.field;
    EXPECT_EQ(r.field, c.field);
    EXPECT_EQ(r.ExitCode(), solver::EXIT_INPUT_UNREADABLE);
  }
  TaskTables task;
  StringList strings;
  std::vector<std::string> lines = kTask;
  lines[4] = "3 abc 1 Speed";
  EXPECT_EQ(ReadTaskFile(File(lines), task, strings).Message(),
            "b1.tmp line 5: the indicator weight is not a number");
  lines.resize(6);
  lines[4] = kTask[4];
  EXPECT_EQ(ReadTaskFile(File(lines), task, strings).Message(),
            "b1.tmp line 7: the file ends before the parameter count");
}

// The largest task the tables hold: 2 + 10 + 10 + 50 + 10 texts.
TEST(TaskReader, FullTablesHold82Texts) {
  std::vector<std::string> lines = {"0", "T", "X", "10  {c}"};
  for (int k = 1; k <= 10; ++k) lines.push_back(std::to_string(k) + " 1 1 I" + std::to_string(k));
  lines.push_back("10  {c}");
  for (int p = 1; p <= 10; ++p) lines.push_back(std::to_string(p) + " 0 1 " + char('A' + p - 1) + " P");
  lines.push_back("50  {c}");
  // The leading 10 is the item count, the next ten numbers are the items, and what is left of the
  // line is the name.
  for (int h = 1; h <= 50; ++h) lines.push_back("10 1 2 3 4 5 6 7 8 9 10 H" + std::to_string(h));
  lines.push_back("10  {c}");
  for (int j = 1; j <= 10; ++j) lines.push_back("786 0 E");
  lines.push_back("10  {c}");
  for (int i = 1; i <= 10; ++i) lines.push_back("П" + std::to_string(i) + "=a");
  TaskTables task;
  StringList strings;
  const TaskReadResult r = ReadTaskFile(File(lines), task, strings);
  ASSERT_TRUE(r.ok()) << r.Message();
  EXPECT_FALSE(r.truncated);
  // Equal texts are not merged: the ten elements are all named E and still take ten entries.
  EXPECT_EQ(strings.count, 82);
  EXPECT_EQ(task.Parameter(10).code, "j");
  EXPECT_EQ(task.Phase(50).items[9], 10);
  EXPECT_EQ(strings.Text(task.Phase(50).name_index), " H50");
  EXPECT_EQ(task.Formula(10), Cp("П10=a"));
}

TEST(TaskReader, CountsAboveTheTablesKeepThemFull) {
  // Eleven indicators are one more than the table holds. The extra line must still be read past,
  // or the parameter count after it would be looked for in the wrong place.
  std::vector<std::string> lines = {"0", "T", "X", "11  {c}"};
  for (int k = 1; k <= 11; ++k) lines.push_back(std::to_string(k) + " 1 1 I" + std::to_string(k));
  lines.insert(lines.end(), {"0  {c}", "1  {c}", "12 1 2 3 4 5 6 7 8 9 10 11 12 Phase", "0  {c}",
                             "11  {c}"});
  for (int i = 1; i <= 11; ++i) lines.push_back("f" + std::to_string(i));
  TaskTables task;
  StringList strings;
  const TaskReadResult r = ReadTaskFile(File(lines), task, strings);
  ASSERT_TRUE(r.ok()) << r.Message();
  // Dropping entries is not a failure: the read succeeds and only this flag tells that something
  // was left out.
  EXPECT_TRUE(r.truncated);
  EXPECT_EQ(task.indicator_count, 10);
  EXPECT_EQ(strings.Text(task.Indicator(10).name_index), " I10");
  EXPECT_EQ(task.Phase(1).item_count, 10);
  EXPECT_EQ(task.Phase(1).items[9], 10);
  EXPECT_EQ(strings.Text(task.Phase(1).name_index), " Phase");  // read after all twelve items
  EXPECT_EQ(task.formula_count, 10);
  EXPECT_EQ(task.Formula(10), "f10");
  EXPECT_EQ(strings.count, 2 + 10 + 1);  // the dropped indicator's name is not kept
}

TEST(TaskReader, CountKeepsItsLowEightBits) {
  // 258 is read as 2: two indicators, then the next section follows.
  const std::vector<std::string> lines = {"0", "T", "X", "258  {c}", "1 1 1 a", "2 1 1 b",
                                          "0", "0", "0", "0"};
  TaskTables task;
  StringList strings;
  // The four closing zeros are the counts of the other sections. They would not pass as indicator
  // lines, so success shows that the reader left the section after two.
  ASSERT_TRUE(ReadTaskFile(File(lines), task, strings).ok());
  EXPECT_EQ(task.indicator_count, 2);
}

}  // namespace
