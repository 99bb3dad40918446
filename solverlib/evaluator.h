// The evaluator of parsed equations: the right side's value at the names'
// current values, with the precedence + - (loosest), * /, ^ (tightest, left
// to right) and the range checks that raise formula errors 1 to 4.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "solverlib/formula_error.h"
#include "solverlib/formula_tables.h"

namespace solver {

struct Evaluation {
  enum class Status { kValue, kNotEquation, kError };

  Status status = Status::kNotEquation;
  double value = 0;
  FormulaErrorCode error = FormulaErrorCode::kInvalidSyntax;  // for kError
};

// An equation's right side compiled into the steps of its evaluation in
// order: constants and names are leaves, an operator's step follows the
// steps of its two operands, a function's the steps of its argument. A
// syntax error is a step of its own, where a walk over the tokens would meet
// it. Compiled once, a formula is evaluated at many points without walking
// its tokens again.
struct FormulaProgram {
  enum class StepKind : std::uint8_t { kConstant, kName, kApply, kFunction, kSyntaxError };
  struct Step {
    StepKind kind = StepKind::kConstant;
    Word word = Word::kNone;
    std::uint8_t name = 0;
    double value = 0;
    // Linked after compiling: the first step of the part this step ends,
    // and the names that part reads (NameBit).
    std::uint16_t start = 0;
    std::uint64_t uses = 0;
  };

  bool equation = false;  // false for a relation: it is never evaluated
  std::vector<Step> steps;
  // The steps that end the parts evaluated in turn: one for a well-formed
  // right side; before a syntax error, the parts read up to it.
  std::vector<std::uint16_t> roots;

  // Makes every name step read name to[n] instead of n; a name mapped to 0
  // reads as the constant 0.
  void RenameNames(const std::array<std::uint8_t, kMaxNames + 1>& to);
  // Works out start, uses and roots from the steps.
  void Link();
};

// The bit of name n in a step's uses; names past 63 share bits, which only
// makes more parts be worked out again.
inline std::uint64_t NameBit(int n) { return std::uint64_t{1} << (n & 63); }

// The values of a program's steps at its last evaluation, so that the next
// one works out again only the parts that read a name that has changed.
struct FormulaMemo {
  std::vector<double> values;
  bool valid = false;
};

// The names' values at the last evaluation of the programs that read them,
// to tell which names have moved since.
class NameChanges {
 public:
  // The names whose values differ, bit for bit, from those recorded; every
  // name when nothing is recorded or the table has another count.
  std::uint64_t Since(const NameTable& names) const;
  void Record(const NameTable& names);
  void Forget() { recorded_ = false; }

 private:
  std::array<double, kMaxNames + 1> values_{};
  int count_ = 0;
  bool recorded_ = false;
};

// Tokens 3.. when token 1 is a variable and token 2 is "="; otherwise a
// program that is no equation.
FormulaProgram CompileFormula(const TokenTable& tokens);

// The program's value with names at their current values (kNotEquation for
// a relation).
Evaluation RunFormula(const FormulaProgram& program, const NameTable& names);

// The same value, where every part that reads none of the names in changed
// keeps its value from memo (when memo is valid; an invalid memo works out
// everything). memo then holds this evaluation's values; after an error it
// is invalid. Parts are worked out in the order of the steps, so errors are
// met in the order RunFormula meets them.
Evaluation RunFormula(const FormulaProgram& program, const NameTable& names, std::uint64_t changed,
                      FormulaMemo& memo);

// Evaluates tokens 3.. when token 1 is a variable and token 2 is "=";
// variables take the values of their names. The result is also stored as
// token 1's value. A relation is never evaluated (kNotEquation).
Evaluation EvaluateFormula(TokenTable& tokens, const NameTable& names);

// Applies an operator to two values, or a function to left (right unused),
// and stores the result as a real. Beyond the range of a real, or not a
// number, is error 2.
Evaluation ApplyOperator(Word pending, double left, double right);

}  // namespace solver
