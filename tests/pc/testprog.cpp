// A tiny program of the suite for the execution tests: it attaches to the
// machine of its parent and does what its first argument names.
#include <cstdlib>
#include <cstring>
#include <string>

#include "pc/dos/console.h"
#include "pc/dos/dos.h"
#include "pc/dos/dos_file.h"
#include "pc/dos/exec.h"
#include "pc/dos/run_error.h"
#include "pc/machine/interrupts.h"
#include "pc/machine/machine.h"

namespace {

void BiosKeyboard() {}
void ProgramKeyboard() {}
void ReportUnhook() {
  pc::ConsoleWriteLine(pc::GetIntVec(9) == &BiosKeyboard ? "unhooked" : "still hooked");
}

std::string Rest(int argc, char** argv, int from) {
  std::string out;
  for (int i = from; i < argc; ++i) {
    if (i > from) out += ' ';
    out += argv[i];
  }
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  pc::Machine& machine = pc::ThisMachine();
  // Started under another name (a stand-in for a program such as folian),
  // it reports its arguments.
  const std::string self = argv[0];
  if (self.substr(self.rfind('/') + 1) != "testprog") {
    for (int i = 1; i < argc; ++i) pc::ConsoleWriteLine(std::string("[") + argv[i] + "]");
    return argc - 1;
  }
  const std::string mode = argc > 1 ? argv[1] : "";
  if (mode == "exit" && argc > 2) return std::atoi(argv[2]);
  if (mode == "block" && argc > 2) {
    // Writes its text into the block that vector F2h points at.
    std::uint8_t* block = machine.Resolve(pc::GetDataVector(pc::kServerVector), 64);
    if (block == nullptr) return 3;
    const std::string text = Rest(argc, argv, 2);
    std::memcpy(block, text.data(), std::min<std::size_t>(text.size(), 64));
    return 7;
  }
  if (mode == "lpt1") {  // prints its words on the printer, a line
    pc::dos::File printer;
    const std::string line = Rest(argc, argv, 2) + "\r\n";
    std::size_t written = 0;
    if (printer.Open("LPT1", pc::dos::OpenMode::kWrite) != pc::dos::kOk) return 2;
    return printer.Write(line.data(), line.size(), written) == pc::dos::kOk && written == line.size() ? 0 : 3;
  }
  if (mode == "print") {
    pc::ConsoleWriteLine(Rest(argc, argv, 2));
    return 0;
  }
  if (mode == "args") {
    for (int i = 2; i < argc; ++i) pc::ConsoleWriteLine(std::string("[") + argv[i] + "]");
    return argc - 2;
  }
  if (mode == "cwd") {
    pc::ConsoleWriteLine(pc::dos::CurrentDirectory());
    return 0;
  }
  if (mode == "env" && argc > 2) {
    pc::ConsoleWriteLine(pc::dos::GetEnv(argv[2]));
    return 0;
  }
  if (mode == "exec" && argc > 2) {
    const auto r = pc::dos::Exec(argv[2], Rest(argc, argv, 3));
    return r.error == pc::dos::kOk ? r.exit_code + 1 : 100 + r.error;
  }
  if (mode == "open" && argc > 2) {
    // A failed open of one of its own files is an input/output error stop.
    pc::dos::File f;
    pc::CheckIo(f.Open(argv[2], pc::dos::OpenMode::kRead), pc::kRunReadError);
    return 0;
  }
  if (mode == "index" && argc > 3) {
    pc::CheckRange(std::atoi(argv[2]), std::atoi(argv[3]));
    return 0;
  }
  if (mode == "runerror" && argc > 2) {
    pc::SetBiosHandler(9, &BiosKeyboard);
    pc::SetIntVec(9, &ProgramKeyboard);
    pc::AtUnhook(&ReportUnhook);
    pc::RunError(std::atoi(argv[2]));
  }
  return 99;
}
