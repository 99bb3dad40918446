/*
 * Checks how doubles are narrowed to the two smaller real formats. StoreReal can refuse a value by
 * returning false, while ToSingle has no way to refuse and must always give a finite float.
 */
#include "solverlib/stored_real.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

TEST(StoredReal, RangeAndPrecisionOfTheSixByteReal) {
  double v = -1;
  EXPECT_TRUE(solver::StoreReal(1.7e38, v));
  EXPECT_NEAR(v, 1.7e38, 1.7e38 * 1e-12);
  EXPECT_FALSE(solver::StoreReal(1.71e38, v));
  EXPECT_FALSE(solver::StoreReal(-1e39, v));
  EXPECT_FALSE(solver::StoreReal(std::numeric_limits<double>::infinity(), v));
  EXPECT_FALSE(solver::StoreReal(std::nan(""), v));
  // Too small is not an error: 2.9e-39 lies just under 2^-128, about 2.94e-39, and is stored as
  // zero with success.
  EXPECT_TRUE(solver::StoreReal(2.9e-39, v));
  EXPECT_EQ(v, 0.0);
  EXPECT_TRUE(solver::StoreReal(-1e-300, v));
  EXPECT_EQ(v, 0.0);
  EXPECT_TRUE(solver::StoreReal(1.0 + 0x1p-45, v));  // below the 40-bit precision
  EXPECT_EQ(v, 1.0);
}

TEST(StoredReal, SingleIsSaturated) {
  EXPECT_EQ(solver::ToSingle(1e39), std::numeric_limits<float>::max());
  EXPECT_EQ(solver::ToSingle(-1e300), -std::numeric_limits<float>::max());
  EXPECT_EQ(solver::ToSingle(0.5), 0.5f);
  EXPECT_EQ(solver::ToSingle(-1e38), -1e38f);
  EXPECT_EQ(solver::ToSingle(std::nan("")), 0.0f);
}

}  // namespace
