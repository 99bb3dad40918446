// Command lines of the interpreter, as the programs build them from file
// names and users type them: the redirection comes out whole, and the
// words of the tail are the arguments.
#include "fuzz/support/fuzz_support.h"
#include "command/command_line.h"
#include "pc/dos/exec.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text = fuzz::Text({data, size});
  const pc::command::CommandLine line = pc::command::ParseCommandLine(text);
  FUZZ_CHECK(line.redirect.find_first_of(" \t>") == std::string::npos, "a redirection is one word");
  if (text.find('>') == std::string_view::npos)
    FUZZ_CHECK(line.redirect.empty() && !line.bad_redirect && !line.append, "no '>', no redirection");
  else
    FUZZ_CHECK(!line.redirect.empty() || line.bad_redirect, "a '>' names its file or is refused");
  FUZZ_CHECK(line.command.find_first_of(" \t>") == std::string::npos, "the command is one word");
  FUZZ_CHECK(line.tail.find('>') == std::string::npos, "the tail holds no redirection");
  FUZZ_CHECK(line.args == pc::dos::SplitTail(line.tail), "the arguments are the tail's words");
  return 0;
}
