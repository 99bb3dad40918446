// One run of pc-run: a fresh machine, the program started on it, the
// script played against it, the logs and screenshots in the run folder.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "script.h"

namespace pcrun {

struct RunOptions {
  std::string run_folder;            // exec.log, tones.log, printer.out, command.log, shots
  std::string drive_root;            // the host folder of drive C:
  std::string program_folder;        // the suite's executables
  std::string directory = "C:\\";    // the DOS directory the program starts in
  std::string program;               // DOS name of the program ("SYSTEM\\QTX1.EXE", "echoprog")
  std::vector<std::string> arguments;
  int timeout_ms = 10000;            // for every wait of the run
  bool window = false;               // show the run in a window as well
  bool no_mouse = false;
  std::int64_t start_time = -1;      // the clock's time of day at the start (seconds since 1970)
};

// Plays the script; returns the program's exit code, or kRunFailed after
// a clear message on standard error.
inline constexpr int kRunFailed = 125;
int Run(const RunOptions& options, const std::vector<Command>& script);

}  // namespace pcrun
