// The program server: the resident launcher of the suite. It publishes the
// request block through vector F2h, runs the programs queued in it one
// after another in SYSTEM, between an opening and a closing picture.
#pragma once

#include "formats/pstring.h"
#include "formats/request_block.h"

#include <array>
#include <string>
#include <string_view>

namespace server {

using formats::PROG_COMMAND;
using formats::PROG_SHELL;
using formats::PROG_SOLVER;
using formats::PROG_VIEWER;

// File names by program number 1..5 (index 0 unused).
using ProgramTable = std::array<formats::PString<30>, 6>;

ProgramTable MakeProgramTable();

// The whole run; argument is the server's optional first command-line
// argument. Returns the exit code.
int RunProgramServer(std::string_view argument);

}  // namespace server
