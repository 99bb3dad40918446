// The store window 48 (F2 or a base menu's Store): the form of the current
// base stored as a new record or under a typed number.
#pragma once

#include "kbedit/kbedit_state.h"

namespace kbedit {

void OpenStoreWindow(KbEdit& s);
void DrawStoreWindow(KbEdit& s);
void StoreDialogEvent(KbEdit& s);
void InstallStoreWindowHandlers(KbEdit& s);

}  // namespace kbedit
