#include "solverlib/random.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(RandomGenerator, SequenceFromSeedZero) {
  // seed := seed * 134775813 + 1, then (seed * 1000) div 2^32, worked out
  // independently of this code.
  const std::vector<std::uint32_t> expected = {0, 31, 861, 202, 272, 671, 318, 161, 372, 425};
  solver::RandomGenerator random;
  std::vector<std::uint32_t> drawn;
  for (int i = 0; i < 10; ++i) drawn.push_back(random.Random(1000));
  EXPECT_EQ(drawn, expected);
  EXPECT_EQ(random.seed, 1828254910u);
}

TEST(RandomGenerator, SeedWrapsAndStaysBelowRange) {
  solver::RandomGenerator random;
  random.seed = 0xFFFFFFFFu;
  EXPECT_EQ(random.Random(7), 6u);  // the seed wraps to F7F77BFCh
  for (int i = 0; i < 1000; ++i) {
    EXPECT_LT(random.Random(3), 3u);
    EXPECT_EQ(random.Random(1), 0u);
  }
}

}  // namespace
