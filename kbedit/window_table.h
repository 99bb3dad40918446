// The editor's windows: the window records and list records of every window
// number, and which routine draws and serves each of them.
#pragma once

#include "kbedit/kbedit_state.h"

namespace kbedit {

// The window table and the list records as built at start, after the
// dictionary and the message file are read.
void BuildListWindowTable(KbEdit& s);
// The DrawTable and EventTable, the function-key slots included.
void InstallWindowHandlers(KbEdit& s);

}  // namespace kbedit
