// The formula language: any text is parsed or refused with a formula error;
// an equation's value is the same whether its tokens are walked, its
// compiled steps are run, or the steps are run with the memo of an earlier
// evaluation after some names moved.
//
// Input: the formula text, then (after the file separator) bytes that pick
// the names' values, then bytes that pick the names that move and where to.
#include <cstring>

#include "fuzz/support/fuzz_support.h"
#include "solverlib/evaluator.h"
#include "solverlib/formula_parser.h"
#include "solverlib/formula_scanner.h"

using namespace solver;

namespace {

// Values that reach the edges of the evaluator: zero, signs, fractions,
// the ends of single precision and beyond.
constexpr double kValues[] = {0,    1,     -1,    2,     -2,     0.5,    -0.5,   3.1415926, 10,      100,
                              1e-3, 1e-20, 1e-38, 1e-45, 1e20,   3e38,   -3e38,  1e39,      88.7,    -88.7,
                              709,  1e308, 45,    90,    1.5707, 0.1,    -1e-7,  7,         2.718281, 1e6};

double PickValue(std::span<const std::uint8_t> bytes, std::size_t i) {
  if (i >= bytes.size()) return kValues[i % 7];
  return kValues[bytes[i] % std::size(kValues)];
}

bool Same(const Evaluation& a, const Evaluation& b) {
  if (a.status != b.status) return false;
  if (a.status == Evaluation::Status::kError) return a.error == b.error;
  if (a.status != Evaluation::Status::kValue) return true;
  if (a.value != a.value) return b.value != b.value;
  return std::memcmp(&a.value, &b.value, sizeof a.value) == 0;
}

Evaluation Walk(const ParsedFormula& f, const NameTable& names) {
  TokenTable tokens = f.tokens;
  return EvaluateFormula(tokens, names);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto parts = fuzz::SplitFiles(data, size, 3);
  formats::PString<255> text(fuzz::Text(parts[0]).substr(0, 255));
  RemoveBlanks(text);
  ParsedFormula formula;
  const ParseResult parsed = ParseFormula(text.view(), formula);
  if (parsed.status != ParseStatus::kAccepted) return 0;
  FUZZ_CHECK(formula.IsEquation() || formula.IsRelation(), "an accepted formula is an equation or a relation");

  NameTable& names = formula.names;
  for (int n = 1; n <= names.count; ++n) names[n].value = PickValue(parts[1], static_cast<std::size_t>(n));

  const FormulaProgram program = CompileFormula(formula.tokens);
  FUZZ_CHECK(program.equation == formula.IsEquation(), "only equations compile into a program that runs");
  const Evaluation walked = Walk(formula, names);
  const Evaluation run = RunFormula(program, names);
  FormulaMemo memo;
  const Evaluation memoised = RunFormula(program, names, ~std::uint64_t{0}, memo);
  FUZZ_CHECK(Same(walked, run), "the compiled steps agree with the token walk");
  FUZZ_CHECK(Same(walked, memoised), "the memoised steps agree with the token walk");

  // Some names move (by the third part); the memo keeps the parts that read none of them.
  NameChanges changes;
  changes.Record(names);
  for (std::size_t i = 0; i + 1 < parts[2].size(); i += 2) {
    const int n = 1 + parts[2][i] % (names.count == 0 ? 1 : names.count);
    if (n <= names.count) names[n].value = kValues[parts[2][i + 1] % std::size(kValues)];
  }
  const std::uint64_t moved = changes.Since(names);
  const Evaluation walked_again = Walk(formula, names);
  const Evaluation run_again = RunFormula(program, names);
  const Evaluation memoised_again = RunFormula(program, names, moved, memo);
  FUZZ_CHECK(Same(walked_again, run_again), "after a move the compiled steps agree with the token walk");
  FUZZ_CHECK(Same(walked_again, memoised_again), "after a move the memo gives the token walk's value");
  return 0;
}
