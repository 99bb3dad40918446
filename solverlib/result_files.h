// Writing what the solver found: the result file b2.tmp and its index
// b2(dskr).tmp in the working directory, and, when there is no contradiction
// but there are optimal values, those values into the working copy
// current.tmp of the task shell.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "formats/file_store.h"
#include "formats/optimal_value_column.h"
#include "solverlib/result_block.h"
#include "solverlib/stop_reason.h"
#include "solverlib/task_tables.h"

namespace solver {

struct ResultFilesStatus {
  enum class Status { kWritten, kWriteFailed };

  Status status = Status::kWritten;
  std::string_view file;  // the result file that could not be written
  // What became of current.tmp, when the optimal values were due there (no
  // contradiction, at least one value); empty otherwise.
  std::optional<formats::TaskPatchStatus> patch;

  bool ok() const { return status == Status::kWritten; }
  // The optimal values went into current.tmp.
  bool patched() const { return patch == formats::TaskPatchStatus::kDone; }
  // EXIT_OK, or EXIT_RESULT_UNWRITABLE.
  int ExitCode() const;
  StopReason Reason() const;
  std::string Message() const { return ok() ? std::string() : Reason().Line(); }
};

// Replaces both result files in work (the working directory). The results
// are written first, so that a missing or foreign current.tmp only skips the
// patch and loses nothing.
ResultFilesStatus WriteResultFiles(const ResultBlock& block, const StringList& strings, formats::FileStore& work);

}  // namespace solver
