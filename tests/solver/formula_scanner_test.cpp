/*
 * Checks the tools for reading a formula text: lowering Latin letters, deleting blanks, and a
 * scanner that moves over the text piece by piece. A scan that fails leaves the position where it
 * was, so a caller can try another kind of piece at the same place.
 */
#include "solverlib/formula_scanner.h"

#include <gtest/gtest.h>

#include "cp866/cp866.h"

namespace {

using solver::FormulaScanner;

TEST(FormulaScanner, LowerLatinLeavesCyrillicAlone) {
  const std::string mixed = pc::Cp866FromUtf8("AbZ_П1пЯ");
  EXPECT_EQ(solver::LowerLatin(mixed), pc::Cp866FromUtf8("abz_П1пЯ"));
}

TEST(FormulaScanner, RemoveBlanksDeletesOnlyBlanks) {
  formats::PString<255> text(" y = sin a \t+ 1 ");
  solver::RemoveBlanks(text);
  EXPECT_EQ(text, "y=sina\t+1");
}

TEST(FormulaScanner, Numbers) {
  // A point needs a digit on both sides: "2." is rejected whole, not read as 2. Otherwise the scan
  // stops at the first character that does not fit, so 1e5 gives 1 and ends at position 1.
  struct Case { const char* text; bool accepted; double value; std::size_t end; };
  const Case cases[] = {
      {"12", true, 12, 2},      {"-3.25x", true, -3.25, 5}, {"007", true, 7, 3},
      {"2.", false, 0, 0},      {".5", false, 0, 0},        {"-", false, 0, 0},
      {"-.5", false, 0, 0},     {"1e5", true, 1, 1},        {"2.5.1", true, 2.5, 3},
      {"--1", false, 0, 0},
  };
  for (const auto& c : cases) {
    FormulaScanner in(c.text);
    double v = -99;
    EXPECT_EQ(in.ScanNumber(v), c.accepted) << c.text;
    EXPECT_EQ(in.position(), c.end) << c.text;  // a rejected number leaves the position
    if (c.accepted) {
      EXPECT_EQ(v, c.value) << c.text;
    }
  }
}

TEST(FormulaScanner, Identifiers) {
  struct Case { std::string text; bool accepted; std::string identifier; };
  const Case cases[] = {
      {"a1b2+c", true, "a1b2"},
      {pc::Cp866FromUtf8("Пр1*"), true, pc::Cp866FromUtf8("Пр1")},
      {pc::Cp866FromUtf8("яё"), true, pc::Cp866FromUtf8("я")},  // ё (F1h) is no letter here
      {"1a", false, ""},
      {"_a", false, ""},
      {"", false, ""},
  };
  for (const auto& c : cases) {
    FormulaScanner in(c.text);
    std::string_view id;
    EXPECT_EQ(in.ScanIdentifier(id), c.accepted) << c.text;
    if (c.accepted) {
      EXPECT_EQ(id, c.identifier);
    }
  }
}

TEST(FormulaScanner, CharsAndDigitsAdvanceOnlyOnSuccess) {
  FormulaScanner in("(12");
  EXPECT_FALSE(in.ScanChar(')'));
  EXPECT_FALSE(in.ScanDigits());
  EXPECT_EQ(in.position(), 0u);
  EXPECT_TRUE(in.ScanChar('('));
  // Looks ahead without moving, so the digits are still there for ScanDigits.
  EXPECT_TRUE(in.NumberAhead());
  EXPECT_EQ(in.position(), 1u);
  EXPECT_TRUE(in.ScanDigits());
  EXPECT_TRUE(in.AtEnd());
  // The zero that ends a C string is not a character of the text.
  EXPECT_FALSE(in.ScanChar('\0'));
}

}  // namespace
