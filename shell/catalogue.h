// The catalogue of ready-made names: one list window per dictionary group
// (0..35) and the group menu (37) at the root of the group tree (the
// toolkit's list windows). Enter walks down the tree, Esc up; title button 1
// or F6 puts the selected name, with its entry number, into the focused field.
#pragma once

#include "shell/shell_state.h"
#include "toolkit/catalogue_lists.h"

#include <cstdint>

namespace shell {

using toolkit::ChildList;
using toolkit::IsLeafList;
using toolkit::kLastGroupList;
using toolkit::kTransferGlyph;
using toolkit::ParentList;
inline constexpr std::uint8_t kLastCatalogueList = kLastGroupList;

int ShownRows(Shell& s, std::uint8_t w);

// DrawTable[w] for w = 0..37: the buttons, the rows and the selection bar
// of list w (the top window, except when a wider window above it is being
// closed and the list is drawn again beneath it).
void DrawCatalogWindow(Shell& s, std::uint8_t w);
// EventTable[0..37]: the current event in the list on top.
void HandleCatalogWindow(Shell& s);

}  // namespace shell
