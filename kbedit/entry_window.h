// The dictionary entry window 61 over a list window (F7): the name of the
// selected entry or group, the entry's code and the list's row count, put
// back into the dictionary (button 10) or put back and written to myu.bin
// (button 11 or F2).
#pragma once

#include "kbedit/kbedit_state.h"

namespace kbedit {

// F7: acts only when a list window 0..37 is on top.
void OpenDictionaryEntry(KbEdit& s);
void DrawDictionaryEntryWindow(KbEdit& s);
void DictionaryEntryEvent(KbEdit& s);
// The window's fields into the dictionary in memory and into the list items
// and titles that show it.
void ApplyDictionaryEntry(KbEdit& s);
void InstallEntryWindowHandlers(KbEdit& s);

}  // namespace kbedit
