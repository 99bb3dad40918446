// Numbers of the results as the views write them: two significant digits
// and a decimal exponent, "2.5E+1" for 25, "1.50" for 1.5, "5.0E-2" for 0.05.
#pragma once

#include <string>

namespace viewer {

// The longest text FormatReal gives ("-3.4E+38").
inline constexpr std::size_t kFormatRealWidth = 8;

// `FormatReal`: the value rounded to two significant digits of its shortest
// decimal form (so a typed 0.7 stays 7.0E-1), "-" when negative, the first
// digit, ".", the second, then "E" and the exponent with its sign, or, for
// 1 <= |x| < 10, a bare "0". Zero is "0.00"; NaN and the infinities are
// "NaN", "Inf" and "-Inf".
std::string FormatReal(float value);

}  // namespace viewer
