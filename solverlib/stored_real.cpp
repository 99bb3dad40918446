// Storing reals with the range and precision of the 6-byte real.
#include "solverlib/stored_real.h"

#include <cmath>
#include <limits>

namespace solver {

float ToSingle(double value) {
  constexpr double kMax = std::numeric_limits<float>::max();
  if (std::isnan(value)) return 0.0f;
  if (value > kMax) return std::numeric_limits<float>::max();
  if (value < -kMax) return -std::numeric_limits<float>::max();
  return static_cast<float>(value);
}

}  // namespace solver
