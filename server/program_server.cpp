// The program server's run.
#include "server/program_server.h"

#include "formats/request_block.h"
#include "pc/dos/dos.h"
#include "pc/dos/exec.h"
#include "pc/dos/run_error.h"
#include "pc/machine/interrupts.h"
#include "pc/machine/machine.h"

#include <cstdio>

namespace server {
namespace {

constexpr std::string_view kViewer = "taverlin.exe";

// Runs a program; one that cannot be started is skipped, with a line on
// the host's standard error so that it is not silent.
void Run(std::string_view program, std::string_view tail) {
  const pc::dos::ExecResult result = pc::dos::Exec(program, tail);
  if (result.error != pc::dos::kOk)
    std::fprintf(stderr, "server: cannot start '%.*s' (DOS error %d)\n", static_cast<int>(program.size()),
                 program.data(), static_cast<int>(result.error));
}

}  // namespace

ProgramTable MakeProgramTable() {
  ProgramTable table;
  table[PROG_SHELL] = "qtx1.exe";
  table[PROG_SOLVER] = "solver.exe";
  table[PROG_VIEWER] = kViewer;
  table[PROG_COMMAND] = pc::dos::GetEnv("Comspec");
  table[5] = "";
  return table;
}

int RunProgramServer(std::string_view argument) {
  const ProgramTable table = MakeProgramTable();
  pc::Machine& machine = pc::ThisMachine();
  // The block lives in the machine's arena because the vector publishes it as a far address; bytes
  // is the host's view of the same memory, so changes made by a started program show up in block.
  const pc::FarPtr address = machine.ArenaAllocate(formats::kRequestBlockSize);
  std::uint8_t* bytes = machine.Resolve(address, formats::kRequestBlockSize);
  if (bytes == nullptr) pc::RunError(pc::kRunHeapOverflow);
  formats::RequestBlockView block(std::span<std::uint8_t, formats::kRequestBlockSize>(bytes, formats::kRequestBlockSize));

  block.WriteSignature();
  // Every queue position is cleared before the block is published, so no program finds leftover
  // arena bytes in it.
  for (int n = 1; n <= formats::kQueuePositions; ++n) {
    block.SetProgram(n, 0);
    for (int i = 0; i < 5; ++i) block.SetParam(n, i, 0);
    block.SetArg(n, "");
  }
  block.SetCount(1);
  block.SetProgram(1, PROG_SHELL);
  // Arguments are filed by program number, not by queue position: the loop below passes
  // block.Arg(p). Slot 0 belongs to no program, since number 0 is never run.
  block.SetArg(PROG_VIEWER, "swap swap /m");
  block.SetArg(0, argument);

  // The old vector is read before it is replaced, so that it can be put back at the end.
  const pc::FarPtr saved_vector = pc::GetDataVector(pc::kServerVector);
  pc::SetDataVector(pc::kServerVector, address);
  const std::string start_directory = pc::dos::CurrentDirectory();
  std::string system = start_directory;
  if (system.back() != '\\') system += '\\';
  pc::CheckIo(pc::dos::ChangeDirectory(system + "SYSTEM"), pc::kRunReadError);

  Run(kViewer, "swap show add.ima");
  // The queue runs from its last position down, and the count is read again after each program,
  // which may have changed it. If the shell at position 1 leaves a count of 3, it drops to 2 and
  // position 2 runs next; if it leaves 1, the loop ends. A program that cannot be started still
  // uses up its position.
  while (block.Count() > 0) {
    pc::CheckRange(block.Count() - 1, formats::kQueuePositions);
    const int p = block.Program(block.Count());
    pc::CheckRange(p, formats::kQueuePositions + 1);
    if (p != 0) Run(table[static_cast<std::size_t>(p)].view(), block.Arg(p));
    block.SetCount(static_cast<std::uint8_t>(block.Count() - 1));  // on the value the program left
  }
  Run(kViewer, "swap show pic2.ima");

  pc::CheckIo(pc::dos::ChangeDirectory(start_directory), pc::kRunReadError);
  // The vector is restored after the closing picture, so the block stays published for every
  // program started here.
  pc::SetDataVector(pc::kServerVector, saved_vector);
  return 0;
}

}  // namespace server
