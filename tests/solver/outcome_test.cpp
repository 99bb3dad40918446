/*
 * Checks that an outcome of the solver turns into the right process exit code and that a formula
 * error turns into the right message. The exit code tests go from the factory functions to
 * ExitCode(), then compare the two codes for file failures with the codes in use elsewhere. The
 * text test looks up one message per error code in the default table, then one in a table passed
 * by the caller.
 */
#include "solverlib/outcome.h"

#include <gtest/gtest.h>

#include <set>

namespace {

TEST(Outcome, ExitCodes) {
  EXPECT_EQ(solver::Outcome::Continue().ExitCode(), solver::EXIT_OK);
  EXPECT_TRUE(solver::Outcome::Continue().ok());
  EXPECT_EQ(solver::Outcome::UserAbort().ExitCode(), 102);
  for (int code = 0; code <= 9; ++code) {
    const auto o = solver::Outcome::Error(static_cast<solver::FormulaErrorCode>(code), "y=1/0");
    EXPECT_FALSE(o.ok());
    EXPECT_EQ(o.ExitCode(), code);
    EXPECT_EQ(o.error.formula, "y=1/0");
  }
}

TEST(Outcome, ExitCodesOfTheFileStopsClashWithNoOther) {
  std::set<int> taken = {solver::EXIT_OK, solver::EXIT_DRIVER_FAILED, solver::EXIT_FILE_MISSING,
                         solver::EXIT_USER_ABORT};
  for (int code = 0; code <= 9; ++code) taken.insert(code);
  // The runtime's error stops.
  for (const int code : {2, 3, 5, 100, 101, 102, 103, 104, 105, 106, 201, 203, 205, 207}) taken.insert(code);
  // Each code joins the set after its check, so the second one must also differ from the first.
  for (const int code : {solver::EXIT_INPUT_UNREADABLE, solver::EXIT_RESULT_UNWRITABLE}) {
    EXPECT_EQ(taken.count(code), 0u) << code;
    taken.insert(code);
  }
}

TEST(FormulaError, TextsByCode) {
  struct Case { solver::FormulaErrorCode code; const char* text; };
  const Case cases[] = {
      {solver::FormulaErrorCode::kInvalidSyntax, "INVALID SYNTAX"},
      {solver::FormulaErrorCode::kDivisionByZero, "DIVISION BY 0"},
      {solver::FormulaErrorCode::kOverflow, "OVERFLOW WITH FLOATING POINT"},
      {solver::FormulaErrorCode::kSqrtArgument, "INVALID ARGUMENT OF FUNC. SQR"},
      {solver::FormulaErrorCode::kLogArgument, "INVALID ARGUMENT OF FUNC. LN/LOG"},
      {solver::FormulaErrorCode::kIncorrectName, "INCORRECT NAME OF PAR."},
      {solver::FormulaErrorCode::kInvalidOrder, "INVALID ORDER WRITING"},
      {solver::FormulaErrorCode::kLogicalInconsistency, "LOGICAL INCONSISTENCY"},
      {solver::FormulaErrorCode::kUnused, ""},
      {solver::FormulaErrorCode::kNotDocumented, "NOT DOCUMENTED"},
  };
  for (const auto& c : cases) EXPECT_EQ((solver::FormulaError{c.code, {}}.Text()), c.text);
  // The table is indexed by the numeric error code, and kIncorrectName is 5. Changing a copy
  // leaves the shared table as it is.
  solver::FormulaErrorTextTable other = solver::FormulaErrorTexts;
  other[5] = "OTHER TEXT";
  const solver::FormulaError incorrect{solver::FormulaErrorCode::kIncorrectName, {}};
  EXPECT_EQ(incorrect.Text(other), "OTHER TEXT");
}

}  // namespace
