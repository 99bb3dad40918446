// The formula window (55): one formula a indicator, shown beside the
// indicator and parameter names, edited as text fields, with parameter
// letters inserted by a click and a keypad of twenty keys whose usable keys
// follow the formula's first character.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace shell {

struct Shell;

inline constexpr int kFirstFormulaField = 625;
inline constexpr int kFormulaCount = 10;
inline constexpr int kKeypadRows = 5, kKeypadColumns = 4;

struct FormulaKey {
  std::string_view label;   // as the key shows it
  std::string_view inserts;  // as the formula language spells it
  std::uint8_t kind;        // usable when it equals the formula's state
};

// Row p, key j.
extern const std::array<std::array<FormulaKey, kKeypadColumns>, kKeypadRows> kFormulaKeypad;

// From a formula's first character: blank 0, "=" 1, F7h 2, anything else 4.
std::uint8_t FormulaKeyState(std::string_view formula);

void DrawFormulasWindow(Shell& s);
void HandleFormulasWindow(Shell& s);
// The keypad's labels, usable ones in ink 0, the others in ink 12.
void DrawFormulaKeypad(Shell& s);

}  // namespace shell
