// The number notations of the suite's text files (the solver input b1.tmp):
// how one blank-separated word reads as an integer or a real, shared by the
// shell that checks the numbers it writes and the solver that reads them.
#pragma once

#include <cstdint>
#include <string_view>

namespace formats {

// Bytes that separate the words of a number line: blanks, control
// characters and line ends.
inline bool IsNumberSeparator(char c) { return static_cast<unsigned char>(c) <= 0x20; }

// Integer notation: an optional sign, then decimal digits or '$' and hex
// digits, within 32 bits.
bool ParseIntegerWord(std::string_view word, std::int32_t& value);
// Real notation: an optional sign, digits with an optional fraction (at
// least one digit in all), an optional exponent; a value too small for a
// double reads as 0, a value too large is no number.
bool ParseRealWord(std::string_view word, double& value);
// True when a 4-byte real holds the value, as the solver's tables keep it.
bool FitsSingle(double value);

}  // namespace formats
