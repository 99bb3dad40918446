// The solver's result files b2.tmp and b2(dskr).tmp: a pair that reads
// writes back to files that read as the same results.
//
// Input: the index file b2(dskr).tmp, the file separator, then b2.tmp.
#include "formats/solution_file.h"
#include "fuzz/support/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto files = fuzz::SplitFiles(data, size, 2);
  formats::SolutionIndexFile index;
  if (!formats::DecodeSolutionIndexFile(files[0], index)) return 0;
  formats::SolutionFile results;
  if (!formats::DecodeSolutionFile(files[1], index, results)) return 0;
  formats::EncodedSolution written;
  if (!formats::EncodeSolutionFiles(results, written)) {
    // Only results past the writer's limits may be refused; they came from a foreign file.
    return 0;
  }
  formats::SolutionIndexFile index_again;
  formats::SolutionFile again;
  FUZZ_CHECK(formats::DecodeSolutionIndexFile(written.index, index_again), "an index written reads");
  FUZZ_CHECK(formats::DecodeSolutionFile(written.solution, index_again, again), "results written read");
  // Compared as bytes: a foreign file's reals may be NaNs, which equal nothing.
  formats::EncodedSolution rewritten;
  FUZZ_CHECK(formats::EncodeSolutionFiles(again, rewritten), "results read back write again");
  FUZZ_CHECK(rewritten.solution == written.solution && rewritten.index == written.index,
             "results written read as the same results");
  return 0;
}
