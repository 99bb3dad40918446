// A command line taken apart.
#include "command/command_line.h"

#include "pc/dos/exec.h"

namespace pc::command {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

}  // namespace

// Works in two passes: the first moves redirections out and gathers the other characters in rest,
// the second splits rest into command and tail.
CommandLine ParseCommandLine(std::string_view line) {
  CommandLine out;
  // Take the redirection out wherever it stands.
  std::string rest;
  std::size_t i = 0;
  while (i < line.size()) {
    if (line[i] != '>') {
      rest.push_back(line[i++]);
      continue;
    }
    ++i;
    out.append = i < line.size() && line[i] == '>';
    if (out.append) ++i;
    while (i < line.size() && IsBlank(line[i])) ++i;
    const std::size_t start = i;
    while (i < line.size() && !IsBlank(line[i]) && line[i] != '>') ++i;
    // A later redirection replaces an earlier one, so "dir>a>b" writes to b. A ">" without a name
    // sets bad_redirect, which a later good name does not clear.
    out.redirect = std::string(line.substr(start, i - start));
    if (out.redirect.empty()) out.bad_redirect = true;
    // The blank keeps the words on either side apart: "type a>b c" leaves a and c as two
    // arguments.
    rest.push_back(' ');
  }
  // The command word; "cd.." and "cd\" name CD with an argument.
  std::size_t p = 0;
  while (p < rest.size() && IsBlank(rest[p])) ++p;
  std::size_t end = p;
  while (end < rest.size() && !IsBlank(rest[end])) ++end;
  std::string word = rest.substr(p, end - p);
  if (word.size() > 2 && (word[0] == 'c' || word[0] == 'C') && (word[1] == 'd' || word[1] == 'D') &&
      (word[2] == '.' || word[2] == '\\')) {
    // Moving end back leaves the rest of the word to the tail, so "cd.." becomes the command "cd"
    // with the argument "..".
    end = p + 2;
    word.resize(2);
  }
  out.command = word;
  std::string tail = rest.substr(end);
  while (!tail.empty() && IsBlank(tail.back())) tail.pop_back();
  out.tail = tail;
  out.args = dos::SplitTail(tail);
  return out;
}

}  // namespace pc::command
