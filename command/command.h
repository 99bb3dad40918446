// The command interpreter that COMSPEC names. With "/C line" it runs one
// line; without a tail it is the suite's program 4, a prompt on the
// console until EXIT. Built-in commands: DIR, CD, COPY, DEL / ERASE, REN,
// TYPE, EXIT; any other word runs the program of the suite of that name.
// Output goes to the console or, with "> file" / ">> file", to a file.
#pragma once

#include <string_view>

namespace pc::command {

// Runs one command line and returns its exit code: the program's, or 0 for
// a built-in command that succeeded and 1 for one that failed.
int RunLine(std::string_view line);

// The prompt ("C:\SYSTEM>") and its lines until EXIT or the end of input.
int RunInteractive();

// The interpreter program: "/C line" or nothing.
int CommandMain(int argc, char** argv);

}  // namespace pc::command
