// A program's start on its run's machine or on one of its own.
#include "pc/host/power_on.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

#include "pc/dos/dos.h"
#include "pc/host/window.h"
#include "pc/machine/printer.h"

#include <string>

namespace pc::display {
namespace {

pid_t first_program = -1;  // the process that made the run's machine

}  // namespace

Machine& PowerOn(int& argc, char** argv) {
  bool headless = false, mute = false;
  const char* directory = nullptr;
  int kept = 1;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], kHeadlessOption) == 0) headless = true;
    else if (std::strcmp(argv[i], kMuteOption) == 0) mute = true;
    else if (std::strcmp(argv[i], kDirectoryOption) == 0 && i + 1 < argc) directory = argv[++i];
    else argv[kept++] = argv[i];
  }
  argc = kept;
  argv[argc] = nullptr;
  if (const char* name = std::getenv(kMachineVariable); name != nullptr && *name != '\0') return ThisMachine();
  MachineOptions options;
  options.headless = headless;
  // The printer of a run started by hand prints into a file beside the drive's
  // folders, and the pages of its jobs into the folder "printer" beside it.
  if (char* cwd = getcwd(nullptr, 0); cwd != nullptr) {
    options.printer_file = std::string(cwd) + "/printer.prn";
    options.page_folder = std::string(cwd) + "/printer";
    std::free(cwd);
  }
  MachineError error = MachineError::kOk;
  auto machine = Machine::Create(options, &error);
  if (!machine) {
    std::fprintf(stderr, "QUARTEX: %s\n", MachineErrorText(error));
    std::exit(1);
  }
  InstallMachine(std::move(machine));
  ThisMachine().block().speaker.muted = mute ? 1 : 0;
  if (directory != nullptr && dos::ChangeDirectory(directory) != dos::kOk) {
    std::fprintf(stderr, "QUARTEX: no DOS directory %s on the drive\n", directory);
    std::exit(1);
  }
  if (!headless) {
    std::string why;
    if (!StartPresenterProcess(ThisMachine().block(), why)) {
      std::fprintf(stderr, "QUARTEX: no display available (%s); start the program with %s to run it without a window\n",
                   why.c_str(), kHeadlessOption);
      std::exit(1);
    }
  }
  // The job of the run's first program ends with it, whichever way it ends.
  first_program = getpid();
  std::atexit([] {
    if (getpid() == first_program) printer::EndOpenJob();
  });
  return ThisMachine();
}

}  // namespace pc::display
