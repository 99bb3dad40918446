#include "solver/evaluator.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <map>
#include <string>

#include "formats/byte_codec.h"
#include "solver/formula_parser.h"

namespace {

using solver::Evaluation;
using solver::FormulaErrorCode;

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
    EXPECT_EQ(f.tokens[1].value, e.value) << text;
  }
  return e;
}

std::string Zeros(int n) { return std::string(static_cast<std::size_t>(n), '0'); }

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
    EXPECT_NEAR(e.value, c.value, std::fabs(c.value) * 1e-11) << c.text;
  }
}

TEST(Evaluator, ResultsKeepThePrecisionOfTheStoredReal) {
  const double third = formats::RoundToReal48(1.0 / 3.0);
  EXPECT_EQ(Evaluate("y=1/3").value, third);
  EXPECT_NE(third, 1.0 / 3.0);
  const double sum = formats::RoundToReal48(formats::RoundToReal48(0.1) + formats::RoundToReal48(0.2));
  EXPECT_EQ(Evaluate("y=0.1+0.2").value, sum);
  EXPECT_EQ(Evaluate("y=2^0.5").value, formats::RoundToReal48(std::sqrt(2.0)));  // exact power
  EXPECT_EQ(Evaluate("y=exp(87)").value, formats::RoundToReal48(std::exp(87.0)));
  EXPECT_EQ(Evaluate("y=atan(1)*4").value,
            formats::RoundToReal48(formats::RoundToReal48(std::atan(1.0)) * 4));
}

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
  EXPECT_EQ(solver::ApplyOperator(Word::kDivide, 1e-10, 2e-39).status, Evaluation::Status::kValue);
  EXPECT_EQ(solver::ApplyOperator(Word::kSqrt, 0, 0).value, 0);
}

}  // namespace
