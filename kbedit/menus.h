// The editor's menus and the dictionary's lists as the editor serves them:
// the main menu 38 in double-size letters, the menus of the element base (43)
// and of the standard base (49), and the list windows 0..37, whose picked
// names go to the record form below them.
#pragma once

#include "kbedit/kbedit_state.h"

namespace kbedit {

// Which base the main menu opened: its selected item, 2 the element base,
// 3 the standard base.
inline constexpr int kElementBaseItem = 2;
inline constexpr int kStandardBaseItem = 3;
int CurrentBaseItem(KbEdit& s);

// The selection bar of window w at pixel row y1 + offset + height x selected,
// as tall as the window's title-bar height field.
void InvertMenuBar(KbEdit& s, int height, int offset, std::uint8_t w);
// Moves the top window's selection by the current event (keys, and a
// click on a row of `height` pixels below `offset`); a press on the
// selected row becomes Enter.
void NavigateMenu(KbEdit& s, int height, int offset);

void KbDrawMainMenu(KbEdit& s);
void KbHandleMainMenu(KbEdit& s);
// The main menu over its backdrop, alone on the stack.
void ShowMainMenu(KbEdit& s);
void DrawBaseMenu(KbEdit& s, std::uint8_t w);
void HandleBaseMenu(KbEdit& s);
void HandleListWindow(KbEdit& s);
// Pushes w and draws its frame, its contents and its title (in a grey
// colour when another window is to cover it).
void OpenWindowOnTop(KbEdit& s, std::uint8_t w, std::uint8_t title_colour = 0);
// The window on top gives way to the dictionary's root list.
void ReturnToDictionary(KbEdit& s);

}  // namespace kbedit
