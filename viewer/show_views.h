// The solution views on the screen: the structural contradiction and the
// concept in the left pane, the solution's text and its illustration on the
// right, the standard solution's head and its two texts.
#pragma once

#include "viewer/view_windows.h"
#include "viewer/viewer.h"

namespace viewer {

// Results of ShowContradiction besides YES_CODE.
enum ContradictionShown : int { kNoContradiction = 0, kNoPrincipalSolution = 1, kNoConcreteSolution = 2 };

// The panes of the solution screen.
inline constexpr PanePlace kLeftPanePlace = {3, 10, 268, 320, 0, 0};
inline constexpr PanePlace kTextPanePlace = {266, 190, 268, 140, 2, kTextPaneKind};
inline constexpr PanePlace kPicturePanePlace = {266, 10, 256, 180, 3, kPicturePaneKind};
inline constexpr PanePlace kUpperRightPanePlace = {266, 10, 268, 220, 3, kTextPaneKind};

// `ShowContradiction`: the contradiction `ContradictionIndex` in the left
// pane; `PrincipalIndex` := 0.
int ShowContradiction(Viewer& v, ViewWindows& w);
// `ShowPrincipalConcept` and `ShowConcreteConcept`, by the view.
void ShowConcept(Viewer& v, ViewWindows& w);
// `ShowPrincipalSolution`, `ShowConcreteSolution` and `ShowStandardSolution`,
// by the view.
void ShowSolution(Viewer& v, ViewWindows& w);
// The boxes of the standard view, drawn once when it is chosen.
void DrawStandardBoxes(ViewWindows& w);

}  // namespace viewer
