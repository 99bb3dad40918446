// Integer and real notation of one word.
#include "formats/number_text.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace formats {
namespace {

// Turns one word into an integer or a real and accepts it only when the whole word fits the
// notation. Both parsers first strip a single sign, then leave the conversion to std::from_chars
// and apply the sign to its result. On failure the caller's value stays untouched.
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::size_t CountDigits(std::string_view s, std::size_t from) {
  std::size_t n = 0;
  while (from + n < s.size() && IsDigit(s[from + n])) ++n;
  return n;
}

// Takes a leading sign off the word; true when it was '-'.
bool TakeSign(std::string_view& word) {
  if (word.empty() || (word.front() != '+' && word.front() != '-')) return false;
  const bool negative = word.front() == '-';
  word.remove_prefix(1);
  return negative;
}

}  // namespace

bool ParseIntegerWord(std::string_view word, std::int32_t& value) {
  const bool negative = TakeSign(word);
  int base = 10;
  if (!word.empty() && word.front() == '$') {
    base = 16;
    word.remove_prefix(1);
  }
  if (word.empty()) return false;
  std::uint64_t magnitude = 0;
  // The magnitude is unsigned, so from_chars takes no further sign and "--5" fails. Its 64 bits
  // leave room to test the 32-bit range afterwards.
  const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), magnitude, base);
  if (ec != std::errc() || end != word.data() + word.size()) return false;
  // The negative side reaches one further: "-2147483648" is accepted, "2147483648" is not.
  const std::uint64_t limit = negative ? std::uint64_t{1} << 31 : (std::uint64_t{1} << 31) - 1;
  if (magnitude > limit) return false;
  // Negating in 64 bits matters for 2147483648, which has no positive 32-bit counterpart.
  value = negative ? static_cast<std::int32_t>(-static_cast<std::int64_t>(magnitude))
                   : static_cast<std::int32_t>(magnitude);
  return true;
}

bool ParseRealWord(std::string_view word, double& value) {
  const bool negative = TakeSign(word);
  // The notation is checked here: the converter below would also take words
  // such as "inf" and "nan", which are no numbers of the files.
  std::size_t i = CountDigits(word, 0);
  // Digits on both sides of the point count together, so "5." and ".5" pass while "." alone fails.
  std::size_t mantissa_digits = i;
  if (i < word.size() && word[i] == '.') {
    const std::size_t fraction = CountDigits(word, i + 1);
    mantissa_digits += fraction;
    i += 1 + fraction;
  }
  if (mantissa_digits == 0) return false;
  bool negative_exponent = false;
  if (i < word.size() && (word[i] == 'e' || word[i] == 'E')) {
    std::size_t j = i + 1;
    if (j < word.size() && (word[j] == '+' || word[j] == '-')) {
      negative_exponent = word[j] == '-';
      ++j;
    }
    const std::size_t exponent_digits = CountDigits(word, j);
    if (exponent_digits == 0) return false;
    i = j + exponent_digits;
  }
  if (i != word.size()) return false;

  double v = 0;
  const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), v);
  // from_chars gives the same error for too large and too small and leaves v alone, so the
  // exponent's sign decides: "1e-400" reads as 0, "1e400" is refused.
  if (ec == std::errc::result_out_of_range && negative_exponent) v = 0;  // too small: zero
  else if (ec != std::errc() || end != word.data() + word.size()) return false;
  value = negative ? -v : v;
  return true;
}

// Infinity and NaN both fail this comparison.
bool FitsSingle(double value) { return std::fabs(value) <= std::numeric_limits<float>::max(); }

}  // namespace formats
