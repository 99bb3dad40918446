// Lexical steps of the formula language.
#include "solverlib/formula_scanner.h"

#include <charconv>

namespace solver {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::string LowerLatin(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

// Works in place: n never passes i, so no byte is overwritten before it has been read. " a b"
// moves a to 0 and b to 1, then the length becomes 2.
void RemoveBlanks(formats::PString<255>& text) {
  std::size_t n = 0;
  for (std::size_t i = 0; i < text.size(); ++i)
    if (text[i] != ' ') text[n++] = text[i];
  text.SetLength(n);
}

bool IsIdentifierLetter(char c) {
  // Plain char may be signed, and bytes from 80h up would then compare as negative numbers.
  const auto b = static_cast<unsigned char>(c);
  return (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') || (b >= 0x80 && b <= 0xAF) ||
         (b >= 0xE0 && b <= 0xEF);
}

bool FormulaScanner::ScanChar(char c) {
  if (AtEnd() || text_[pos_] != c) return false;
  ++pos_;
  return true;
}

bool FormulaScanner::ScanDigits() {
  const std::size_t start = pos_;
  while (!AtEnd() && IsDigit(text_[pos_])) ++pos_;
  return pos_ > start;
}

bool FormulaScanner::ScanIdentifier(std::string_view& identifier) {
  if (AtEnd() || !IsIdentifierLetter(text_[pos_])) return false;
  const std::size_t start = pos_;
  ++pos_;
  while (!AtEnd() && (IsIdentifierLetter(text_[pos_]) || IsDigit(text_[pos_]))) ++pos_;
  // The identifier is a view into the scanned text, with its capitals kept, and is valid only as
  // long as that text.
  identifier = text_.substr(start, pos_ - start);
  return true;
}

bool FormulaScanner::ScanNumber(double& value) {
  const std::size_t start = pos_;
  const bool negative = ScanChar('-');
  const std::size_t digits = pos_;
  if (!ScanDigits()) {
    pos_ = start;
    return false;
  }
  // A point without digits behind it gives back everything, sign included: "-3.x" returns to the
  // minus, and the caller sees no number at all.
  if (ScanChar('.') && !ScanDigits()) {
    pos_ = start;
    return false;
  }
  double v = 0;
  // At most 255 digits without exponent: always within the range of double.
  std::from_chars(text_.data() + digits, text_.data() + pos_, v);
  value = negative ? -v : v;
  return true;
}

bool FormulaScanner::NumberAhead() const {
  // The copy carries its own position, so scanning with it leaves this scanner where it was.
  FormulaScanner probe = *this;
  double ignored = 0;
  return probe.ScanNumber(ignored);
}

}  // namespace solver
