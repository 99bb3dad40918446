// The token and name tables a parsed formula is held in, and the words and
// symbols of the formula language.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "formats/pstring.h"

namespace solver {

// FormulaWords in their order: ten function words, then the symbols.
enum class Word : std::uint8_t {
  kSin, kCos, kTan, kAtan, kSqrt, kExp, kLn, kLg, kAbs, kSign,
  kPlus, kMinus, kTimes, kDivide, kPower, kOpen, kClose, kEquals,
  kRises, kFalls, kBoth, kRelation, kComma,
  kNone,
};

inline constexpr std::array<std::string_view, 23> FormulaWords = {
    "sin", "cos", "tan", "atan", "sqrt", "exp", "ln", "lg", "abs", "sign",
    "+", "-", "*", "/", "^", "(", ")", "=",
    "\x18", "\x19", "\x12", "\xF7", ","};

inline constexpr int kFunctionWords = 10;

inline std::string_view WordText(Word w) { return FormulaWords[static_cast<std::size_t>(w)]; }
// The function word spelt by text, kNone for any other text.
Word FunctionWord(std::string_view text);
// The one-character symbol c, kNone when c is none.
Word SymbolWord(char c);

enum class TokenKind : std::uint8_t { kVariable = 0, kNumber = 1, kOperator = 2, kFunction = 3 };

struct FormulaToken {
  TokenKind kind = TokenKind::kNumber;
  formats::PString<7> text;
  double value = 0;
  // Resolved when the token is made: the word of an operator or function
  // token, and for a variable the number of the name whose value it takes.
  Word word = Word::kNone;
  std::uint8_t name = 0;

  bool Is(Word w) const { return word == w; }
};

inline constexpr int kMaxTokens = 255;
inline constexpr int kMaxNames = 255;

// Tokens 1..count in text order.
struct TokenTable {
  std::uint8_t count = 0;
  std::array<FormulaToken, kMaxTokens + 1> slots{};  // slot 0 unused

  FormulaToken& operator[](int t) { return slots[t]; }
  const FormulaToken& operator[](int t) const { return slots[t]; }
  // Every slot the empty number token, count 0.
  void Clear();
  // False, storing nothing, when the table is full.
  bool Append(const FormulaToken& token);
};

struct FormulaName {
  formats::PString<7> name;  // Latin letters lowered
  double value = 0;
};

// Name 1 is the formula's left side, names 2.. the right side's variables in
// order of first appearance; slot 0 is the empty name.
struct NameTable {
  std::uint8_t count = 0;
  std::array<FormulaName, kMaxNames + 1> slots{};

  FormulaName& operator[](int n) { return slots[n]; }
  const FormulaName& operator[](int n) const { return slots[n]; }
  void Clear();
};

}  // namespace solver
