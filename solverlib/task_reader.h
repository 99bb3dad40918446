// Reads the solver input file b1.tmp into the task tables and the string
// list. The file is code page 866 text; its bytes are kept as they are.
#pragma once

#include <string>
#include <string_view>

#include "solverlib/exit_codes.h"
#include "solverlib/stop_reason.h"
#include "solverlib/task_tables.h"

namespace solver {

struct TaskReadResult {
  enum class Status { kOk, kBadNumber, kShortFile };

  Status status = Status::kOk;
  int line = 0;             // where reading stopped, for the message
  std::string_view field;   // what was due there, e.g. "weight of an indicator"
  // A count above its table: the entries beyond were read and dropped.
  bool truncated = false;

  bool ok() const { return status == Status::kOk; }
  int ExitCode() const { return ok() ? EXIT_OK : EXIT_INPUT_UNREADABLE; }
  // Why the file could not be read: the file and its line, and the problem.
  StopReason Reason() const;
  // The same as one line; empty when the file could be read.
  std::string Message() const { return ok() ? std::string() : Reason().Line(); }
};

// Fills task and strings afresh from the bytes of b1.tmp. An integer read
// into a byte or word field keeps its low 8 or 16 bits, a real is stored in
// single precision; a count above its table keeps the table full and drops
// the rest. A number that is not one, or a file that ends before the task
// does, stops the reading with a result that is not ok; the tables then hold
// what was read so far and are not to be analysed.
TaskReadResult ReadTaskFile(std::string_view bytes, TaskTables& task, StringList& strings);

// Splits a parameter line's text into its code (the first word, cut to three
// characters, Latin capitals lowered) and its name (the rest, without the
// blanks around the code). A text without a blank is all name.
void SplitParameterText(std::string_view text, formats::PString<3>& code, std::string_view& name);

}  // namespace solver
