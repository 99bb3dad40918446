// Formula errors: the ten numbered errors of the formula steps (parser,
// evaluator, name binding, relation analysis). An error is a value carrying
// its code and the formula it arose in; the program shows it and ends with
// the code as exit code.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "formats/pstring.h"

namespace solver {

enum class FormulaErrorCode : std::uint8_t {
  kInvalidSyntax = 0,
  kDivisionByZero = 1,
  kOverflow = 2,
  kSqrtArgument = 3,
  kLogArgument = 4,
  kIncorrectName = 5,
  kInvalidOrder = 6,
  kLogicalInconsistency = 7,
  kUnused = 8,
  kNotDocumented = 9,
};

// The texts by code; a build with other texts passes its own table.
using FormulaErrorTextTable = std::array<std::string_view, 10>;

inline constexpr FormulaErrorTextTable FormulaErrorTexts = {
    "INVALID SYNTAX",
    "DIVISION BY 0",
    "OVERFLOW WITH FLOATING POINT",
    "INVALID ARGUMENT OF FUNC. SQR",
    "INVALID ARGUMENT OF FUNC. LN/LOG",
    "INCORRECT NAME OF PAR.",
    "INVALID ORDER WRITING",
    "LOGICAL INCONSISTENCY",
    "",
    "NOT DOCUMENTED",
};

struct FormulaError {
  FormulaErrorCode code = FormulaErrorCode::kInvalidSyntax;
  formats::PString<255> formula;  // the formula parsed last, as the message shows it

  std::string_view Text(const FormulaErrorTextTable& texts = FormulaErrorTexts) const {
    return texts[static_cast<std::size_t>(code)];
  }
  int ExitCode() const { return static_cast<int>(code); }
};

}  // namespace solver
