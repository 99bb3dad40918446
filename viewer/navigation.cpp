// Pages of a view in order: solution 0's first page, its second page when
// it has one, solution 1's first page, and so on. PgDn and PgUp walk that
// order one page either way; Home and End go to the first page of the first
// or last solution.
#include "viewer/navigation.h"

#include "viewer/view_values.h"

namespace viewer {
namespace {

bool SolutionView(const ViewerState& s) { return s.current_view == kPrincipalView || s.current_view == kConcreteView; }

const formats::SolutionContradiction* Current(const ViewerState& s, const LoadedSolution& r) {
  const auto i = static_cast<std::size_t>(s.contradiction_index);
  return s.contradiction_index >= 0 && i < r.contradictions.size() ? &r.contradictions[i] : nullptr;
}

// A reference, so that MoveTo can store through it. Any view other than concrete and standard
// falls to principal_index, which is why Navigate checks the view first.
std::int16_t& IndexOf(ViewerState& s) {
  if (s.current_view == kConcreteView) return s.concrete_index;
  if (s.current_view == kStandardView) return s.standard_index;
  return s.principal_index;
}

// Whether solution i of the view has a second page (standard solutions have none).
bool HasSecond(const ViewerState& s, const LoadedSolution& r, int i) {
  if (!SolutionView(s)) return false;
  const formats::SolutionRef* ref = SolutionAt(r, {s.contradiction_index, i, s.current_view == kPrincipalView});
  return ref && HasSecondPage(*ref);
}

void ChangeContradiction(ViewerState& s, int i, NavigationScreen& screen) {
  s.contradiction_index = static_cast<std::int16_t>(i);
  if (screen.show_contradiction) screen.show_contradiction();
  // Solution indexes count within one contradiction, so they start again at 0 under the new one.
  s.principal_index = s.concrete_index = 0;
  s.description_touched = s.second_page = 0;
  if (screen.show_solution) screen.show_solution();
}

void MoveTo(ViewerState& s, int index, int second_page, NavigationScreen& screen) {
  // Must come before the index and page change: the description is filed under the solution and
  // page the state names at that moment.
  if (screen.leave_solution) screen.leave_solution();
  s.description_touched = 0;
  IndexOf(s) = static_cast<std::int16_t>(index);
  s.second_page = static_cast<std::int16_t>(second_page);
  if (screen.show_solution) screen.show_solution();
}

}  // namespace

// Counts only the current contradiction's solutions of the kind shown; 0 for an index outside the
// results or a view without solutions.
int SolutionCount(const ViewerState& s, const LoadedSolution& r) {
  if (s.current_view == kStandardView) return static_cast<int>(r.standard.size());
  const formats::SolutionContradiction* c = SolutionView(s) ? Current(s, r) : nullptr;
  if (!c) return 0;
  return static_cast<int>(s.current_view == kPrincipalView ? c->principal.size() : c->concrete.size());
}

bool Navigate(ViewerState& s, const LoadedSolution& r, NavigationKey key, NavigationScreen& screen) {
  const int contradictions = static_cast<int>(r.contradictions.size());
  const int last_contradiction = contradictions - 1;
  if (s.contradiction_shown && SolutionView(s) && contradictions > 0) {
    const int ci = s.contradiction_index;
    // The target may fall outside the range: PgUp at contradiction 0 gives -1, which the next test
    // turns down, as it does Home there, where the target equals ci.
    const int target = key == kPageUp ? ci - 1 : key == kPageDown ? ci + 1 : key == kHome ? 0 : last_contradiction;
    if (target != ci && target >= 0 && target <= last_contradiction) {
      ChangeContradiction(s, target, screen);
      return true;
    }
    // At the first or last contradiction the keys go on to the solutions.
  }
  if (!SolutionView(s) && s.current_view != kStandardView) return false;
  const int count = SolutionCount(s, r);
  if (count == 0) return false;
  const int index = IndexOf(s);
  // The page flag counts only if the solution really has a second page, so a flag left set by
  // another view is taken as the first page.
  const bool second = s.second_page != 0 && HasSecond(s, r, index);
  switch (key) {
    case kPageDown:
      if (!second && HasSecond(s, r, index)) return MoveTo(s, index, 1, screen), true;
      if (index + 1 >= count) return false;
      return MoveTo(s, index + 1, 0, screen), true;
    case kPageUp:
      if (second) return MoveTo(s, index, 0, screen), true;
      if (index == 0) return false;
      // Going back lands on the last page of the solution before: from solution 2, a solution 1
      // with two pages is entered at its second.
      return MoveTo(s, index - 1, HasSecond(s, r, index - 1) ? 1 : 0, screen), true;
    case kHome:
      // Home on the second page of solution 0 still moves, to that solution's first page; End does
      // the same on the last solution.
      if (index == 0 && !second) return false;
      return MoveTo(s, 0, 0, screen), true;
    case kEnd:
      if (index == count - 1 && !second) return false;
      return MoveTo(s, count - 1, 0, screen), true;
  }
  return false;
}

// Tab's round is panel, left, right and back to the panel, with the lower pane after the right one
// in the standard view. A solution view without solutions skips the right side, and an unknown
// focus value returns to the panel.
std::int16_t NextFocus(const ViewerState& s, const LoadedSolution& r) {
  const bool panes = SolutionView(s) || s.current_view == kStandardView;
  if (!panes) return s.pane_focus;
  switch (s.pane_focus) {
    case kFocusPanel: return kFocusLeft;
    case kFocusLeft: return SolutionView(s) && SolutionCount(s, r) == 0 ? kFocusPanel : kFocusRight;
    case kFocusRight: return s.current_view == kStandardView ? kFocusLower : kFocusPanel;
    default: return kFocusPanel;
  }
}

std::int16_t StepBackground(std::int16_t value, int step) {
  // The remainder of a negative number is negative in C++, so 64 is added before the second one: 0
  // stepped by -1 gives -1, then 63, while 63 stepped by 1 gives 0.
  return static_cast<std::int16_t>(((value + step) % 64 + 64) % 64);
}

void ToggleContradiction(ViewerState& s, const LoadedSolution& r, NavigationScreen& screen) {
  if (!SolutionView(s)) return;
  if (!s.contradiction_shown) {
    s.contradiction_shown = 1;
    if (screen.show_contradiction) screen.show_contradiction();
  } else if (SolutionCount(s, r) > 0) {
    s.contradiction_shown = 0;
    if (screen.show_concept) screen.show_concept();
  }
}

}  // namespace viewer
