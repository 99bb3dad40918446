/*
 * Checks how words become integers and reals, which values fit a single-precision float and which
 * characters separate numbers. Both parsers must take the whole word or refuse it, and a refusal
 * must leave the output untouched.
 */
#include "formats/number_text.h"

#include <gtest/gtest.h>

#include <cfloat>

namespace {

TEST(NumberText, IntegerWords) {
  struct Case { const char* word; bool ok; std::int32_t value; };
  // A sign goes before the $ of a hexadecimal word. The limits are those of 32 bits, so 2147483648
  // is refused while -2147483648 is read.
  const Case cases[] = {
      {"0", true, 0},           {"-12", true, -12},          {"+7", true, 7},
      {"$1F", true, 31},        {"-$10", true, -16},         {"2147483647", true, 2147483647},
      {"-2147483648", true, INT32_MIN}, {"2147483648", false, 0}, {"3.5", false, 0},
      {"12abc", false, 0},      {"-", false, 0},             {"$", false, 0},
      {"", false, 0},           {"0x10", false, 0},
  };
  for (const auto& c : cases) {
    // No case expects -99, so a write by a failed read would show.
    std::int32_t v = -99;
    EXPECT_EQ(formats::ParseIntegerWord(c.word, v), c.ok) << c.word;
    EXPECT_EQ(v, c.ok ? c.value : -99) << c.word;  // a failed read leaves the value alone
  }
}

TEST(NumberText, RealWords) {
  struct Case { const char* word; bool ok; double value; };
  // Underflow and overflow differ: 1e-400 is read as 0, but 1e400 is refused.
  const Case cases[] = {
      {"0.5", true, 0.5},   {"-2", true, -2},    {"+.5", true, 0.5},  {"5.", true, 5},
      {"1.5E1", true, 15},  {"1e-400", true, 0}, {"2e+3", true, 2000}, {"1e400", false, 0},
      {"inf", false, 0},    {"nan", false, 0},   {"0,5", false, 0},   {"1e", false, 0},
      {".", false, 0},      {"", false, 0},      {"-", false, 0},     {"$10", false, 0},
      {"1 2", false, 0},
  };
  for (const auto& c : cases) {
    double v = -99;
    EXPECT_EQ(formats::ParseRealWord(c.word, v), c.ok) << c.word;
    EXPECT_EQ(v, c.ok ? c.value : -99) << c.word;
  }
}

TEST(NumberText, SingleRangeAndSeparators) {
  EXPECT_TRUE(formats::FitsSingle(FLT_MAX));
  EXPECT_TRUE(formats::FitsSingle(-1e38));
  EXPECT_FALSE(formats::FitsSingle(1e39));
  EXPECT_FALSE(formats::FitsSingle(-1e39));
  for (const char c : {' ', '\t', '\r', '\n', '\x1f', '\0'}) EXPECT_TRUE(formats::IsNumberSeparator(c)) << int(c);
  // Where char is signed, '\xe0' is negative, so a plain signed comparison with the space would
  // wrongly take it for a separator.
  for (const char c : {'!', '0', '\x7f', '\xe0'}) EXPECT_FALSE(formats::IsNumberSeparator(c)) << int(c);
}

}  // namespace
