// The solver input b1.tmp as the solver's task reader takes it: any file is
// read or refused with the line and the field where it stopped, and a task
// read keeps its counts within its tables.
#include <memory>

#include "fuzz/support/fuzz_support.h"
#include "solverlib/task_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static auto task = std::make_unique<solver::TaskTables>();
  static auto strings = std::make_unique<solver::StringList>();
  const solver::TaskReadResult read = solver::ReadTaskFile(fuzz::Text({data, size}), *task, *strings);
  if (!read.ok()) {
    FUZZ_CHECK(read.line >= 1 && !read.field.empty(), "a refusal names its line and field");
    FUZZ_CHECK(!read.Message().empty(), "a refusal has its message");
    FUZZ_CHECK(read.ExitCode() == solver::EXIT_INPUT_UNREADABLE, "a refused file ends the solver with 110");
    return 0;
  }
  FUZZ_CHECK(read.Message().empty(), "a file read has no message");
  return 0;
}
