/*
 * Checks the text form of a solver's input: a struct is encoded as CR LF lines of CP866 text and
 * decoded back, with a status, a line number and a field name as the result. The tests share one
 * small input that makes 15 lines, and damage or alter it at a known place. Lines go by position:
 * flag, title and text, then five lists, each led by a line with its count. A stray line end or a
 * wrong count would therefore shift the meaning of what follows.
 */
#include "formats/solver_input_file.h"

#include "cp866/cp866.h"

#include <gtest/gtest.h>

namespace {

using formats::SolverInputFile;
using formats::SolverInputRead;

// Weights and bounds carry their text beside the value. The text is what gets written, blanks
// included (4e2 stays 4e2 and not 400), so text and value must agree.
SolverInputFile SmallInput() {
  SolverInputFile f;
  f.option = 1;
  f.title = "Beam ";
  f.text = "";
  f.indicators.push_back({12, {"0.5 ", 0.5}, 1, formats::TextRest("Mass  ")});
  f.indicators.push_back({-1, {"1", 1}, 0, formats::TextRest("Stiffness")});
  f.parameters.push_back({-1, {"0.1   ", 0.1}, {"4e2", 400}, formats::TextRest("A Height")});
  f.phases.push_back({{1, 2}, formats::TextRest("Start")});
  f.elements.push_back({600, 1, formats::TextRest("Beam")});
  f.formulas.push_back(formats::FormulaLine(1, "=a*2"));
  f.formulas.push_back(formats::FormulaLine(2, "=a"));
  return f;
}

TEST(SolverInputFile, WritesItsLinesAndReadsThemBack) {
  const SolverInputFile f = SmallInput();
  const std::string text = formats::EncodeSolverInputFile(f);
  // Compared as UTF-8 because the captions in braces and the letter that starts a formula line are
  // Cyrillic, one byte each in CP866.
  EXPECT_EQ(pc::Utf8FromCp866(text),
            "1\r\nBeam \r\n\r\n"
            "2  {Всего показателей}\r\n12 0.5  1 Mass  \r\n-1 1 0 Stiffness\r\n"
            "1  {Всего параметров}\r\n-1 0.1    4e2 A Height\r\n"
            "1  {Всего  фаз}\r\n2 1 2 Start\r\n"
            "1  {Всего элементов}\r\n600 1 Beam\r\n"
            "2  {Всего Формул=показателей}\r\nП1=a*2\r\nП2=a\r\n");
  SolverInputFile back;
  const SolverInputRead read = formats::DecodeSolverInputFile(text, back);
  ASSERT_TRUE(read.ok()) << read.line << " " << read.field;
  EXPECT_EQ(back.option, 1);
  EXPECT_EQ(back.title, "Beam ");
  EXPECT_EQ(back.text, "");
  ASSERT_EQ(back.indicators.size(), 2u);
  EXPECT_EQ(back.indicators[0].code, 12);
  EXPECT_EQ(back.indicators[0].weight.text, "0.5");  // the word read
  EXPECT_EQ(back.indicators[0].weight.value, 0.5);
  EXPECT_EQ(back.indicators[0].direction, 1);
  // The rest begins with the blank that ended the number before it and runs to the line end, so
  // blanks on both sides survive.
  EXPECT_EQ(back.indicators[0].rest, " Mass  ");
  EXPECT_EQ(back.indicators[1].rest, " Stiffness");
  ASSERT_EQ(back.parameters.size(), 1u);
  EXPECT_EQ(back.parameters[0].lower.value, 0.1);
  EXPECT_EQ(back.parameters[0].upper.value, 400);
  EXPECT_EQ(back.parameters[0].rest, " A Height");
  ASSERT_EQ(back.phases.size(), 1u);
  // A phase line opens with its item count: in "2 1 2 Start" the first 2 announces the items 1 and
  // 2.
  EXPECT_EQ(back.phases[0].items, (std::vector<std::int32_t>{1, 2}));
  EXPECT_EQ(back.phases[0].rest, " Start");
  ASSERT_EQ(back.elements.size(), 1u);
  EXPECT_EQ(back.elements[0].code, 600);
  EXPECT_EQ(back.elements[0].flag, 1);
  EXPECT_EQ(back.elements[0].rest, " Beam");
  EXPECT_EQ(back.formulas, f.formulas);
}

TEST(SolverInputFile, NoTextEndsItsLineOrTheFileEarly) {
  SolverInputFile f = SmallInput();
  f.title = "Beam\r\nframe";
  f.indicators[0].rest = formats::TextRest("Mass\x1A");
  f.elements[0].rest = formats::TextRest("Be\nam");
  f.formulas[1] = formats::FormulaLine(2, "=a\r");
  const std::string text = formats::EncodeSolverInputFile(f);
  // Each CR, LF or Ctrl-Z inside a text is written as one blank, so the title's CR LF turns into
  // two and the number of lines stays the same.
  EXPECT_EQ(text.find('\x1A'), std::string::npos);
  EXPECT_NE(text.find("\r\nBeam  frame\r\n"), std::string::npos);
  SolverInputFile back;
  ASSERT_TRUE(formats::DecodeSolverInputFile(text, back).ok());
  EXPECT_EQ(back.indicators[0].rest, " Mass ");
  EXPECT_EQ(back.elements[0].rest, " Be am");
  EXPECT_EQ(back.formulas.size(), 2u);
}

TEST(SolverInputFile, ARefusalNamesItsLineAndField) {
  const std::string good = formats::EncodeSolverInputFile(SmallInput());
  // Replaces the first occurrence only. The sought text must occur in the good file: otherwise
  // find gives npos and replace throws.
  const auto replaced = [&](const std::string& from, const std::string& to) {
    std::string t = good;
    t.replace(t.find(from), from.size(), to);
    return t;
  };
  struct Case { const char* what; std::string text; SolverInputRead::Status status; int line; const char* field; };
  const Case cases[] = {
      {"letters for a weight", replaced("12 0.5 ", "12 half "), SolverInputRead::Status::kBadNumber, 5, "indicator weight"},
      {"a weight beyond a 4-byte real", replaced("12 0.5 ", "12 1e39 "), SolverInputRead::Status::kBadNumber, 5,
       "indicator weight"},
      {"a real for a direction", replaced("0.5  1 Mass", "0.5  1.5 Mass"), SolverInputRead::Status::kBadNumber, 5,
       "indicator direction"},
      {"a phase item that is no number", replaced("2 1 2 Start", "2 1 x Start"), SolverInputRead::Status::kBadNumber,
       10, "indicator number of a phase"},
      {"cut before the last formula", good.substr(0, good.rfind("\x8F" "2")), SolverInputRead::Status::kShortFile, 15,
       "formula"},
      {"empty", "", SolverInputRead::Status::kShortFile, 1, "task flag"},
  };
  for (const auto& c : cases) {
    SolverInputFile back;
    const SolverInputRead read = formats::DecodeSolverInputFile(c.text, back);
    EXPECT_EQ(read.status, c.status) << c.what;
    EXPECT_EQ(read.line, c.line) << c.what;
    EXPECT_EQ(read.field, c.field) << c.what;
  }
}

TEST(SolverInputFile, CountsKeepTheirLowEightBits) {
  // 258 indicators read as 2: the two lines there are.
  std::string text = formats::EncodeSolverInputFile(SmallInput());
  // The first match is the count of the indicators; the formulas have the same count further down.
  // 258 is 102h, and its low byte is 2.
  text.replace(text.find("2  {"), 1, "258");
  SolverInputFile back;
  ASSERT_TRUE(formats::DecodeSolverInputFile(text, back).ok());
  EXPECT_EQ(back.indicators.size(), 2u);
}

}  // namespace
