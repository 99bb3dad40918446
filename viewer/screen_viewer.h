// The viewer's edition of the picture screen toolkit, and the screen
// furniture drawn with it: the main frame and its title, the `ButtonPanel`,
// the boxes and title bars of the panes, the lamp of the focused pane and
// the background colour.
#pragma once

#include <array>
#include <string>

#include "pictoolkit/toolkit_state.h"
#include "viewer/view_windows.h"
#include "viewer/viewer.h"

namespace viewer {

// The lamp's fills while it blinks: white, colour 3, colour 7, white, and
// then one step that keeps white.
inline constexpr int kViewerLampCycle[] = {15, 3, 7, 15};

// The rows of the toolkit's edition table where the viewer draws otherwise
// than the picture editor: its text styles, the status line in colour 3,
// the pointer hidden while drawing, plain boxes, title-bar buttons for the
// subtitle "--" or none, its lamp, its icon frames, thumb and list bars,
// its line editor's fields and the pattern texts' position line.
pictoolkit::ToolkitEdition ViewerToolkitEdition();

// The viewer's kit draws in that edition, with the viewer's own services:
// its wait hint, its error window for kit errors, its line editor's help
// and the F1 hint after it.
void UseViewerEdition(Viewer& v);

enum ViewerScreen : int {
  kScreenStartGraphics = 0,
  kScreenEndGraphics = 3,
  kScreenMainFrame = 5,  // any type other than 0, 3 and 7
  kScreenButtonPanel = 7,
};

// `SetUpScreenViewer`: graphics started or ended; the `ButtonPanel` with
// its key names; any other type the main frame: colour 3 the background
// value, colour 6 white, colour 13 the value 39, the screen, the title bar
// and the status line in colour 3, the system's title and the loading line.
void SetUpScreenViewer(Viewer& v, int type);

// A pane's box: a plain 3-D bar in colour 7 at (x, y), w x h, with its
// title bar (title and subtitle; "--" or none gives the four buttons).
void DrawPaneBox(Viewer& v, int x, int y, int w, int h, const std::string& title, const std::string& subtitle);
// `DrawTitleBarViewer`: a title bar alone at (x, y), w wide, in colour 11.
void DrawTitleBarViewer(Viewer& v, int x, int y, int w, const std::string& title, const std::string& subtitle);
// A plain 3-D bar in one colour at (x, y): at least 20 wide, and 30 high
// when given less than 20.
void DrawFilledBox(Viewer& v, int x, int y, int w, int h, int colour);
// The right pane's box (270, 19)-(530, 309) in the background colour: a
// view without a solution.
void BlankRightPane(Viewer& v);

// The lamps of the panes by `PaneFocus`, and their steady colours.
struct PaneLamp {
  int x, y, steady_colour;
};
inline constexpr std::array<PaneLamp, 4> kPaneLamps = {{
    {582, -7, 3},   // the button panel
    {7, 21, 11},    // the left pane
    {270, 21, 11},  // the right pane
    {270, 202, 6},  // the lower pane, view 4 only
}};

// `MarkFocusedPane`: the focused pane's lamp drawn steady.
void MarkFocusedPane(Viewer& v);
// `StepPaneLamp`: the focused pane's lamp one step on in its blink.
void StepPaneLamp(Viewer& v);

// Whether the last click fell on the help button of the title bar at
// (x, y) (a pane's box, or the screen's top right corner at (580, -6));
// the button is flashed when hit.
bool HitPaneHelpButton(Viewer& v, int x, int y);

// The panel's font, "ctrips.fon", loaded again after a window.
void ReloadPanelFont(Viewer& v);
// The status line cleared to the background colour.
void ClearStatusLineViewer(Viewer& v);
// Palette colour 3 set to an EGA value.
void SetBackground(Viewer& v, int value);

// The slots of the views' windows that this screen edition draws: boxes,
// title bars, the blank right pane, the steady lamp, the help button,
// the background, the panel's font and the status line.
void FillScreenSlots(Viewer& v, ViewWindows& w);

}  // namespace viewer
