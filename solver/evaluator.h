// The evaluator of parsed equations: the right side's value at the names'
// current values, with the precedence + - (loosest), * /, ^ (tightest, left
// to right) and the range checks that raise formula errors 1 to 4.
#pragma once

#include "solver/formula_error.h"
#include "solver/formula_tables.h"

namespace solver {

struct Evaluation {
  enum class Status { kValue, kNotEquation, kError };

  Status status = Status::kNotEquation;
  double value = 0;
  FormulaErrorCode error = FormulaErrorCode::kInvalidSyntax;  // for kError
};

// Evaluates tokens 3.. when token 1 is a variable and token 2 is "=";
// variables take the values of their names. The result is also stored as
// token 1's value. A relation is never evaluated (kNotEquation).
Evaluation EvaluateFormula(TokenTable& tokens, const NameTable& names);

// Applies an operator to two values, or a function to left (right unused),
// and stores the result as a real. Beyond the range of a real, or not a
// number, is error 2.
Evaluation ApplyOperator(Word pending, double left, double right);

}  // namespace solver
