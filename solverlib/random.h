// The solver's random numbers: a 32-bit linear congruential generator,
// seed := seed * 134775813 + 1 (mod 2^32), started at seed 0, so that every
// analysis of a task draws the same sequence.
#pragma once

#include <cstdint>

namespace solver {

class RandomGenerator {
 public:
  std::uint32_t seed = 0;

  // An integer 0..n-1: the next seed times n, divided by 2^32.
  std::uint32_t Random(std::uint32_t n) {
    seed = seed * 134775813u + 1u;
    return static_cast<std::uint32_t>((static_cast<std::uint64_t>(seed) * n) >> 32);
  }
};

}  // namespace solver
