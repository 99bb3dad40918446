/*
 * Checks what evaluating a formula returns, bit for bit where precision matters. A text is parsed
 * into a token table and a name table; evaluation takes the variables' values from the name table
 * and gives a value, an error code, or the status of something that is no equation. A formula can
 * also be compiled once and run many times, with a memo that keeps parts between runs. The tests
 * hold these routes against each other and against known results.
 */
#include "solverlib/evaluator.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <bit>
#include <cstdint>
#include <map>
#include <string>

#include "formats/byte_codec.h"
#include "solverlib/formula_parser.h"
#include "solverlib/random.h"

namespace {

using solver::Evaluation;
using solver::FormulaErrorCode;

// Names the map lacks keep the value the parser left in them. Keys must be spelled as the parser
// stores names: Latin letters in lower case, at most seven characters. A failed parse is recorded
// but does not stop the helper.
Evaluation Evaluate(const std::string& text, const std::map<std::string, double>& values = {}) {
  solver::ParsedFormula f;
  const auto parsed = solver::ParseFormula(text, f);
  EXPECT_EQ(parsed.status, solver::ParseStatus::kAccepted) << text;
  for (int n = 1; n <= f.names.count; ++n) {
    const auto it = values.find(f.names[n].name.str());
    if (it != values.end()) f.names[n].value = it->second;
  }
  const Evaluation e = solver::EvaluateFormula(f.tokens, f.names);
  if (e.status == Evaluation::Status::kValue) {
    // A successful evaluation also stores its result in the first token, the left side, so both
    // places must agree.
    EXPECT_EQ(f.tokens[1].value, e.value) << text;
  }
  return e;
}

std::string Zeros(int n) { return std::string(static_cast<std::size_t>(n), '0'); }

// Powers group from the left: 2^3^2 is 8^2 = 64, not 2^9 = 512.
TEST(Evaluator, ValuesByPrecedence) {
  const double r = formats::RoundToReal48(1.0);  // 1, for readability below
  struct Case { std::string text; double value; };
  // -3 at the start of an expression is one number token, so -3^2 is (-3)^2;
  // -a^2 is 0 - a^2 (VariablesTakeTheirNamesValues).
  const Case cases[] = {
      {"y=0^0", 1},         {"y=5^3", 125},        {"y=(2^3)^2", 64},     {"y=2^3^2", 64},
      {"y=-3^2", 9},         {"y=(-3)^2", 9},       {"y=-3*-2", 6},        {"y=10-2-3", 5},
      {"y=8/4/2", 1},       {"y=1+2*3^2", 19},     {"y=2*(1+2)", 6},      {"y=sqrt(0)", 0},
      {"y=2^-1", 0.5},      {"y=(-2)^-3", -0.125}, {"y=(-1)^1000000001", -1},
      {"y=1^" + std::string("100000000000000000000"), 1},
      {"y=0.5^1000", 0},    {"y=sign(0)", 0},      {"y=sign(-3)", -1},    {"y=sign(0.001)", r},
      {"y=abs(-2.5)", 2.5}, {"y=tan(0)", 0},       {"y=lg(1000)", 3},     {"y=ln(1)", 0},
      {"y=1/0." + Zeros(37) + "1", 1e38},  // a divisor of 1e-38
      {"y=0.0" + Zeros(30) + "1*0.0" + Zeros(30) + "1", 0},         // 1e-64 is stored as 0
  };
  for (const auto& c : cases) {
    const Evaluation e = Evaluate(c.text);
    ASSERT_EQ(e.status, Evaluation::Status::kValue) << c.text;
    // The margin is relative, 1e27 for an expected 1e38, so an expected 0 leaves no margin and
    // must be met exactly.
    EXPECT_NEAR(e.value, c.value, std::fabs(c.value) * 1e-11) << c.text;
  }
}

TEST(Evaluator, ResultsKeepThePrecisionOfTheStoredReal) {
  const double third = formats::RoundToReal48(1.0 / 3.0);
  EXPECT_EQ(Evaluate("y=1/3").value, third);
  // Shows that the two can be told apart; without it the check above would also pass if rounding
  // did nothing.
  EXPECT_NE(third, 1.0 / 3.0);
  const double sum = formats::RoundToReal48(formats::RoundToReal48(0.1) + formats::RoundToReal48(0.2));
  EXPECT_EQ(Evaluate("y=0.1+0.2").value, sum);
  EXPECT_EQ(Evaluate("y=2^0.5").value, formats::RoundToReal48(std::sqrt(2.0)));  // exact power
  EXPECT_EQ(Evaluate("y=exp(87)").value, formats::RoundToReal48(std::exp(87.0)));
  EXPECT_EQ(Evaluate("y=atan(1)*4").value,
            formats::RoundToReal48(formats::RoundToReal48(std::atan(1.0)) * 4));
}

// A small whole power is the product of its factors, each product stored
// as a real: a^n gives bit for bit what a*a*...*a gives, over values of
// every size and sign.
TEST(Evaluator, SmallWholePowersAreRepeatedProducts) {
  solver::RandomGenerator random;
  int differences = 0, checked = 0;
  for (int i = 0; i < 2000; ++i) {
    const double mantissa = 1 + random.Random(1000000) / 1e6;
    // Given draws below the bound, the exponent runs from -10 to 10: an odd i with mantissa 1.5
    // and a draw of 7 gives -1.5 * 10^-3 = -0.0015. The cast comes before the subtraction, since
    // an unsigned 7 less 10 would wrap around.
    const double a = formats::RoundToReal48((i % 2 ? -1 : 1) * mantissa * std::pow(10.0, static_cast<int>(random.Random(21)) - 10));
    for (const int n : {2, 3, 4, 5, 7}) {
      std::string product = "y=a";
      for (int k = 1; k < n; ++k) product += "*a";
      const Evaluation power = Evaluate("y=a^" + std::to_string(n), {{"a", a}});
      const Evaluation times = Evaluate(product, {{"a", a}});
      ASSERT_EQ(power.status, times.status) << a << "^" << n;
      // Both ways may fail together, as for a near 1e10 and n = 7, where 1e70 is out of range;
      // their error codes are not compared.
      if (power.status != Evaluation::Status::kValue) continue;
      ++checked;
      // Comparing bits also tells 0 from -0, which == treats as equal.
      if (std::bit_cast<std::uint64_t>(power.value) != std::bit_cast<std::uint64_t>(times.value)) ++differences;
    }
  }
  EXPECT_GT(checked, 5000);
  EXPECT_EQ(differences, 0);
}

// exp is limited at both ends: exp(87) gives a value in an earlier test, exp(87.5) does not, and
// e^-88, about 6e-39, raises an overflow where 0.5^1000 becomes 0. A base of -2 or 0 with the
// exponent 0.5 reports overflow too.
TEST(Evaluator, RangeChecksRaiseFormulaErrors) {
  const std::string big = "1" + Zeros(20);  // 1e20
  struct Case { std::string text; FormulaErrorCode code; };
  const Case cases[] = {
      {"y=1/0", FormulaErrorCode::kDivisionByZero},
      {"y=1/(2-2)", FormulaErrorCode::kDivisionByZero},
      {"y=1/0.0" + Zeros(39) + "1", FormulaErrorCode::kDivisionByZero},  // 1e-41 is stored as 0
      {"y=0^-1", FormulaErrorCode::kDivisionByZero},
      {"y=exp(87.5)", FormulaErrorCode::kOverflow},
      {"y=exp(-88)", FormulaErrorCode::kOverflow},
      {"y=(-2)^0.5", FormulaErrorCode::kOverflow},
      {"y=0^0.5", FormulaErrorCode::kOverflow},
      {"y=2^1000", FormulaErrorCode::kOverflow},
      {"y=2^100000000000000", FormulaErrorCode::kOverflow},  // no stall on a huge exponent
      {"y=" + big + "*" + big + "*" + big, FormulaErrorCode::kOverflow},
      {"y=0-" + big + "*" + big + "*" + big, FormulaErrorCode::kOverflow},
      {"y=" + big + "^2^2", FormulaErrorCode::kOverflow},
      {"y=0.0" + Zeros(20) + "1^-2", FormulaErrorCode::kOverflow},  // 1/1e-44
      {"y=sqrt(-0.0" + Zeros(28) + "1)", FormulaErrorCode::kSqrtArgument},  // -1e-30
      {"y=sqrt(-1)", FormulaErrorCode::kSqrtArgument},
      {"y=ln(0)", FormulaErrorCode::kLogArgument},
      {"y=lg(-1)", FormulaErrorCode::kLogArgument},
      {"y=ln(0-1)+1/0", FormulaErrorCode::kLogArgument},  // the first error stands
  };
  for (const auto& c : cases) {
    const auto start = std::chrono::steady_clock::now();
    const Evaluation e = Evaluate(c.text);
    // Measured for every formula, parsing included: worked out factor by factor, 2^100000000000000
    // would take about 1e14 multiplications.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(100)) << c.text;
    ASSERT_EQ(e.status, Evaluation::Status::kError) << c.text;
    EXPECT_EQ(e.error, c.code) << c.text;
  }
}

TEST(Evaluator, VariablesTakeTheirNamesValues) {
  EXPECT_EQ(Evaluate("y=a*b-c", {{"a", 3}, {"b", 4}, {"c", 5}}).value, 7);
  EXPECT_EQ(Evaluate("y=-a^2", {{"a", 3}}).value, -9);  // 0 - a^2
  // A left side on its right side counts with the left side's value.
  EXPECT_EQ(Evaluate("a=a+b", {{"a", 10}, {"b", 1}}).value, 11);
  EXPECT_EQ(Evaluate("y=SIN(x)", {{"x", 0}}).value, 0);
}

TEST(Evaluator, RelationsAreNotEvaluated) {
  solver::ParsedFormula f;
  // The literal is split because a hex escape takes in all hex digits that follow, so \xF7a would
  // be read as one escape. F7h in second place makes the text a relation.
  ASSERT_EQ(solver::ParseFormula("y\xF7" "a\x18", f).status, solver::ParseStatus::kAccepted);
  EXPECT_EQ(solver::EvaluateFormula(f.tokens, f.names).status, Evaluation::Status::kNotEquation);
  solver::TokenTable empty;
  empty.Clear();
  EXPECT_EQ(solver::EvaluateFormula(empty, f.names).status, Evaluation::Status::kNotEquation);
}

TEST(Evaluator, OperatorsDirectly) {
  using solver::Word;
  EXPECT_EQ(solver::ApplyOperator(Word::kMinus, 1e38, -1e38).error, FormulaErrorCode::kOverflow);
  EXPECT_EQ(solver::ApplyOperator(Word::kTimes, 1e-20, 1e-20).value, 0);
  EXPECT_EQ(solver::ApplyOperator(Word::kDivide, 1, 1e-39).error, FormulaErrorCode::kDivisionByZero);
  // The border of a zero divisor lies between 1e-39 and 2e-39. The small dividend keeps the
  // quotient at 5e28; 1 / 2e-39 would be 5e38, out of range.
  EXPECT_EQ(solver::ApplyOperator(Word::kDivide, 1e-10, 2e-39).status, Evaluation::Status::kValue);
  EXPECT_EQ(solver::ApplyOperator(Word::kSqrt, 0, 0).value, 0);
}

// Tokens by hand: the parser accepts no formula that ends in a syntax error.
solver::TokenTable Tokens(std::initializer_list<std::pair<solver::TokenKind, int>> list) {
  solver::TokenTable t;
  t.Clear();
  for (const auto& [kind, what] : list) {
    solver::FormulaToken token;
    token.kind = kind;
    // The meaning of what depends on the kind: an index into the name table, counted from 1, the
    // number's value, or a Word. Numbers are therefore whole here.
    if (kind == solver::TokenKind::kVariable) token.name = static_cast<std::uint8_t>(what);
    else if (kind == solver::TokenKind::kNumber) token.value = what;
    else token.word = static_cast<solver::Word>(what);
    EXPECT_TRUE(t.Append(token));
  }
  return t;
}

// "y=1/b+(": the division is worked out before the walk meets the missing
// operand, so b = 0 gives error 3 and any other b the syntax error.
TEST(Evaluator, AValueErrorBeforeASyntaxErrorIsMetFirst) {
  using K = solver::TokenKind;
  using solver::Word;
  const auto w = [](Word word) { return static_cast<int>(word); };
  solver::TokenTable t = Tokens({{K::kVariable, 1}, {K::kOperator, w(Word::kEquals)}, {K::kNumber, 1},
                                 {K::kOperator, w(Word::kDivide)}, {K::kVariable, 2},
                                 {K::kOperator, w(Word::kPlus)}, {K::kOperator, w(Word::kOpen)}});
  solver::NameTable names;
  names.count = 2;
  // Compiled before b gets its test values, so the program cannot settle on either error and has
  // to carry the syntax error until it is run.
  const solver::FormulaProgram program = solver::CompileFormula(t);
  solver::FormulaMemo memo;
  // The order 0, 2, 0 leads the memo from one error to the other and back, so an error remembered
  // from the last run would show.
  for (const auto& [b, code] : {std::pair{0.0, FormulaErrorCode::kDivisionByZero},
                                std::pair{2.0, FormulaErrorCode::kInvalidSyntax},
                                std::pair{0.0, FormulaErrorCode::kDivisionByZero}}) {
    names[2].value = b;
    for (const Evaluation& e : {solver::EvaluateFormula(t, names), solver::RunFormula(program, names),
                                solver::RunFormula(program, names, solver::NameBit(2), memo)}) {
      EXPECT_EQ(e.status, Evaluation::Status::kError) << b;
      EXPECT_EQ(e.error, code) << b;
    }
    // A run that ends in an error leaves no parts to reuse, so the next one has to start afresh.
    EXPECT_FALSE(memo.valid);
  }
}

// A walk that moves one or two names at a time, now and then onto values
// that raise errors: the evaluation that keeps the unchanged parts from the
// last one gives, bit for bit, what a full evaluation gives.
TEST(Evaluator, KeptPartsGiveWhatAFullEvaluationGives) {
  const char* formulas[] = {
      "y=a*b+c/(d+1)-sqrt(e)+ln(f+1)*g-h^2+exp(i/10)-abs(j-5)",
      "y=(a-5)^2+b*c-sqrt(d*e)+f/(g+h)-ln(i+j)+sin(a)*cos(b)",
      "y=atan(a-b)+c*d*e-f/(g+1)+sqrt(h+i)-j^3/100+exp(a/20)",
      "y=a/(b-1)+ln(c)*2+3",
      "y=sign(a-5)*b+c*d-e/f+g-h*i+j-sqrt(a*b)+ln(c*d)-e^2/9",
  };
  solver::RandomGenerator random;
  for (const char* text : formulas) {
    solver::ParsedFormula f;
    ASSERT_EQ(solver::ParseFormula(text, f).status, solver::ParseStatus::kAccepted) << text;
    const solver::FormulaProgram program = solver::CompileFormula(f.tokens);
    for (int n = 2; n <= f.names.count; ++n) f.names[n].value = 1 + random.Random(9);
    solver::FormulaMemo memo;
    // This copy equals the names at first, so step 0 passes an empty set of changes with a fresh
    // memo; RunFormula must still work out everything.
    solver::NameTable before = f.names;
    int errors = 0, values = 0;
    for (int step = 0; step < 400; ++step) {
      std::uint64_t changed = 0;
      // The set must hold each name that moved since the last run with this memo, or a stale part
      // would be reused. It is empty when a move happens to draw the old value again.
      for (int n = 1; n <= f.names.count; ++n)
        if (std::bit_cast<std::uint64_t>(f.names[n].value) != std::bit_cast<std::uint64_t>(before[n].value))
          changed |= solver::NameBit(n);
      const Evaluation kept = solver::RunFormula(program, f.names, changed, memo);
      const Evaluation full = solver::RunFormula(program, f.names);
      ASSERT_EQ(kept.status, full.status) << text << " step " << step;
      if (full.status == Evaluation::Status::kError) {
        ++errors;
        ASSERT_EQ(kept.error, full.error) << text << " step " << step;
      } else {
        ++values;
        ASSERT_EQ(std::bit_cast<std::uint64_t>(kept.value), std::bit_cast<std::uint64_t>(full.value))
            << text << " step " << step;
      }
      // Copied after failed steps too, so the next set lacks the moves that led to the error;
      // parts kept from before the error would then be stale.
      before = f.names;
      // One name moves, and every fifth step a second one; values 0 and 1
      // and negative ones raise division, root and logarithm errors.
      for (int moves = step % 5 == 0 ? 2 : 1; moves > 0; --moves) {
        // Name 1 is the left side and never moves; two moves may fall on the same name.
        const int n = 2 + static_cast<int>(random.Random(static_cast<std::uint32_t>(f.names.count - 1)));
        // Given draws below the bound, values run from -2 to 9.75 in quarters, which binary holds
        // exactly. Draws of 3 and 0 give 1, which makes the divisor b-1 zero.
        f.names[n].value = static_cast<double>(random.Random(12)) - 2 + 0.25 * random.Random(4);
      }
    }
    EXPECT_GT(values, 0) << text;
    // Only the fourth formula has this text, the fifth having ln(c*d); in the others errors may
    // occur but are not required.
    if (std::string(text).find("ln(c)") != std::string::npos) {
      EXPECT_GT(errors, 0) << text;
    }
  }
}

}  // namespace
