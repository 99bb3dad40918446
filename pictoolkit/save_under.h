// The save-under of the picture programs: the screen under an open window
// kept in a kit buffer or, for nested windows (level 2 and deeper) and for
// a level-1 window wider than 500 and taller than 200, in a picture file
// "store_" + level + ".tmp" of the current directory. Saves and restores
// are strictly nested; the files stay until the program ends.
#pragma once

#include <string>

#include "pictoolkit/toolkit_state.h"

namespace pictoolkit {

// The file that holds the screen under the window of this level.
std::string StoreFileName(int level);

// A buffer of (w + 10) x (h + 10) while the level is at most 1; no buffer
// at deeper levels. A kit error opens the error window.
imaging::KitBuffer AllocSaveUnder(ToolkitState& kit, int w, int h);

// Raises the level and keeps (x, y)-(x + w, y + h + 10) in the buffer, or
// (x, y)-(x + w, y + h + 20) in the level's store file (with the wait hint
// in the status line). A kit error opens the error window. Returns 1.
int SaveUnder(ToolkitState& kit, int x, int y, int w, int h, imaging::KitBuffer buffer);

// Puts the innermost saved area back at (x, y) and lowers the level. When
// the kit cannot put it back the error window shows the code, the screen
// under the window is left as it is, and the level falls all the same, so
// that the saves outside stay paired with their restores. False then.
bool RestoreUnder(ToolkitState& kit, int x, int y, imaging::KitBuffer buffer);

void FreeScreenBuffer(imaging::KitBuffer& buffer);

// Deletes every store file this program wrote, whatever level it reached;
// for the program's end.
void DeleteStoreFiles(ToolkitState& kit);

}  // namespace pictoolkit
