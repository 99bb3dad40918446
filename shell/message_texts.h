// The shell's texts and window layout: the message file t2.txt (labels,
// short labels, messages by number) and the default window records and list
// states of every window of the shell.
#pragma once

#include "shell/shell_state.h"

#include <string_view>

namespace shell {

inline constexpr std::string_view kMessageFileName = "t2.txt";

// Reads t2.txt (a missing or unreadable file is the runtime's input/output
// error stop) and lays out the windows; the dictionary is loaded already.
void LoadMessageTexts(Shell& s);

// The texts of the message file's lines, in order: labels 0..19, short
// labels 0..4, messages 8..80, each cut to its slot.
void ReadMessageLines(Texts& texts, std::string_view file);

}  // namespace shell
