/*
 * Checks how a task written as keyword lines ends up in fixed-width text fields and one shared
 * table of flags. ParseTaskSource takes the text, a file name for its messages, and a dictionary
 * from which it gets names by entry number. One test reads the filled buffers by index, one goes
 * through single mistakes, and one leaves out what a task cannot do without. Lines belong together
 * by position: the second formula goes with the second indicator, the second element with the
 * second parameter.
 */
#include "tools/taskc/task_source.h"

#include <gtest/gtest.h>

#include <string>

#include "cp866/cp866.h"

namespace taskc {
namespace {

// Entries 0..5 and 7; 6 is blank.
formats::DictionaryFile SmallDictionary() {
  // The index in this list is the entry number. The blank name at 6 must count as no entry, and 8
  // is the first number past the end.
  formats::DictionaryFile d;
  const char* names[] = {"Mass of the device", "Bending stiffness", "Height", "Wall thickness",
                         "Beam", "A name of exactly twenty-eight", "", "Fan impeller"};
  for (const char* name : names) {
    formats::DictionaryEntry e;
    e.name = name;
    d.entries.push_back(e);
  }
  return d;
}

// Fills up with blanks to the fixed width of a field; a longer string would be cut to it.
std::string Padded(std::string s, std::size_t n) {
  s.resize(n, ' ');
  return s;
}

TEST(TaskSource, AWholeTaskFillsTheBuffersAsTheShellWould) {
  const auto parsed = ParseTaskSource(
      "# a beam\n"
      "title Lighter beam\n"
      "title Двутавр\n"
      "option 1\n"
      "indicator 0 0.6 decrease   # mass\n"
      "indicator 1 0.4 increase\r\n"
      "indicator 5 1 increase\n"
      "parameter 2 0.1 0.4\n"
      "parameter 3 0.004 0.02\n"
      "element 4 1\n"
      "element 7 0\n"
      "group 2 1 2 3\n"
      "group 5 3\n"
      "phase 2 1,3 Loading\n"
      "phase 2 2\n"
      "formula =a*b\n"
      "formula =a^3*b\n"
      "formula =a\n"
      "note First line # stays\n"
      "note\n"
      "note Third line\n",
      "beam.txt", SmallDictionary());
  ASSERT_TRUE(parsed.errors.empty()) << parsed.errors[0];
  const auto& t = parsed.task;
  EXPECT_EQ(t.long_texts[0], Padded("Lighter beam", 39));
  EXPECT_EQ(t.long_texts[1], Padded(pc::Cp866FromUtf8("Двутавр"), 39));
  EXPECT_EQ(t.check_table[510], 1);
  // Names from the dictionary, cut to the field, with their codes.
  EXPECT_EQ(t.name_texts[0], Padded("Mass of the device", 25));
  EXPECT_EQ(t.name_texts[2], "A name of exactly twenty-");
  EXPECT_EQ(t.catalogue_codes[0], 0);
  EXPECT_EQ(t.catalogue_codes[2], 5);
  // -1 marks a slot without an entry, since 0 is the code of a real one.
  EXPECT_EQ(t.catalogue_codes[3], -1);
  EXPECT_EQ(t.weight_texts[0], "0.6 ");
  EXPECT_EQ(t.weight_texts[3], "0.5 ");  // as a cleared task leaves it
  // 0 stands for decrease and 1 for increase, in the order of the indicator lines.
  EXPECT_EQ(t.check_table[0], 0);
  EXPECT_EQ(t.check_table[1], 1);
  // Indicators, parameters and elements share name_texts and catalogue_codes: the second indicator
  // is at 1, the second parameter at 11, the second element at 21.
  EXPECT_EQ(t.name_texts[11], Padded("Wall thickness", 25));
  EXPECT_EQ(t.catalogue_codes[11], 3);
  EXPECT_EQ(t.range_texts[1], "0.004 ");
  // The upper bound lies ten places after the lower one: 1 and 11 for the second parameter.
  EXPECT_EQ(t.range_texts[11], "0.02  ");
  // Elements: the name and code of the entry, the element text by default
  // the name cut to 11 characters, and the flag.
  EXPECT_EQ(t.name_texts[21], Padded("Fan impeller", 25));
  EXPECT_EQ(t.catalogue_codes[21], 7);
  EXPECT_EQ(t.parameter_table[0], Padded("Beam", 11));
  EXPECT_EQ(t.parameter_table[1], "Fan impelle");
  EXPECT_EQ(t.parameter_table[2], Padded("", 11));
  EXPECT_EQ(t.check_table[500], 1);
  EXPECT_EQ(t.check_table[501], 0);
  // Groups (window 44) and phases of group 2 (window 46).
  for (int i = 1; i <= 3; ++i) EXPECT_EQ(t.check_table[static_cast<std::size_t>(20 + i - 1)], 1) << i;
  // Group g and indicator i meet at 10 * g + i - 1: group 2 has 20 to 22 set, and group 5 with
  // indicator 3 gives 52.
  EXPECT_EQ(t.check_table[50 + 3 - 1], 1);
  EXPECT_EQ(t.check_table[50], 0);
  EXPECT_EQ(t.check_table[140], 1);  // group 2, phase 1, indicator 1
  EXPECT_EQ(t.check_table[142], 1);  // indicator 3
  EXPECT_EQ(t.check_table[141], 0);
  // Each of these phases has its own run of ten flags: in group 2, phase 1 starts at 140 and phase
  // 2 at 150, so indicator 2 of phase 2 is 151. Phases are numbered by the order of their lines.
  EXPECT_EQ(t.check_table[151], 1);  // phase 2, indicator 2
  EXPECT_EQ(t.phase_names[6], Padded("Loading", 16));
  EXPECT_EQ(t.phase_names[7], Padded("", 16));
  // The two title lines come first in long_texts, so the formula of indicator 2 is at 3.
  EXPECT_EQ(t.long_texts[3], Padded("=a^3*b", 40));
  EXPECT_EQ(t.long_texts[5], Padded("", 40));
  // In a note '#' is text, while after an indicator it starts a comment.
  EXPECT_EQ(t.notebook[0], Padded("First line # stays", 36));
  EXPECT_EQ(t.notebook[1], Padded("", 36));
  EXPECT_EQ(t.notebook[2], Padded("Third line", 36));
}

TEST(TaskSource, ErrorsNameTheFileAndLine) {
  const std::string head = "title T\nindicator 0 0.5 increase\nparameter 2 0 1\n";
  struct Case {
    std::string line, error;
  };
  const Case cases[] = {
      {"indicator 6 0.5 increase", "t.txt:4: no dictionary entry 6"},
      {"indicator 8 0.5 increase", "t.txt:4: no dictionary entry 8"},
      {"parameter x 0 1", "t.txt:4: no dictionary entry x"},
      {"indicator 1 0.55555 increase", "t.txt:4: weight: a number of at most 4 characters, not \"0.55555\""},
      {"indicator 1 0.5 up", "t.txt:4: an indicator is to increase or to decrease"},
      {"parameter 3 5 1", "t.txt:4: the lower bound lies above the upper one"},
      {"parameter 3 a 1", "t.txt:4: lower bound: a number of at most 6 characters, not \"a\""},
      {"element 4 1\nelement 4 1", "t.txt:5: an element belongs to the parameter of its position; give that first"},
      {"element 4 2", "t.txt:4: an element's flag is 0 or 1"},
      {"element 4 1 Much too long", "t.txt:4: element text: 1 to 11 characters, not 13"},
      {"group 8 1", "t.txt:4: a phase group is 1 to 7"},
      {"group 1 2", "t.txt:4: \"2\" is no indicator given above (1 to 1)"},
      {"group 1 1\nphase 1 1 One", "t.txt:5: group 1 has phases only with two indicators or more"},
      {"phase 1 1", "t.txt:4: phases of group 1 before its group line"},
      {"option 2", "t.txt:4: the option is 0 or 1"},
      {"title Two\ntitle Three", "t.txt:5: a task has two title lines"},
      {"title Tab\there", "t.txt:4: title line: a character that code page 866 lacks, or a control character"},
      {"formula =a\nformula =a", "t.txt:5: a formula belongs to the indicator of its position; give that first"},
      {"colour red", "t.txt:4: unknown keyword \"colour\""},
  };
  for (const auto& c : cases) {
    // The formula that head lacks is added after the case, so that its absence is not the first
    // error found.
    const auto parsed = ParseTaskSource(head + c.line + "\nformula =a\n", "t.txt", SmallDictionary());
    ASSERT_FALSE(parsed.errors.empty()) << c.line;
    EXPECT_EQ(parsed.errors[0], c.error) << c.line;
  }
}

TEST(TaskSource, AnIncompleteTaskIsRefused) {
  const auto parsed = ParseTaskSource("# nothing\n", "t.txt", SmallDictionary());
  const std::vector<std::string> expected = {"t.txt: a task needs a title line", "t.txt: a task needs an indicator",
                                             "t.txt: a task needs a parameter"};
  // Mistakes are collected, not cut off at the first. Something absent has no line, so the file
  // name alone leads the message.
  EXPECT_EQ(parsed.errors, expected);
  const auto missing = ParseTaskSource("title T\nindicator 0 0.5 increase\nparameter 2 0 1\n", "t.txt",
                                       SmallDictionary());
  EXPECT_EQ(missing.errors, std::vector<std::string>{"t.txt: each indicator needs its formula"});
}

}  // namespace
}  // namespace taskc
