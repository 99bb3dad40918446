// The evaluator of parsed equations: the right side's value at the names'
// current values, with the precedence + - (loosest), * /, ^ (tightest, left
// to right) and the range checks that raise formula errors 1 to 4.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "solver/formula_error.h"
#include "solver/formula_tables.h"

namespace solver {

struct Evaluation {
  enum class Status { kValue, kNotEquation, kError };

  Status status = Status::kNotEquation;
  double value = 0;
  FormulaErrorCode error = FormulaErrorCode::kInvalidSyntax;  // for kError
};

// An equation's right side compiled into the steps of its evaluation in
// order, over a stack of values: constants and names push, an operator takes
// two, a function one. A syntax error is a step of its own, where a walk over
// the tokens would meet it. Compiled once, a formula is evaluated at many
// points without walking its tokens again.
struct FormulaProgram {
  enum class StepKind : std::uint8_t { kConstant, kName, kApply, kFunction, kSyntaxError };
  struct Step {
    StepKind kind = StepKind::kConstant;
    Word word = Word::kNone;
    std::uint8_t name = 0;
    double value = 0;
  };

  bool equation = false;  // false for a relation: it is never evaluated
  std::vector<Step> steps;

  // Makes every name step read name to[n] instead of n; a name mapped to 0
  // reads as the constant 0.
  void RenameNames(const std::array<std::uint8_t, kMaxNames + 1>& to);
};

// Tokens 3.. when token 1 is a variable and token 2 is "="; otherwise a
// program that is no equation.
FormulaProgram CompileFormula(const TokenTable& tokens);

// The program's value with names at their current values (kNotEquation for
// a relation).
Evaluation RunFormula(const FormulaProgram& program, const NameTable& names);

// Evaluates tokens 3.. when token 1 is a variable and token 2 is "=";
// variables take the values of their names. The result is also stored as
// token 1's value. A relation is never evaluated (kNotEquation).
Evaluation EvaluateFormula(TokenTable& tokens, const NameTable& names);

// Applies an operator to two values, or a function to left (right unused),
// and stores the result as a real. Beyond the range of a real, or not a
// number, is error 2.
Evaluation ApplyOperator(Word pending, double left, double right);

}  // namespace solver
