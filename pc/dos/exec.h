// Program execution and the DOS environment. Exec starts a program of the
// suite (its own executable in the run's program folder) on the same
// machine, in the current DOS directory, with the command tail split into
// an argument vector; no host shell is involved.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "pc/dos/dos_name.h"

namespace pc::dos {

// The DOS environment of the machine (COMSPEC, PATH), never the host's.
// Names compare case-insensitively; "" when the variable is not set.
std::string GetEnv(std::string_view name);
std::vector<std::string> EnvironmentStrings();

struct ExecResult {
  Error error = kOk;  // 2 when the name is not a program of the suite, 8 when it cannot start
  int exit_code = 0;  // the program's exit code when error is kOk
};

struct ExecOptions {
  // A host descriptor that becomes the child's standard output (the
  // interpreter's redirection); -1 passes this process's own.
  int stdout_fd = -1;
};

// Runs a program by DOS name ("SYSTEM\QTX1.EXE", "C:\COMMAND.COM",
// "Folian") and waits for it to end.
ExecResult Exec(std::string_view program, std::string_view tail, const ExecOptions& options = {});

// The C library's command execution: runs COMSPEC with "/C line" and
// returns the exit code, or -1 when the interpreter cannot be started.
int System(std::string_view line);

// The host executable a DOS program name stands for; 2 when there is none.
Error ResolveProgram(std::string_view program, std::string& host_path);

// The tail split at blanks and tabs.
std::vector<std::string> SplitTail(std::string_view tail);

}  // namespace pc::dos
