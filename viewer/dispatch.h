// `DispatchCommand`: a key, or the panel's button that stands for one,
// turned into the viewer's commands, the F10 menu of views among them;
// afterwards the focused pane takes the keyboard.
#pragma once

#include "viewer/view_windows.h"
#include "viewer/viewer.h"

namespace viewer {

// Help pages of taverlin.hlp, by view.
inline constexpr int kViewHelpMessage = 111;   // F1: 111 + view
inline constexpr int kKeysHelpMessage = 211;   // F4: 211 + view
inline constexpr int kPaneHelpMessage = 34;    // a pane's help button: 34 + view

// The next `DispatchMode`: YES_CODE after an archive was opened, 1 after
// Esc was answered No or the F10 menu was left with Esc, else mode.
int DispatchCommand(Viewer& v, ViewWindows& w, int mode);

// The F10 menu loop; YES_CODE when an archive was opened, 1 when the menu
// was left with Esc, else mode.
int RunViewMenu(Viewer& v, ViewWindows& w, int mode);

}  // namespace viewer
