// The result files and the patch of the working copy.
#include "solverlib/result_files.h"

#include <vector>

#include "formats/solution_file.h"
#include "solverlib/exit_codes.h"

namespace solver {

// Encodes the result block into a solution file and its index, writes them in that order and stops
// at the first failure, naming the file concerned. Only after both are written may the working
// copy be patched with optimal values. A failed status becomes an exit code and a stop reason for
// the caller.
int ResultFilesStatus::ExitCode() const { return ok() ? EXIT_OK : EXIT_RESULT_UNWRITABLE; }

StopReason ResultFilesStatus::Reason() const { return {std::string(file), "could not be written"}; }

namespace {

ResultFilesStatus Failed(std::string_view file) {
  ResultFilesStatus status;
  status.status = ResultFilesStatus::Status::kWriteFailed;
  status.file = file;
  return status;
}

}  // namespace

ResultFilesStatus WriteResultFiles(const ResultBlock& block, const StringList& strings, formats::FileStore& work) {
  ResultFilesStatus result;
  formats::EncodedSolution encoded;
  // The block's lists and the string list are within the layout's limits.
  if (!formats::EncodeSolutionFiles(ToSolutionFile(block, strings), encoded))
    return Failed(formats::kSolutionFileName);
  if (!formats::WriteWholeFile(work, formats::kSolutionFileName, encoded.solution))
    return Failed(formats::kSolutionFileName);
  if (!formats::WriteWholeFile(work, formats::kSolutionIndexFileName, encoded.index))
    return Failed(formats::kSolutionIndexFileName);

  // One contradiction is enough to leave the working copy unpatched, even when optimal values were
  // found. The patch outcome is kept in its own field and does not alter the write status.
  if (block.contradictions.count == 0 && block.optimal_values.count > 0) {
    std::vector<formats::OptimalValueEntry> values;
    for (const OptimalValueItem& v : block.optimal_values) values.push_back({v.parameter, v.record.value});
    result.patch = formats::PatchOptimalValues(work, values);
  }
  return result;
}

}  // namespace solver
