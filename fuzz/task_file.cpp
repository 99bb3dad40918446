// Task files and the working copy current.tmp: a file that decodes writes
// back to bytes that decode to the same task; and the solver input that the
// shell writes for any task it loads (when it lets the task go to the
// solver) is read by the solver.
#include <memory>

#include "formats/task_file.h"
#include "fuzz/support/shell_screen.h"
#include "shell/solver_input.h"
#include "shell/task_data.h"
#include "solverlib/task_reader.h"

namespace {

void CheckCodec(std::span<const std::uint8_t> bytes, bool working_copy) {
  auto task = std::make_unique<formats::TaskData>();
  if (formats::DecodeTaskFile(bytes, working_copy, *task) != formats::TaskFileProblem::kNone) return;
  const std::vector<std::uint8_t> written = formats::EncodeTaskFile(*task, working_copy);
  auto again = std::make_unique<formats::TaskData>();
  FUZZ_CHECK(formats::DecodeTaskFile(written, working_copy, *again) == formats::TaskFileProblem::kNone,
             "a task written decodes again");
  FUZZ_CHECK(formats::EncodeTaskFile(*again, working_copy) == written, "a task written decodes as the same task");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static fuzz::ShellScreen screen;
  static auto tables = std::make_unique<solver::TaskTables>();
  static auto strings = std::make_unique<solver::StringList>();
  const std::span<const std::uint8_t> bytes(data, size);
  shell::Shell& s = *screen.shell;
  for (const bool working_copy : {false, true}) {
    CheckCodec(bytes, working_copy);

    // The shell loads the file as the user or its start would.
    // A damaged working copy is set aside under a new name: each input starts on an empty drive.
    fuzz::ClearDrive();
    fuzz::PutFile(working_copy ? "current.tmp" : "task.id", bytes);
    shell::ClearTask(s);
    s.task.task_file_name = "task.id";
    const bool stopped = fuzz::UntilStop([&] { shell::LoadTask(s, working_copy); }).has_value();
    screen.CloseWindows();  // the message of a refused file
    if (stopped || s.task_file_error != 0) continue;
    if (!shell::FindBadNumberField(s).empty()) continue;
    const std::string input = shell::SolverInputText(s);
    const solver::TaskReadResult read = solver::ReadTaskFile(input, *tables, *strings);
    FUZZ_CHECK(read.ok(), "the solver reads the shell's b1.tmp of a loaded task: " + read.Message());
  }
  return 0;
}
