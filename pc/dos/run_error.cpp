// The runtime's error stop.
#include "pc/dos/run_error.h"

#include <cstdlib>
#include <string>

#include "pc/dos/console.h"
#include "pc/machine/interrupts.h"

namespace pc {

void RunError(int code) {
  RestoreHooks();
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
