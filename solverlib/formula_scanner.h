// The scanner of the formula language: the preparation of a formula text and
// the lexical steps (characters, digits, identifiers, numbers) over it. Every
// step advances the scan position only when it succeeds.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "formats/pstring.h"

namespace solver {

// A-Z become a-z; every other byte, Cyrillic letters included, is unchanged.
std::string LowerLatin(std::string_view text);
// Deletes every blank (byte 20h).
void RemoveBlanks(formats::PString<255>& text);

// Letters that begin and continue identifiers: Latin, and the Cyrillic
// letters of code page 866 (80h-AFh, E0h-EFh).
bool IsIdentifierLetter(char c);

class FormulaScanner {
 public:
  explicit FormulaScanner(std::string_view text) : text_(text) {}

  std::size_t position() const { return pos_; }
  bool AtEnd() const { return pos_ >= text_.size(); }
  // The character at the position, 0 at the end.
  char Peek() const { return AtEnd() ? '\0' : text_[pos_]; }

  bool ScanChar(char c);
  // A run of digits 0-9, at least one.
  bool ScanDigits();
  bool ScanIdentifier(std::string_view& identifier);
  // An optional "-", digits, optionally "." and digits; "." needs digits on
  // both sides. value is the decimal value (in double, not yet stored).
  bool ScanNumber(double& value);
  // Whether a number begins at the position; nothing is consumed.
  bool NumberAhead() const;

 private:
  std::string_view text_;
  std::size_t pos_ = 0;
};

}  // namespace solver
