// Evaluation of equations by precedence levels over the token table.
#include "solver/evaluator.h"

#include <cmath>

#include "solver/stored_real.h"

namespace solver {
namespace {

constexpr double kDivisorGuard = 1e-39;  // divisor and cosine guard
constexpr double kExpGuard = 87;         // e^87 is about 6.1e37

Evaluation Value(double v) { return {Evaluation::Status::kValue, v, {}}; }
Evaluation Error(FormulaErrorCode code) { return {Evaluation::Status::kError, 0, code}; }

// x^n for a whole n >= 0 by repeated squaring, so that a large exponent
// costs a few dozen steps; x^0 is 1, 0^0 included.
double WholePower(double x, double n) {
  double result = 1;
  while (n >= 1) {
    if (std::fmod(n, 2) == 1) result *= x;
    n = std::floor(n / 2);
    if (n >= 1) x *= x;
    if (result == 0 || std::isinf(result)) break;
  }
  return result;
}

Evaluation Power(double x, double y) {
  if (y - std::trunc(y) != 0) {
    if (x <= 0) return Error(FormulaErrorCode::kOverflow);
    return Value(std::pow(x, y));
  }
  if (y >= 0) return Value(WholePower(x, y));
  if (x == 0) return Error(FormulaErrorCode::kDivisionByZero);
  return Value(1 / WholePower(x, -y));
}

Evaluation Compute(Word op, double x, double y) {
  switch (op) {
    case Word::kPlus: return Value(x + y);
    case Word::kMinus: return Value(x - y);
    case Word::kTimes: return Value(x * y);
    case Word::kDivide:
      if (std::fabs(y) <= kDivisorGuard) return Error(FormulaErrorCode::kDivisionByZero);
      return Value(x / y);
    case Word::kPower: return Power(x, y);
    case Word::kSin: return Value(std::sin(x));
    case Word::kCos: return Value(std::cos(x));
    case Word::kAtan: return Value(std::atan(x));
    case Word::kTan: {
      const double c = std::cos(x);
      if (std::fabs(c) <= kDivisorGuard) return Error(FormulaErrorCode::kOverflow);
      return Value(std::sin(x) / c);
    }
    case Word::kSqrt:
      if (x < 0) return Error(FormulaErrorCode::kSqrtArgument);
      return Value(std::sqrt(x));
    case Word::kExp:
      if (std::fabs(x) > kExpGuard) return Error(FormulaErrorCode::kOverflow);
      return Value(std::exp(x));
    case Word::kLn:
      if (x <= 0) return Error(FormulaErrorCode::kLogArgument);
      return Value(std::log(x));
    case Word::kLg:
      if (x <= 0) return Error(FormulaErrorCode::kLogArgument);
      return Value(std::log(x) / std::log(10.0));
    case Word::kAbs: return Value(std::fabs(x));
    case Word::kSign: return Value(x > 0 ? 1 : x < 0 ? -1 : 0);
    default: return Error(FormulaErrorCode::kInvalidSyntax);
  }
}

class Evaluator {
 public:
  Evaluator(const TokenTable& tokens, const NameTable& names) : tokens_(tokens), names_(names) {}

  bool failed() const { return error_ != Evaluation::Status::kValue; }
  FormulaErrorCode error_code() const { return code_; }

  double EvalExpression() {
    double v = EvalTerm();
    while (!failed() && (NextIs(Word::kPlus) || NextIs(Word::kMinus))) {
      const Word op = tokens_[pos_++].word;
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
      case TokenKind::kVariable: ++pos_; return t.name != 0 ? names_[t.name].value : t.value;
      case TokenKind::kFunction: {
        ++pos_;
        const double argument = Parenthesised();
        return failed() ? 0 : Apply(t.word, argument, 0);
      }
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

  bool NextIs(Word w) const { return pos_ <= tokens_.count && tokens_[pos_].Is(w); }

  double Apply(Word op, double x, double y) {
    if (failed()) return 0;
    const Evaluation r = ApplyOperator(op, x, y);
    if (r.status != Evaluation::Status::kValue) return Fail(r.error);
    return r.value;
  }

  double Fail(FormulaErrorCode code) {
    if (!failed()) {
      error_ = Evaluation::Status::kError;
      code_ = code;
    }
    return 0;
  }

  const TokenTable& tokens_;
  const NameTable& names_;
  int pos_ = 1;
  Evaluation::Status error_ = Evaluation::Status::kValue;
  FormulaErrorCode code_ = FormulaErrorCode::kInvalidSyntax;
};

}  // namespace

Evaluation ApplyOperator(Word pending, double left, double right) {
  Evaluation r = Compute(pending, left, right);
  if (r.status == Evaluation::Status::kValue && !StoreReal(r.value, r.value))
    return Error(FormulaErrorCode::kOverflow);
  return r;
}

Evaluation EvaluateFormula(TokenTable& tokens, const NameTable& names) {
  if (tokens.count < 2 || tokens[1].kind != TokenKind::kVariable || !tokens[2].Is(Word::kEquals))
    return {};
  Evaluator e(tokens, names);
  e.Start(3);
  const double v = e.EvalExpression();
  if (e.failed()) return Error(e.error_code());
  tokens[1].value = v;
  return Value(v);
}

}  // namespace solver
