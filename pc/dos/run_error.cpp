// The runtime's error stop.
#include "pc/dos/run_error.h"

#include <cstdlib>
#include <string>

#include "pc/dos/console.h"
#include "pc/machine/interrupts.h"

namespace pc {

namespace {
// Ends the program on a runtime error: hooks are undone first, then the installed stop takes over,
// or without one the message is printed and the process exits with the code's low byte.
RunErrorStop g_stop = nullptr;
}  // namespace

void SetRunErrorStop(RunErrorStop stop) { g_stop = stop; }

void RunError(int code) {
  RestoreHooks();
  if (g_stop != nullptr) g_stop(code);
  ConsoleWriteLine("Runtime error " + std::to_string(code));
  std::exit(code & 0xFF);
}

void CheckIo(int dos_error, int fallback) {
  if (dos_error == 0) return;
  switch (dos_error) {
    case 2: case 3: case 4: case 5: case 6: case 12: case 15: RunError(dos_error);
    default: RunError(fallback);
  }
}

}  // namespace pc
