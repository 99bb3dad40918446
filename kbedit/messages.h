// The editor's message file hyp_.con: every caption, label and menu item of
// kbedit by number, read whole at start.
#pragma once

#include "kbedit/kbedit_state.h"

#include <string_view>

namespace kbedit {

inline constexpr std::string_view kMessageFileName = "hyp_.con";

// Reads hyp_.con of the working directory. A missing or damaged file is
// reported on the text screen ("File  hyp_.con  not found" or "...  is
// damaged") and gives false; the caller ends with a non-zero code.
bool LoadMessageFile(KbEdit& s);

}  // namespace kbedit
