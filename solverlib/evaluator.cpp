// Evaluation of equations by precedence levels over the token table.
#include "solverlib/evaluator.h"

#include <bit>
#include <cmath>
#include <limits>

#include "solverlib/stored_real.h"

namespace solver {
namespace {

constexpr double kDivisorGuard = 1e-39;  // divisor and cosine guard
constexpr double kExpGuard = 87;         // e^87 is about 6.1e37

// The result of one operation, or 0 with failed set and the error in code.
struct OperationState {
  bool failed = false;
  FormulaErrorCode code = FormulaErrorCode::kInvalidSyntax;

  double Error(FormulaErrorCode c) {
    failed = true;
    code = c;
    return 0;
  }
};

// Whole exponents up to this are multiplied out one factor at a time.
constexpr double kMultipliedPowerLimit = 1024;

// x^n for a whole n >= 0; x^0 is 1, 0^0 included. Up to the limit the
// product is formed a factor at a time and stored as a real after each
// one, so that a^3 is exactly a*a*a; a larger exponent is squared out, so
// that it costs a few dozen steps. A product beyond the range of a real
// gives infinity.
double WholePower(double x, double n) {
  double result = 1;
  if (n <= kMultipliedPowerLimit) {
    for (; n >= 1; n -= 1) {
      if (!StoreReal(result * x, result)) return std::numeric_limits<double>::infinity();
      if (result == 0) break;
    }
    return result;
  }
  while (n >= 1) {
    const double half = std::floor(n / 2);
    if (n - 2 * half == 1) result *= x;
    n = half;
    if (n >= 1) x *= x;
    if (result == 0 || std::isinf(result)) break;
  }
  return result;
}

double Power(double x, double y, OperationState& step) {
  if (y - std::trunc(y) != 0) {
    if (x <= 0) return step.Error(FormulaErrorCode::kOverflow);
    return std::pow(x, y);
  }
  if (y >= 0) return WholePower(x, y);
  if (x == 0) return step.Error(FormulaErrorCode::kDivisionByZero);
  return 1 / WholePower(x, -y);
}

// The power and the functions, kept apart from the four operations that
// most steps of an evaluation are.
[[gnu::noinline]] double ComputeRare(Word op, double x, double y, OperationState& step) {
  switch (op) {
    case Word::kPower: return Power(x, y, step);
    case Word::kSin: return std::sin(x);
    case Word::kCos: return std::cos(x);
    case Word::kAtan: return std::atan(x);
    case Word::kTan: {
      const double c = std::cos(x);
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

inline double Compute(Word op, double x, double y, OperationState& step) {
  switch (op) {
    case Word::kPlus: return x + y;
    case Word::kMinus: return x - y;
    case Word::kTimes: return x * y;
    case Word::kDivide:
      if (std::fabs(y) <= kDivisorGuard) return step.Error(FormulaErrorCode::kDivisionByZero);
      return x / y;
    default: return ComputeRare(op, x, y, step);
  }
}

// Computes and stores the result as a real: beyond its range is error 2.
inline double ComputeStored(Word op, double x, double y, OperationState& step) {
  const double v = Compute(op, x, y, step);
  if (step.failed) return 0;
  double stored = 0;
  if (!StoreReal(v, stored)) return step.Error(FormulaErrorCode::kOverflow);
  return stored;
}

// Compiles the right side by precedence levels into the steps of its
// evaluation in order. A syntax error becomes a step of its own where the
// walk finds it, so that a run meets every error in the order a direct
// evaluation would.
class Compiler {
 public:
  explicit Compiler(const TokenTable& tokens) : tokens_(tokens) {}

  FormulaProgram Compile() {
    program_.equation = true;
    Expression();
    program_.Link();
    return std::move(program_);
  }

 private:
  using Kind = FormulaProgram::StepKind;

  void Expression() {
    Term();
    while (!failed_ && (NextIs(Word::kPlus) || NextIs(Word::kMinus))) {
      const Word op = tokens_[pos_++].word;
      Term();
      Emit(Kind::kApply, op);
    }
  }

  void Term() {
    Powers();
    while (!failed_ && (NextIs(Word::kTimes) || NextIs(Word::kDivide))) {
      const Word op = tokens_[pos_++].word;
      Powers();
      Emit(Kind::kApply, op);
    }
  }

  void Powers() {
    Factor();
    while (!failed_ && NextIs(Word::kPower)) {
      ++pos_;
      Factor();
      Emit(Kind::kApply, Word::kPower);
    }
  }

  void Factor() {
    if (failed_) return;
    if (pos_ > tokens_.count) return Fail();
    const FormulaToken& t = tokens_[pos_];
    switch (t.kind) {
      case TokenKind::kNumber:
        ++pos_;
        return Emit(Kind::kConstant, Word::kNone, 0, t.value);
      case TokenKind::kVariable:
        ++pos_;
        if (t.name == 0) return Emit(Kind::kConstant, Word::kNone, 0, t.value);
        return Emit(Kind::kName, Word::kNone, t.name);
      case TokenKind::kFunction:
        ++pos_;
        Parenthesised();
        return Emit(Kind::kFunction, t.word);
      case TokenKind::kOperator: return Parenthesised();
    }
    Fail();
  }

  void Parenthesised() {
    if (!NextIs(Word::kOpen)) return Fail();
    ++pos_;
    Expression();
    if (failed_) return;
    if (!NextIs(Word::kClose)) return Fail();
    ++pos_;
  }

  bool NextIs(Word w) const { return pos_ <= tokens_.count && tokens_[pos_].Is(w); }

  void Emit(Kind kind, Word word, std::uint8_t name = 0, double value = 0) {
    if (!failed_) program_.steps.push_back({kind, word, name, value});
  }

  void Fail() {
    Emit(Kind::kSyntaxError, Word::kNone);
    failed_ = true;
  }

  const TokenTable& tokens_;
  FormulaProgram program_;
  int pos_ = 3;
  bool failed_ = false;
};

}  // namespace

Evaluation ApplyOperator(Word pending, double left, double right) {
  OperationState step;
  const double v = ComputeStored(pending, left, right, step);
  if (step.failed) return {Evaluation::Status::kError, 0, step.code};
  return {Evaluation::Status::kValue, v, {}};
}

FormulaProgram CompileFormula(const TokenTable& tokens) {
  if (tokens.count < 2 || tokens[1].kind != TokenKind::kVariable || !tokens[2].Is(Word::kEquals)) return {};
  return Compiler(tokens).Compile();
}

void FormulaProgram::RenameNames(const std::array<std::uint8_t, kMaxNames + 1>& to) {
  for (Step& step : steps) {
    if (step.kind != StepKind::kName) continue;
    step.name = to[step.name];
    // A name without a counterpart reads as 0.
    if (step.name == 0) step = {StepKind::kConstant, Word::kNone, 0, 0};
  }
  Link();
}

void FormulaProgram::Link() {
  for (std::size_t i = 0; i < steps.size(); ++i) {
    Step& s = steps[i];
    s.start = static_cast<std::uint16_t>(i);
    switch (s.kind) {
      case StepKind::kConstant: s.uses = 0; break;
      case StepKind::kName: s.uses = NameBit(s.name); break;
      case StepKind::kFunction:
        s.start = steps[i - 1].start;
        s.uses = steps[i - 1].uses;
        break;
      case StepKind::kApply: {
        const Step& right = steps[i - 1];
        const Step& left = steps[right.start - 1];
        s.start = left.start;
        s.uses = left.uses | right.uses;
        break;
      }
      case StepKind::kSyntaxError: s.uses = ~std::uint64_t{0}; break;
    }
  }
  roots.clear();
  for (int r = static_cast<int>(steps.size()) - 1; r >= 0; r = steps[r].start - 1)
    roots.insert(roots.begin(), static_cast<std::uint16_t>(r));
}

namespace {

// An evaluation over the program's parts, left operand before right, each
// part that reads no changed name taken from the memo.
class ProgramRun {
 public:
  ProgramRun(const FormulaProgram& program, const NameTable& names, std::uint64_t changed, FormulaMemo& memo)
      : steps_(program.steps), names_(names), changed_(changed), kept_(memo.valid), memo_(memo) {
    memo_.values.resize(steps_.size());
  }

  double Value(int i) {
    const FormulaProgram::Step& s = steps_[i];
    if (kept_ && (s.uses & changed_) == 0) return memo_.values[i];
    double v = 0;
    switch (s.kind) {
      case FormulaProgram::StepKind::kConstant: v = s.value; break;
      case FormulaProgram::StepKind::kName: v = names_[s.name].value; break;
      case FormulaProgram::StepKind::kFunction: {
        const double x = Value(i - 1);
        if (state_.failed) return 0;
        v = ComputeStored(s.word, x, 0, state_);
        break;
      }
      case FormulaProgram::StepKind::kApply: {
        const double x = Value(steps_[i - 1].start - 1);
        if (state_.failed) return 0;
        const double y = Value(i - 1);
        if (state_.failed) return 0;
        v = ComputeStored(s.word, x, y, state_);
        break;
      }
      case FormulaProgram::StepKind::kSyntaxError: return state_.Error(FormulaErrorCode::kInvalidSyntax);
    }
    memo_.values[i] = v;
    return v;
  }

  const OperationState& state() const { return state_; }

 private:
  const std::vector<FormulaProgram::Step>& steps_;
  const NameTable& names_;
  const std::uint64_t changed_;
  const bool kept_;  // the memo holds the values of the last evaluation
  FormulaMemo& memo_;
  OperationState state_;
};

}  // namespace

Evaluation RunFormula(const FormulaProgram& program, const NameTable& names, std::uint64_t changed,
                      FormulaMemo& memo) {
  if (!program.equation) return {};
  ProgramRun run(program, names, changed, memo);
  double v = 0;
  for (const std::uint16_t root : program.roots) {
    v = run.Value(root);
    if (run.state().failed) {
      memo.valid = false;
      return {Evaluation::Status::kError, 0, run.state().code};
    }
  }
  memo.valid = true;
  return {Evaluation::Status::kValue, v, {}};
}

std::uint64_t NameChanges::Since(const NameTable& names) const {
  if (!recorded_ || names.count != count_) return ~std::uint64_t{0};
  std::uint64_t changed = 0;
  for (int n = 1; n <= names.count; ++n)
    if (std::bit_cast<std::uint64_t>(names[n].value) != std::bit_cast<std::uint64_t>(values_[n]))
      changed |= NameBit(n);
  return changed;
}

void NameChanges::Record(const NameTable& names) {
  for (int n = 1; n <= names.count; ++n) values_[n] = names[n].value;
  count_ = names.count;
  recorded_ = true;
}

Evaluation RunFormula(const FormulaProgram& program, const NameTable& names) {
  FormulaMemo memo;
  return RunFormula(program, names, ~std::uint64_t{0}, memo);
}

Evaluation EvaluateFormula(TokenTable& tokens, const NameTable& names) {
  const Evaluation e = RunFormula(CompileFormula(tokens), names);
  if (e.status == Evaluation::Status::kValue) tokens[1].value = e.value;
  return e;
}

}  // namespace solver
