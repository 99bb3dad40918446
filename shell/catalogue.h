// The catalogue of ready-made names: one list window per dictionary group
// (0..35) and the group menu (37) at the root of the group tree. Enter walks
// down the tree, Esc up; title button 1 or F6 puts the selected name, with
// its entry number, into the focused field.
#pragma once

#include "shell/shell_state.h"

#include <cstdint>

namespace shell {

inline constexpr std::uint8_t kLastCatalogueList = 35;
// The glyph of title button 1 in the lists of names.
inline constexpr std::uint16_t kTransferGlyph = 17;

// True for the lists whose rows are names; false for the group menu and the
// directory lists 1, 17 and 29, whose rows are groups.
bool IsLeafList(std::uint8_t w);
// The list that Enter on row `row` of w opens: the row's group in a
// directory list or the group menu, w itself in a list of names or when the
// row names no group of w's branch of the tree.
std::uint8_t ChildList(std::uint8_t w, int row);
// The list that Esc in w returns to; the group menu stays itself.
std::uint8_t ParentList(std::uint8_t w);
// The rows of w's list that are drawn and can be selected: its row count as
// far as the window holds rows.
int ShownRows(Shell& s, std::uint8_t w);

// DrawTable[w] for w = 0..37: the buttons, the rows and the selection bar
// of list w (the top window, except when a wider window above it is being
// closed and the list is drawn again beneath it).
void DrawCatalogWindow(Shell& s, std::uint8_t w);
// EventTable[0..37]: the current event in the list on top.
void HandleCatalogWindow(Shell& s);

}  // namespace shell
