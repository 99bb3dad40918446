/*
 * Checks the text viewer::FormatReal gives for a float: two significant digits, plain for zero and
 * sizes from 1 up to 10, with an exponent otherwise, names for NaN and the infinities, and no
 * tested text wider than kFormatRealWidth.
 */
#include "viewer/format_real.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

TEST(FormatRealTest, TwoRoundedDigitsAndTheExponent) {
  // Rounding comes before the choice of form: 9.96 rounds to 10 and so reads 1.0E+1. The float
  // 2.55f lies just below 2.55 yet must give 2.60, so rounding its exact binary value would fail
  // here.
  struct Case {
    float value;
    const char* text;
  } const cases[] = {
      {25.0f, "2.5E+1"},   {0.05f, "5.0E-2"},    {1.5f, "1.50"},      {-1.5f, "-1.50"},
      {123.4f, "1.2E+2"},  {0.7f, "7.0E-1"},     {2.56f, "2.60"},     {2.54f, "2.50"},
      {2.55f, "2.60"},     {1.0f, "1.00"},       {10.0f, "1.0E+1"},   {9.96f, "1.0E+1"},
      {0.0999f, "1.0E-1"}, {-0.0034f, "-3.4E-3"}, {0.0f, "0.00"},      {-0.0f, "0.00"},
      {99.9f, "1.0E+2"},   {1234567.0f, "1.2E+6"}, {3.14159f, "3.10"}, {0.1f, "1.0E-1"},
  };
  for (const Case& c : cases) EXPECT_EQ(viewer::FormatReal(c.value), c.text) << c.value;
}

TEST(FormatRealTest, NumbersWithoutDigitsHaveTheirNames) {
  EXPECT_EQ(viewer::FormatReal(std::numeric_limits<float>::quiet_NaN()), "NaN");
  EXPECT_EQ(viewer::FormatReal(std::numeric_limits<float>::infinity()), "Inf");
  EXPECT_EQ(viewer::FormatReal(-std::numeric_limits<float>::infinity()), "-Inf");
}

// The extremes of the range still fit the field the patterns leave.
TEST(FormatRealTest, NoTextIsLongerThanItsField) {
  struct Case {
    float value;
    const char* text;
  } const cases[] = {
      {-std::numeric_limits<float>::max(), "-3.4E+38"},
      {std::numeric_limits<float>::denorm_min(), "1.0E-45"},
      {-std::numeric_limits<float>::min(), "-1.2E-38"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(viewer::FormatReal(c.value), c.text);
    EXPECT_LE(viewer::FormatReal(c.value).size(), viewer::kFormatRealWidth);
  }
  // Steps of 7.3 vary the digits as well as the exponent, from the denormals up.
  for (float f = 1e-40f; f < 1e38f; f *= 7.3f) {
    EXPECT_LE(viewer::FormatReal(f).size(), viewer::kFormatRealWidth) << f;
    EXPECT_LE(viewer::FormatReal(-f).size(), viewer::kFormatRealWidth) << f;
  }
}

}  // namespace
