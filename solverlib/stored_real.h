// The solver's reals keep the range and precision of the 6-byte real of the
// DOS runtime: arithmetic is done in double and every stored result is
// rounded to it. A result beyond the range (or not a number) cannot be stored.
#pragma once

#include <cmath>

#include "formats/byte_codec.h"

namespace solver {

// Rounds value to a storable real into out; false when it is beyond the
// range (about 1.7e38) or not a number. Magnitudes below about 2.9e-39 give 0.
inline bool StoreReal(double value, double& out) {
  const double rounded = formats::RoundToReal48(value);
  if (!std::isfinite(rounded)) return false;
  out = rounded;
  return true;
}

// Single precision as the task tables hold it, saturated at the largest
// single so that no value outside its range is ever converted (NaN gives 0).
float ToSingle(double value);

}  // namespace solver
