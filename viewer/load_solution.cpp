// Loading the results of the work files.
#include "viewer/load_solution.h"

#include <vector>

#include "formats/solution_file.h"
#include "viewer/descriptions.h"

namespace viewer {
namespace {

// The whole file behind an open handle; false when it cannot be read.
bool ReadOpenFile(pc::dos::File& file, std::vector<std::uint8_t>& bytes) {
  std::uint32_t size = 0;
  std::size_t got = 0;
  // The handle may stand anywhere in the file, so it is set to the start before reading.
  if (!file.is_open() || file.Size(size) != pc::dos::kOk || file.Seek(0) != pc::dos::kOk) return false;
  bytes.resize(size);
  // A read that ends short of the size counts as a failure, even when the call itself reports
  // none.
  return file.Read(bytes.data(), bytes.size(), got) == pc::dos::kOk && got == size;
}

}  // namespace

LoadOutcome LoadSolution(WorkFiles& files, ViewerState& state, LoadedSolution& results) {
  // Emptied first, so that each early return below leaves no results of an earlier load behind.
  FreeSolution(results);
  std::vector<std::uint8_t> index_bytes, result_bytes;
  const bool index_read = ReadOpenFile(files.index, index_bytes);
  files.index.Close();
  if (!index_read) return {false, std::string(formats::kSolutionIndexFileName), "cannot be read"};
  if (!ReadOpenFile(files.results, result_bytes))
    return {false, std::string(formats::kSolutionFileName), "cannot be read"};
  // Decoded into a local and moved to results only after the description index has been accepted
  // or built; the index routines therefore get loaded, as results is still empty.
  LoadedSolution loaded;
  LoadOutcome outcome = DecodeResults(index_bytes, result_bytes, loaded);
  if (!outcome.ok) return outcome;
  if (state.open_mode == YES_CODE) {
    const auto counter = ReadDescriptionIndex(files.descriptions, loaded);
    if (!counter) return {false, std::string(kDescriptionIndexName), "does not fit the results"};
    state.description_counter = *counter;
  } else {
    if (!BuildDescriptionIndex(files.descriptions, loaded))
      return {false, std::string(kDescriptionIndexName), "cannot be written"};
    state.description_counter = 0;
  }
  results = std::move(loaded);
  return outcome;
}

}  // namespace viewer
