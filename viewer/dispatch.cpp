/*
 * The key codes and click flag held in the viewer state pick one branch of DispatchCommand, which
 * changes the state itself or hands the work to the navigation rules, the window hooks or the F10
 * menu. Navigation draws through the callbacks that ScreenOf builds. While the menu loops,
 * current_view holds the item being served, and it goes back to the earlier view after an item
 * that opens no panes. The panes are entered last, once the command has settled view and focus,
 * and only while views_open is set.
 */
#include "viewer/dispatch.h"

#include <optional>

#include "pc/input/key_table.h"
#include "viewer/descriptions.h"
#include "viewer/navigation.h"
#include "viewer/show_views.h"
#include "viewer/solution_views.h"

namespace viewer {
namespace {

namespace keys = pc::keys;

bool SolutionView(const ViewerState& s) { return s.current_view == kPrincipalView || s.current_view == kConcreteView; }
bool PaneView(const ViewerState& s) { return SolutionView(s) || s.current_view == kStandardView; }

// An unset hook is skipped and a hook's answer is dropped, so hooks whose answer matters are
// tested and called directly instead.
template <typename F, typename... A>
void Call(const F& f, A&&... a) {
  if (f) f(std::forward<A>(a)...);
}

// The callbacks hold references to v and w, so the screen must not outlive them; DispatchCommand
// builds one for a single key and drops it.
NavigationScreen ScreenOf(Viewer& v, ViewWindows& w) {
  NavigationScreen n;
  n.leave_solution = [&v] {
    WriteDescription(v.work.descriptions, v.state, v.results, v.panes[kLeftPane]);
    v.state.description_touched = 0;
  };
  n.show_contradiction = [&v, &w] { ShowContradiction(v, w); };
  n.show_solution = [&v, &w] { ShowSolution(v, w); };
  n.show_concept = [&v, &w] { ShowConcept(v, w); };
  return n;
}

std::optional<NavigationKey> NavigationKeyOf(std::uint8_t scan) {
  switch (scan) {
    case keys::kScanPgUp: return kPageUp;
    case keys::kScanPgDn: return kPageDown;
    case keys::kScanHome: return kHome;
    case keys::kScanEnd: return kEnd;
    default: return std::nullopt;
  }
}

// The page follows the view: with current_view 2, a base message of 111 asks for page 113. The
// header is drawn again and the status line cleared once the help hook returns.
void Help(Viewer& v, ViewWindows& w, int x, int y, int h, int message) {
  Call(w.mark_focused_pane);
  Call(w.help, x, y, 450, h, message + v.state.current_view);
  ShowViewHeader(v, v.state.current_view);
  Call(w.clear_status_line);
}

// Whether the view chosen in the menu has anything to show.
bool HasSomethingToShow(const Viewer& v, int item) {
  // Contradictions alone are enough for the principal and concrete views, even when none of them
  // has a solution.
  switch (item) {
    case kPrincipalView:
    case kConcreteView: return !v.results.contradictions.empty();
    case kStandardView: return !v.results.standard.empty();
    case kOptimalView: return !v.results.optimal_values.empty();
    default: return true;
  }
}

// Item 6: the System menu, and the archive it chose opened; the menu again
// when it cannot be. Opening an archive sets the state for its results and
// leaves the state alone when it fails.
bool OpenFromSystemMenu(Viewer& v, ViewWindows& w) {
  std::string archive;
  while (true) {
    ShowViewHeader(v, kNoView);
    const int code = w.system_menu ? w.system_menu(archive) : 0;
    if (code != YES_CODE) return false;
    if (w.open_archive && w.open_archive(archive)) {
      Call(w.clear_work_area);
      return true;
    }
  }
}

// The panes take the keyboard: the focused one, or all of them after a click.
void ReenterPanes(Viewer& v, ViewWindows& w, bool clicked) {
  ViewerState& s = v.state;
  if (clicked && w.help_button_hit) {
    // The tests stop at the first button hit, so one click opens at most one help page, and that
    // before any pane is entered.
    const bool hit = w.help_button_hit(7, 19) || w.help_button_hit(580, -6) || w.help_button_hit(270, 19) ||
                     (s.current_view == kStandardView && w.help_button_hit(270, 200));
    if (hit) Call(w.help, 80, 60, 445, 185, kPaneHelpMessage + s.current_view);
  }
  if (s.pane_focus == kFocusLeft || clicked) Call(w.reenter_pane, kLeftPanePlace);
  if (s.pane_focus == kFocusRight || clicked) {
    // Right focus means one pane in the standard view but two, text and picture, in a solution
    // view; these two are passed over when the contradiction has no solutions.
    if (s.current_view == kStandardView) {
      Call(w.reenter_pane, kUpperRightPanePlace);
    } else if (SolutionView(s) && SolutionCount(s, v.results) > 0) {
      Call(w.reenter_pane, kTextPanePlace);
      Call(w.reenter_pane, kPicturePanePlace);
    }
  }
  if (s.current_view == kStandardView && (s.pane_focus == kFocusLower || clicked)) Call(w.reenter_pane, kTextPanePlace);
}

}  // namespace

int RunViewMenu(Viewer& v, ViewWindows& w, int mode) {
  ViewerState& s = v.state;
  const std::int16_t before = s.current_view;
  // Turns to YES_CODE once an archive is opened and stays so while the menu comes round again, so
  // a view picked afterwards still reports the new archive.
  int result = mode;
  while (true) {
    const int item = w.menu ? w.menu() : 0;
    if (item == 0) {
      if (s.views_open) {
        // The header speaks of the view shown again, not of the last item.
        s.current_view = before;
        ShowViewHeader(v, before);
        return 1;
      }
      // With no view open there is nothing to go back to, so Esc asks about quitting instead of
      // leaving the menu.
      if (w.quit_question && w.quit_question()) ViewerExit(v);
      continue;
    }
    if (!HasSomethingToShow(v, item)) {
      // Nothing is cleared or drawn for a view without anything to show.
      Call(w.nothing_to_show, item);
      continue;
    }
    // Set before any drawing, because the routines below take the view to show from the state.
    s.current_view = static_cast<std::int16_t>(item);
    if (item == kPrincipalView || item == kConcreteView || item == kStandardView) {
      s.views_open = 1;
      Call(w.clear_work_area);
    }
    // The System menu is left out here because OpenFromSystemMenu draws a header of its own at
    // each try.
    if (item != kSystemMenuView) ShowViewHeader(v, item);
    switch (item) {
      case kSummaryView:
        Call(w.information, kSummaryPattern, BuildResultsSummary(v));
        break;
      case kPrincipalView:
      case kConcreteView: {
        s.second_page = 0;
        // The view starts on the contradiction, so the paging keys step through contradictions
        // first until F3 switches over.
        s.contradiction_shown = 1;
        if (ShowContradiction(v, w) == YES_CODE) ShowSolution(v, w);
        return result;
      }
      case kStandardView:
        DrawStandardBoxes(w);
        ShowSolution(v, w);
        return result;
      case kOptimalView:
        Call(w.information, kOptimalPattern, BuildOptimalValues(v));
        break;
      case kSystemMenuView:
        s.current_view = before;
        if (OpenFromSystemMenu(v, w)) result = YES_CODE;
        break;
      case kPrintoutView:
        // current_view already holds the printout item here, so the view to print is the one that
        // was open when the menu came up.
        if (before == kPrincipalView || before == kConcreteView || before == kStandardView) Call(w.printout, before);
        break;
      default: break;
    }
    s.current_view = before;
  }
}

int DispatchCommand(Viewer& v, ViewWindows& w, int mode) {
  ViewerState& s = v.state;
  // Copied at the start, so that whatever a command does to the state, the tests below and the
  // re-entry of the panes still see the original key and click.
  const std::uint8_t scan = s.key_scan, character = s.key_character;
  const bool clicked = s.clicked != 0;
  int result = mode;
  bool reload_font = false;
  if (character == 0 && scan == 0) {
    // A click outside the panel: only the panes.
  } else if (scan == keys::kScanF2) {
    if (s.views_open) {
      Call(w.mark_focused_pane);
      Call(w.save_to_archive);
      reload_font = true;
    }
  } else if (scan == keys::kScanAltF5 || scan == keys::kScanAltF6) {
    s.background_value = StepBackground(s.background_value, scan == keys::kScanAltF5 ? -1 : 1);
    Call(w.set_background, s.background_value);
  } else if (character == keys::kCharTab) {
    if (s.views_open && PaneView(s)) {
      Call(w.mark_focused_pane);
      s.pane_focus = NextFocus(s, v.results);
    }
  } else if (scan == keys::kScanF3) {
    NavigationScreen screen = ScreenOf(v, w);
    ToggleContradiction(s, v.results, screen);
  } else if (const auto key = NavigationKeyOf(scan); key && character == 0) {
    // With the focus in a pane the key changes no page here; the pane is simply entered again
    // below. A click counts whatever the focus.
    if (s.pane_focus == kFocusPanel || clicked) {
      NavigationScreen screen = ScreenOf(v, w);
      Navigate(s, v.results, *key, screen);
    }
  } else if (scan == keys::kScanF1) {
    Help(v, w, 80, 80, 175, kViewHelpMessage);
    reload_font = true;
  } else if (scan == keys::kScanF6) {
    // The editor works on a solution's concept, so in a solution view it stays shut while the
    // contradiction is on show.
    if ((SolutionView(s) && !s.contradiction_shown) || s.current_view == kStandardView) Call(w.concept_editor);
    reload_font = true;
  } else if (scan == keys::kScanF4) {
    Help(v, w, 80, 40, 215, kKeysHelpMessage);
    reload_font = true;
  } else if (scan == keys::kScanF10) {
    result = RunViewMenu(v, w, mode);
    reload_font = true;
  } else if (character == keys::kCharEsc) {
    Call(w.mark_focused_pane);
    if (w.quit_question && w.quit_question()) ViewerExit(v);
    result = 1;
    reload_font = true;
  }
  if (reload_font) Call(w.reload_panel_font);
  if (s.views_open) ReenterPanes(v, w, clicked);
  return result;
}

}  // namespace viewer
