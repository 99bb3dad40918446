// The outcome of an analysis step that may end the run: it went on, the user
// asked to stop, or a formula error was raised. The program turns the last
// two into its error window and exit code.
#pragma once

#include "solverlib/exit_codes.h"
#include "solverlib/formula_error.h"

namespace solver {

struct Outcome {
  enum class Kind { kContinue, kUserAbort, kFormulaError };

  Kind kind = Kind::kContinue;
  FormulaError error;  // meaningful for kFormulaError

  static Outcome Continue() { return {}; }
  static Outcome UserAbort() { return {Kind::kUserAbort, {}}; }
  static Outcome Error(FormulaErrorCode code, std::string_view formula) {
    return {Kind::kFormulaError, {code, formula}};
  }

  bool ok() const { return kind == Kind::kContinue; }
  // The code the program ends with; EXIT_OK while the run goes on.
  int ExitCode() const {
    switch (kind) {
      case Kind::kUserAbort: return EXIT_USER_ABORT;
      case Kind::kFormulaError: return error.ExitCode();
      case Kind::kContinue: break;
    }
    return EXIT_OK;
  }
};

}  // namespace solver
