// Task files and the working copy current.tmp: a file that loads writes
// back to bytes that load to the same task, and the solver input the shell
// writes for any task it loaded (when the shell lets it go to the solver)
// is read by the solver.
#include <fstream>
#include <memory>
#include <sstream>

#include "formats/task_file.h"
#include "fuzz/support/fuzz_support.h"
#include "pc/ega.h"
#include "pc/graph.h"
#include "shell/message_texts.h"
#include "shell/solver_input.h"
#include "solver/task_reader.h"

namespace {

struct Handoff {
  std::unique_ptr<pc::EgaState> state = std::make_unique<pc::EgaState>();
  pc::Ega ega{*state};
  pc::Graph graph{ega};
  std::unique_ptr<shell::Shell> shell = std::make_unique<shell::Shell>(ega, graph);
  std::unique_ptr<solver::TaskTables> tables = std::make_unique<solver::TaskTables>();
  std::unique_ptr<solver::StringList> strings = std::make_unique<solver::StringList>();
  Handoff() {
    std::ifstream in(fuzz::InstalledSystem() / "t2.txt", std::ios::binary);
    std::stringstream texts;
    texts << in.rdbuf();
    shell::ReadMessageLines(shell->texts, texts.str());
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static Handoff h;
  const std::span<const std::uint8_t> bytes(data, size);
  for (const bool working_copy : {false, true}) {
    formats::TaskData& task = h.shell->task;
    formats::ClearTaskData(task);
    if (formats::DecodeTaskFile(bytes, working_copy, task) != formats::TaskFileProblem::kNone) continue;
    const std::vector<std::uint8_t> written = formats::EncodeTaskFile(task, working_copy);
    auto again = std::make_unique<formats::TaskData>();
    FUZZ_CHECK(formats::DecodeTaskFile(written, working_copy, *again) == formats::TaskFileProblem::kNone,
               "a task written loads again");
    FUZZ_CHECK(formats::EncodeTaskFile(*again, working_copy) == written, "a task written loads as the same task");

    if (!shell::FindBadNumberField(*h.shell).empty()) continue;
    const std::string input = shell::SolverInputText(*h.shell);
    const solver::TaskReadResult read = solver::ReadTaskFile(input, *h.tables, *h.strings);
    FUZZ_CHECK(read.ok(), "the solver reads the shell's b1.tmp of a loaded task: " + read.Message());
  }
  return 0;
}
