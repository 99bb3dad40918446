// Evaluation of equations by precedence levels over the token table.
#include "solver/evaluator.h"

#include <cmath>

#include "solver/stored_real.h"

namespace solver {
namespace {

// Computes the value of a tokenised equation by recursive descent, one method per precedence
// level: EvalExpression calls EvalTerm, which calls EvalPower, then EvalFactor, and Parenthesised
// leads back to EvalExpression. The methods share a token position and one Step that records
// failure; once it is set, the loops stop and the calls return 0 up to EvaluateFormula. Each
// operation goes through ComputeStored, which checks the result against the range of a stored
// real. ApplyOperator offers that same arithmetic for a single operation.
constexpr double kDivisorGuard = 1e-39;  // divisor and cosine guard
// Tested against the absolute value, so an argument of -88 is refused as well as 88, while 87
// itself passes.
constexpr double kExpGuard = 87;         // e^87 is about 6.1e37

// The result of one operation, or 0 with failed set and the error in code.
struct Step {
  // The returned 0 is only a filler, so callers must test failed and not the value.
  bool failed = false;
  FormulaErrorCode code = FormulaErrorCode::kInvalidSyntax;

  double Error(FormulaErrorCode c) {
    failed = true;
    code = c;
    return 0;
  }
};

// x^n for a whole n >= 0 by repeated squaring, so that a large exponent
// costs a few dozen steps; x^0 is 1, 0^0 included.
double WholePower(double x, double n) {
  double result = 1;
  while (n >= 1) {
    const double half = std::floor(n / 2);
    // Takes the lowest binary digit of n. For n = 5 the result picks up x, then nothing, then x^4,
    // which makes x^5.
    if (n - 2 * half == 1) result *= x;
    n = half;
    if (n >= 1) x *= x;
    // Once the result is 0 or infinite, further squares cannot change it, so the loop ends early.
    if (result == 0 || std::isinf(result)) break;
  }
  return result;
}

double Power(double x, double y, Step& step) {
  // A fractional exponent needs a positive base, so 0^0.5 is an error too. Whole exponents take
  // the paths below and allow negative bases: (-2)^3 is -8.
  if (y - std::trunc(y) != 0) {
    if (x <= 0) return step.Error(FormulaErrorCode::kOverflow);
    return std::pow(x, y);
  }
  if (y >= 0) return WholePower(x, y);
  if (x == 0) return step.Error(FormulaErrorCode::kDivisionByZero);
  // 2^-3 becomes 1 / 2^3 = 0.125. If the power underflows to 0 the quotient is infinite, and
  // ComputeStored turns that into an overflow error.
  return 1 / WholePower(x, -y);
}

double Compute(Word op, double x, double y, Step& step) {
  switch (op) {
    case Word::kPlus: return x + y;
    case Word::kMinus: return x - y;
    case Word::kTimes: return x * y;
    case Word::kDivide:
      if (std::fabs(y) <= kDivisorGuard) return step.Error(FormulaErrorCode::kDivisionByZero);
      return x / y;
    case Word::kPower: return Power(x, y, step);
    case Word::kSin: return std::sin(x);
    case Word::kCos: return std::cos(x);
    case Word::kAtan: return std::atan(x);
    case Word::kTan: {
      const double c = std::cos(x);
      // The cosine is checked first because it is the divisor; the error is overflow here, not
      // division by zero.
      if (std::fabs(c) <= kDivisorGuard) return step.Error(FormulaErrorCode::kOverflow);
      return std::sin(x) / c;
    }
    case Word::kSqrt:
      if (x < 0) return step.Error(FormulaErrorCode::kSqrtArgument);
      return std::sqrt(x);
    case Word::kExp:
      if (std::fabs(x) > kExpGuard) return step.Error(FormulaErrorCode::kOverflow);
      return std::exp(x);
    case Word::kLn:
      if (x <= 0) return step.Error(FormulaErrorCode::kLogArgument);
      return std::log(x);
    case Word::kLg:
      if (x <= 0) return step.Error(FormulaErrorCode::kLogArgument);
      return std::log(x) / std::log(10.0);
    case Word::kAbs: return std::fabs(x);
    case Word::kSign: return x > 0 ? 1 : x < 0 ? -1 : 0;
    default: return step.Error(FormulaErrorCode::kInvalidSyntax);
  }
}

// Computes and stores the result as a real: beyond its range is error 2.
double ComputeStored(Word op, double x, double y, Step& step) {
  const double v = Compute(op, x, y, step);
  if (step.failed) return 0;
  double stored = 0;
  // Intermediate results are checked too, so a product beyond the range fails even if a later
  // division would bring it back.
  if (!StoreReal(v, stored)) return step.Error(FormulaErrorCode::kOverflow);
  return stored;
}

class Evaluator {
 public:
  Evaluator(const TokenTable& tokens, const NameTable& names) : tokens_(tokens), names_(names) {}

  bool failed() const { return step_.failed; }
  FormulaErrorCode error_code() const { return step_.code; }

  double EvalExpression() {
    double v = EvalTerm();
    while (!failed() && (NextIs(Word::kPlus) || NextIs(Word::kMinus))) {
      const Word op = tokens_[pos_++].word;
      // The right operand is evaluated before Apply runs; if it failed, Apply returns 0 and leaves
      // the recorded error alone.
      v = Apply(op, v, EvalTerm());
    }
    return v;
  }

  void Start(int position) { pos_ = position; }

 private:
  double EvalTerm() {
    double v = EvalPower();
    while (!failed() && (NextIs(Word::kTimes) || NextIs(Word::kDivide))) {
      const Word op = tokens_[pos_++].word;
      v = Apply(op, v, EvalPower());
    }
    return v;
  }

  double EvalPower() {
    double v = EvalFactor();
    while (!failed() && NextIs(Word::kPower)) {
      ++pos_;
      // Looping instead of recursing makes powers group from the left: 2^3^2 is (2^3)^2 = 64, not
      // 512.
      v = Apply(Word::kPower, v, EvalFactor());
    }
    return v;
  }

  double EvalFactor() {
    if (failed()) return 0;
    if (pos_ > tokens_.count) return Fail(FormulaErrorCode::kInvalidSyntax);
    const FormulaToken& t = tokens_[pos_];
    switch (t.kind) {
      case TokenKind::kNumber: ++pos_; return t.value;
      // A variable without a name number uses the value held in its own token.
      case TokenKind::kVariable: ++pos_; return t.name != 0 ? names_[t.name].value : t.value;
      case TokenKind::kFunction: {
        ++pos_;
        const double argument = Parenthesised();
        return failed() ? 0 : Apply(t.word, argument, 0);
      }
      // Where an operand is expected, "(" is the only operator accepted; Parenthesised reports
      // others as a syntax error.
      case TokenKind::kOperator: return Parenthesised();
    }
    return Fail(FormulaErrorCode::kInvalidSyntax);
  }

  double Parenthesised() {
    if (!NextIs(Word::kOpen)) return Fail(FormulaErrorCode::kInvalidSyntax);
    ++pos_;
    const double v = EvalExpression();
    if (failed()) return 0;
    if (!NextIs(Word::kClose)) return Fail(FormulaErrorCode::kInvalidSyntax);
    ++pos_;
    return v;
  }

  // Tokens count from 1, so count is still a valid position; the bound is tested before the token
  // is read.
  bool NextIs(Word w) const { return pos_ <= tokens_.count && tokens_[pos_].Is(w); }

  double Apply(Word op, double x, double y) {
    if (failed()) return 0;
    return ComputeStored(op, x, y, step_);
  }

  double Fail(FormulaErrorCode code) {
    // Keeps the first error, which is the one reported to the user.
    if (!failed()) step_.Error(code);
    return 0;
  }

  const TokenTable& tokens_;
  const NameTable& names_;
  int pos_ = 1;
  Step step_;
};

}  // namespace

Evaluation ApplyOperator(Word pending, double left, double right) {
  Step step;
  const double v = ComputeStored(pending, left, right, step);
  if (step.failed) return {Evaluation::Status::kError, 0, step.code};
  return {Evaluation::Status::kValue, v, {}};
}

Evaluation EvaluateFormula(TokenTable& tokens, const NameTable& names) {
  // The evaluation status defaults to kNotEquation, so the empty result marks a relation.
  if (tokens.count < 2 || tokens[1].kind != TokenKind::kVariable || !tokens[2].Is(Word::kEquals))
    return {};
  Evaluator e(tokens, names);
  e.Start(3);
  const double v = e.EvalExpression();
  if (e.failed()) return {Evaluation::Status::kError, 0, e.error_code()};
  // Reached on success only; after an error token 1 keeps its earlier value.
  tokens[1].value = v;
  return {Evaluation::Status::kValue, v, {}};
}

}  // namespace solver
