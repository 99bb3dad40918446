// Rounding to two significant digits on the decimal digits themselves, so
// that the binary value's tail never shows as a cut digit.
#include "viewer/format_real.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace viewer {

std::string FormatReal(float value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value < 0 ? "-Inf" : "Inf";
  if (value == 0) return "0.00";
  // The shortest digits that read back as the value: "d.ddde-XX" or "de+XX".
  char buf[32];
  const auto done = std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific);
  const std::string_view text(buf, static_cast<std::size_t>(done.ptr - buf));
  const std::size_t e_at = text.find('e');
  std::string digits;
  for (const char c : text.substr(0, e_at))
    if (c != '.') digits += c;
  int exponent = std::atoi(std::string(text.substr(e_at + 1)).c_str()) + 1;  // 1 for 1 <= |x| < 10
  digits.resize(3, '0');
  int first = digits[0] - '0', second = digits[1] - '0';
  if (digits[2] >= '5' && ++second == 10) {
    second = 0;
    if (++first == 10) first = 1, ++exponent;
  }
  std::string out;
  if (value < 0) out += '-';
  out += static_cast<char>('0' + first);
  out += '.';
  out += static_cast<char>('0' + second);
  if (exponent != 1) {
    out += 'E';
    if (exponent > 1) out += '+';
  }
  out += std::to_string(exponent - 1);
  return out;
}

}  // namespace viewer
