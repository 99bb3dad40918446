// Line input at the console: the interpreter's prompt reads what the user
// types through this. It reads the host's standard input for now; the
// source can be switched (the BIOS keyboard, a test script).
#pragma once

#include <cstddef>
#include <functional>
#include <string>

namespace pc {

// The DOS line buffer holds 127 characters.
inline constexpr std::size_t kMaxInputLine = 127;

// A source gives the next line (code page 866, without the line end);
// false at the end of input.
using LineSource = std::function<bool(std::string& line)>;
// Replaces the source; an empty function restores the host's standard input.
void SetLineSource(LineSource source);

// Reads one line, cut to max_length characters, and echoes it with CR LF
// on the text screen. False at the end of input.
bool ReadConsoleLine(std::string& line, std::size_t max_length = kMaxInputLine);

}  // namespace pc
