// A command line of the interpreter taken apart: the command word, its
// arguments and the redirection of its output ("> file", ">> file").
// Blanks separate words; there is no quoting, and every other character
// (parentheses included) belongs to a word.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace pc::command {

struct CommandLine {
  std::string command;              // the first word as typed
  std::vector<std::string> args;    // the following words
  std::string tail;                 // everything after the command word, redirection removed
  std::string redirect;             // output file, empty for none
  bool append = false;              // ">>"
  bool bad_redirect = false;        // ">" without a file name
};

CommandLine ParseCommandLine(std::string_view line);

}  // namespace pc::command
