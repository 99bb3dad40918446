// The shell's message window (60): a file name with message 8 above it
// (kind '<') or message 9 below it (kind ';'), shown for a time (mode 'd')
// or until the user closes it.
#pragma once

#include "shell/shell_state.h"

#include <string_view>

namespace shell {

inline constexpr int kStartNoticeMs = 2000;

// The name shown is the task file name (its first 48 characters) unless one
// is given; the message is the kind's own (8 or 9) unless one is given.
void ShowMessageWindow(Shell& s, char kind, int delay_ms, char mode, std::string_view name = {},
                       int message_number = 0);
void HandleMessageWindow(Shell& s);

}  // namespace shell
