/*
 * Pins down how a text becomes a formula: accepted, skipped as no formula, or failed with an error
 * code. An accepted text fills a token table and a name table, both counted from 1, and its
 * variable tokens point into the name table. Render turns the tokens into one line for comparison,
 * and Relation lets the test cases write F7h and the arrows as plain characters.
 */
#include "solverlib/formula_parser.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "cp866/cp866.h"

namespace {

using solver::FormulaErrorCode;
using solver::ParsedFormula;
using solver::ParseFormula;
using solver::ParseStatus;
using solver::TokenKind;

// Tokens as text: a variable by its text, a number as #value, a function as
// f:word, an operator by its character (arrows as ^U ^D ^B, F7h as ~).
std::string Render(const solver::TokenTable& tokens) {
  std::ostringstream out;
  for (int t = 1; t <= tokens.count; ++t) {
    const auto& k = tokens[t];
    if (t > 1) out << ' ';
    switch (k.kind) {
      case TokenKind::kVariable: out << k.text.view(); break;
      // Besides printing, this checks that a number token has no text; its value alone carries it.
      case TokenKind::kNumber: out << '#' << k.value; EXPECT_TRUE(k.text.empty()); break;
      case TokenKind::kFunction: out << "f:" << k.text.view(); break;
      case TokenKind::kOperator:
        if (k.text == "\x18") out << "^U";
        else if (k.text == "\x19") out << "^D";
        else if (k.text == "\x12") out << "^B";
        else if (k.text == "\xF7") out << '~';
        else out << k.text.view();
        break;
    }
  }
  return out.str();
}

// The capitals U, D and B become arrows, so they cannot serve as variable names in texts passed
// through here.
std::string Relation(const std::string& s) {
  std::string out;
  for (const char c : s) {
    if (c == '~') out += '\xF7';
    else if (c == 'U') out += '\x18';
    else if (c == 'D') out += '\x19';
    else if (c == 'B') out += '\x12';
    else out += c;
  }
  return out;
}

// A minus belongs to the number where an operand is due: a-2 gives a - #2, but a--2 gives a - #-2.
// A sign before a name or bracket at the start of an expression gets a #0 in front, so y=-a has
// five tokens.
TEST(FormulaParser, TokensOfAcceptedFormulas) {
  struct Case { std::string text; std::string tokens; };
  const Case cases[] = {
      {"y=-a", "y = #0 - a"},
      {"y=+a", "y = #0 + a"},
      {"y=a*-2", "y = a * #-2"},
      {"y=a-2", "y = a - #2"},
      {"y=a--2", "y = a - #-2"},
      {"y=(-2)", "y = ( #-2 )"},
      {"y=-2", "y = #-2"},
      {"y=(-a)", "y = ( #0 - a )"},
      {"y=-(a)", "y = #0 - ( a )"},
      {"y=a^-1.5", "y = a ^ #-1.5"},
      {"y=sin(a)+COS(-b)", "y = f:sin ( a ) + f:cos ( #0 - b )"},
      {"y=sina", "y = sina"},
      {"sin=a", "sin = a"},
      {"Y=A*Bc", "y = a * bc"},
      {"y=Abcdefghij", "y = abcdefg"},
      {"y=sqrt(a^2+b^2)/2.5", "y = f:sqrt ( a ^ #2 + b ^ #2 ) / #2.5"},
      {Relation("y~aU,bD,cB"), "y ~ a ^U , b ^D , c ^B"},
      {Relation("y~aUD,b,"), "y ~ a ^U ^D , b ,"},
      {Relation("y~(a+b)U,c"), "y ~ ( a + b ) ^U , c"},
      {Relation("y~a"), "y ~ a"},
  };
  for (const auto& c : cases) {
    ParsedFormula f;
    const auto r = ParseFormula(c.text, f);
    ASSERT_EQ(r.status, ParseStatus::kAccepted) << c.text;
    EXPECT_EQ(Render(f.tokens), c.tokens) << c.text;
    EXPECT_EQ(f.text, c.text);
  }
}

TEST(FormulaParser, NamesInOrderOfFirstAppearance) {
  ParsedFormula f;
  const std::string text = pc::Cp866FromUtf8("П1=A+a*b-B+Abcdefgh+abcdefgh+y");
  ASSERT_EQ(ParseFormula(text, f).status, ParseStatus::kAccepted);
  // The left side keeps its Cyrillic capital; A and a are one name; a name
  // longer than seven characters is entered again at every occurrence.
  const std::string expected[] = {pc::Cp866FromUtf8("П1"), "a", "b", "abcdefg", "abcdefg", "y"};
  // Entry 2 serves A and a, entry 3 b and B; the two long names take entries 4 and 5, and y comes
  // last.
  ASSERT_EQ(f.names.count, 6);
  for (int n = 1; n <= 6; ++n) EXPECT_EQ(f.names[n].name, expected[n - 1]) << n;
  EXPECT_TRUE(f.names[0].name.empty());
  EXPECT_TRUE(f.IsEquation());
  EXPECT_FALSE(f.IsRelation());
}

// These texts lack a name at the start, or the = or F7h right behind it. "y=" has both and so
// counts as a failed formula in the next test.
TEST(FormulaParser, TextsThatAreNoFormulaAreSkipped) {
  for (const std::string text : {"", "5=a", "a", "a+b", "=a", "(y)=a", "y\x18"}) {
    ParsedFormula f;
    f.tokens.count = 7;  // untouched unless accepted
    EXPECT_EQ(ParseFormula(text, f).status, ParseStatus::kNotAFormula) << text;
    EXPECT_EQ(f.tokens.count, 7);
  }
}

TEST(FormulaParser, ErrorsOfFormulasThatDoNotParse) {
  const std::string huge = "y=1" + std::string(38, '0') + "0";  // 1e39
  // The code follows the kind: a bad equation gives kInvalidSyntax, a bad relation kInvalidOrder,
  // and too large a number kOverflow in both. One comma at the end of a relation is accepted in an
  // earlier test; two are not.
  struct Case { std::string text; FormulaErrorCode code; };
  const Case cases[] = {
      {"y=2.", FormulaErrorCode::kInvalidSyntax},   {"y=.5", FormulaErrorCode::kInvalidSyntax},
      {"y=1e5", FormulaErrorCode::kInvalidSyntax},  {"y=a*-b", FormulaErrorCode::kInvalidSyntax},
      {"y=(a", FormulaErrorCode::kInvalidSyntax},   {"y=", FormulaErrorCode::kInvalidSyntax},
      {"y=a)", FormulaErrorCode::kInvalidSyntax},   {"y=sin", FormulaErrorCode::kInvalidSyntax},
      {"y=sin+a", FormulaErrorCode::kInvalidSyntax}, {"y=a++b", FormulaErrorCode::kInvalidSyntax},
      {"y==", FormulaErrorCode::kInvalidSyntax},
      {Relation("y~aUb"), FormulaErrorCode::kInvalidOrder},
      {Relation("y~"), FormulaErrorCode::kInvalidOrder},
      {Relation("y~,a"), FormulaErrorCode::kInvalidOrder},
      {Relation("y~a,,"), FormulaErrorCode::kInvalidOrder},
      {Relation("y~Ua"), FormulaErrorCode::kInvalidOrder},
      {huge, FormulaErrorCode::kOverflow},
      {Relation("y~") + huge.substr(2), FormulaErrorCode::kOverflow},
  };
  for (const auto& c : cases) {
    ParsedFormula f;
    const auto r = ParseFormula(c.text, f);
    ASSERT_EQ(r.status, ParseStatus::kFailed) << c.text;
    EXPECT_EQ(r.error.code, c.code) << c.text;
    EXPECT_EQ(r.error.ExitCode(), static_cast<int>(c.code));
    EXPECT_EQ(r.error.formula, c.text);  // the message shows the formula
  }
}

TEST(FormulaParser, TokenTableLimit) {
  // 255 tokens fit: y, =, then a+a+...+a.
  std::string full = "y=a";
  while (full.size() < 255) full += "+a";
  ParsedFormula f;
  // One character per token: 3 + 126 * 2 = 255, so the length stands for the token count.
  ASSERT_EQ(full.size(), 255u);
  ASSERT_EQ(ParseFormula(full, f).status, ParseStatus::kAccepted);
  EXPECT_EQ(f.tokens.count, 255);

  // Each "-(" makes three tokens of two characters: the table runs full.
  std::string nested;
  for (int k = 0; k < 80; ++k) nested += "-(";
  nested += "a" + std::string(80, ')');
  // The text has 243 characters but would need 2 + 240 + 1 + 80 = 323 tokens, so it is the table
  // that runs out, not the length.
  const auto equation = ParseFormula("y=" + nested, f);
  EXPECT_EQ(equation.status, ParseStatus::kFailed);
  EXPECT_EQ(equation.error.code, FormulaErrorCode::kInvalidSyntax);
  // The same overrun in a relation is reported with the relation's own code.
  const auto relation = ParseFormula("y\xF7(" + nested + ")\x18", f);
  EXPECT_EQ(relation.status, ParseStatus::kFailed);
  EXPECT_EQ(relation.error.code, FormulaErrorCode::kInvalidOrder);
}

TEST(FormulaParser, VariablesAreLinkedToTheirNames) {
  ParsedFormula f;
  // The tokens are b = a * b + a, so the variables stand at 1, 3, 5 and 7.
  ASSERT_EQ(ParseFormula("b=a*b+a", f).status, ParseStatus::kAccepted);
  // b on the right side is the left side's name.
  EXPECT_EQ(f.tokens[1].name, 1);
  EXPECT_EQ(f.tokens[3].name, 2);
  EXPECT_EQ(f.tokens[5].name, 1);
  EXPECT_EQ(f.tokens[7].name, 2);
  EXPECT_EQ(f.names.count, 2);
}

}  // namespace
