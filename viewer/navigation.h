// Moving through the results with PgUp, PgDn, Home and End: between the
// contradictions while one is shown, else between the solutions of the view
// and the pages of their concepts; the pane focus that Tab moves on; the
// background colour of Alt-F5 and Alt-F6; F3 between the contradiction and
// the concept.
#pragma once

#include <cstdint>
#include <functional>

#include "viewer/solution_records.h"
#include "viewer/viewer_state.h"

namespace viewer {

// What moving asks of the screen.
struct NavigationScreen {
  std::function<void()> leave_solution;      // the description written back, the touch mark cleared
  std::function<void()> show_contradiction;  // the contradiction `ContradictionIndex`
  std::function<void()> show_solution;       // the view's current solution
  std::function<void()> show_concept;        // the concept of the view's current solution
};

enum NavigationKey : int { kPageUp, kPageDown, kHome, kEnd };

// Moves and shows for one key; false when there was nowhere to move (the
// first or last contradiction or page), leaving everything as it was.
bool Navigate(ViewerState& state, const LoadedSolution& results, NavigationKey key, NavigationScreen& screen);

// The number of solutions the view moves through: the current
// contradiction's principal or concrete solutions, or the standard ones.
int SolutionCount(const ViewerState& state, const LoadedSolution& results);

// The focus after Tab in views 2, 3 and 4 (the focus unchanged elsewhere).
std::int16_t NextFocus(const ViewerState& state, const LoadedSolution& results);

// The background value one step down (Alt-F5) or up (Alt-F6), round 0..63.
std::int16_t StepBackground(std::int16_t value, int step);

// F3 in views 2 and 3: the contradiction when the concept is shown, the
// concept again when the contradiction is shown and the view has solutions.
void ToggleContradiction(ViewerState& state, const LoadedSolution& results, NavigationScreen& screen);

}  // namespace viewer
