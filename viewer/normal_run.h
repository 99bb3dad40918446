// The normal run after the solver: the screen, the icons, the buffers, the
// work files and the results set up, then the main loop that turns keys and
// clicks on the `ButtonPanel` into commands.
#pragma once

#include <functional>

#include "viewer/view_windows.h"
#include "viewer/viewer.h"

namespace viewer {

// Error codes the viewer shows besides the kit's.
inline constexpr int kSettingsErrorCode = -300;  // waits for a key, then the exit
inline constexpr int kNoMemoryCode = -25;
inline constexpr int kQuitQuestionCode = -2003;
// Results the solver left damaged: the viewer's own message.
inline constexpr int kDamagedResultsMessage = 46;
inline constexpr int kNoSolutionsMessage = 17;

// The error window (the text window of kind 2 at (100, 120), 445 x 175)
// for a code; the program's screen edition fills v.show_error.
void ShowErrorWindow(Viewer& v, int code);

// `DispatchMode` of the main loop's first pass: the F10 button is clicked for the user.
inline constexpr int kFirstPass = YES_CODE;

// Start-up steps from the screen to the loaded results, then the main loop.
[[noreturn]] void RunNormal(Viewer& v);

// Grabs the 15 buttons of "buttons.ima" and the 15 small icons of
// "buttonic.ima" (taverlin.lib) into the icon buffers; the kit's code of a
// failure to show either picture.
int GrabIcons(Viewer& v);

// One pass of the main loop: waits for a key or a click, maps a click on the
// panel to its key and returns the next `DispatchMode` from the command.
int MainLoopPass(Viewer& v, ViewWindows& windows, int mode);

}  // namespace viewer
