// Events and the window cycle of the task entry.
#include "shell/data_window_events.h"

#include "shell/clear_field.h"
#include "shell/field_editor.h"
#include "shell/field_table.h"
#include "shell/main_menu.h"
#include "shell/shell_frame.h"
#include "shell/shell_state.h"
#include "shell/task_data.h"

namespace shell {
namespace {

// Passes the current event to the task-entry window on top and swaps one window for another. The
// handlers share HandleTaskWindow, which lets the fields take the event first and the title
// buttons last. A step through the cycle asks PreviousDataWindow or NextDataWindow for the target,
// and SwitchDataWindow then replaces the top of the window stack and calls the target's draw
// procedure from draw_table. The top of the stack is the only record of where the cycle stands.
constexpr std::uint8_t kLastPhaseWindow = 51;

// PreviousDataWindow makes the same test when it leaves the indicators window backwards; the two
// must agree, or the cycle would differ by direction.
std::uint8_t AfterFormulas(const Shell& s) {
  return s.task.has_optimal_values ? kOptimalValuesWindow : kIndicatorsWindow;
}

// The steps every task-entry window takes: the title buttons, the fields
// (when the window edits any), the main menu and the cycle.
void HandleTaskWindow(Shell& s, bool edits_fields) {
  toolkit::Toolkit& tk = s.tk;
  const toolkit::CurrentEvent& e = tk.events.current;
  const std::uint8_t b = toolkit::TitleBarHit(tk);
  if (b < 4) toolkit::AnimateTitleButton(tk, b);
  if (e.code == 0) return;
  if (edits_fields) {
    // Keys go to the current field alone, while a mouse press is offered to each field of the
    // window, since the field under the mouse is not known here.
    if (e.kind == toolkit::kEventCharacter || e.kind == toolkit::kEventExtended) {
      EditField(s, s.current_field);
    } else if (e.state == toolkit::kStateLeftPress) {
      const std::uint8_t w = toolkit::CurrentWindow(tk);
      for (int i = 0; i < kFieldCount; ++i)
        if (Field(s, i).window == w) EditField(s, i);
    }
    // Inside the edits_fields branch, so button 1 opens no question in a window without editable
    // fields.
    if (b == 1) AskClearField(s);
  }
  // Last, because it may replace the top window, which the field loop above reads. Button 1 has no
  // effect there, so a question just opened stays on top.
  FollowTitleButton(s, b);
}

}  // namespace

void HandleIndicatorsWindow(Shell& s) { HandleTaskWindow(s, true); }
void HandleGroupsWindow(Shell& s) { HandleTaskWindow(s, true); }
void HandleDataWindow(Shell& s) { HandleTaskWindow(s, true); }
void HandleParametersWindow(Shell& s) { HandleTaskWindow(s, true); }
void HandleElementsWindow(Shell& s) { HandleTaskWindow(s, true); }
void HandleElementNamesWindow(Shell& s) { HandleTaskWindow(s, true); }
void HandleOptimalValuesWindow(Shell& s) { HandleTaskWindow(s, false); }

int DataWindowFirstField(Shell& s, std::uint8_t w) {
  if (w == kIndicatorsWindow) return 2;  // the first indicator name, below the title lines
  const int first = FirstFieldOfWindow(s, w);
  return first < 0 ? s.current_field : first;
}

std::uint8_t PreviousDataWindow(Shell& s) {
  const std::uint8_t w = toolkit::CurrentWindow(s.tk);
  if (w == kIndicatorsWindow) return s.task.has_optimal_values ? kOptimalValuesWindow : kFormulasWindow;
  if (w == kGroupsWindow) return kIndicatorsWindow;
  // The parameters window is included because the step back from it may have to pass over phase
  // windows; the step forward has its matching case at the groups window.
  if (w >= kFirstPhaseWindow && w <= kParametersWindow) return PreviousGroupWindow(s);
  if (w == kOptimalValuesWindow) return kFormulasWindow;
  return static_cast<std::uint8_t>(w - 1);  // 53, 54, 55
}

std::uint8_t NextDataWindow(Shell& s) {
  const std::uint8_t w = toolkit::CurrentWindow(s.tk);
  if (w >= kGroupsWindow && w <= kLastPhaseWindow) return NextGroupWindow(s);
  if (w == kFormulasWindow) return AfterFormulas(s);
  if (w == kOptimalValuesWindow) return kIndicatorsWindow;
  return static_cast<std::uint8_t>(w + 1);  // 43, 52, 53, 54
}

void SwitchDataWindow(Shell& s, std::uint8_t to) {
  toolkit::Toolkit& tk = s.tk;
  // Looked up before the pop, after which CurrentWindow names the window beneath.
  const toolkit::WindowRecord& from = toolkit::Window(tk, toolkit::CurrentWindow(tk));
  const toolkit::WindowRecord& next = toolkit::Window(tk, to);
  const bool wider = from.x2 > next.x2;
  toolkit::PopWindow(tk);
  // Nothing of a wide window may stay beside the narrow one: the window
  // beneath (the catalogue list) is drawn again, in the look of one not on top.
  if (wider && tk.windows.stack.depth > 0) DrawWindowBeneath(s, toolkit::CurrentWindow(tk));
  // Set before the draw procedure runs, because that procedure focuses the current field.
  s.current_field = DataWindowFirstField(s, to);
  tk.text.state().foreground = 0;
  toolkit::DrawWindow(tk, next);
  toolkit::PushWindow(tk, to);
  tk.text.state().foreground = 0;
  toolkit::DrawWindowTitle(tk, next);
  // The window must already be pushed: the draw procedures read its number from the top of the
  // stack.
  tk.windows.draw_table[to]();
}

void FollowTitleButton(Shell& s, std::uint8_t button) {
  if (button == 0) BackToMainMenu(s);
  else if (button == 2) SwitchDataWindow(s, PreviousDataWindow(s));
  else if (button == 3) SwitchDataWindow(s, NextDataWindow(s));
}

void BackToMainMenu(Shell& s) {
  toolkit::Toolkit& tk = s.tk;
  tk.text.state().foreground = 0;
  toolkit::DrawWindow(tk, toolkit::Window(tk, kMenuBackground));
  toolkit::DrawWindow(tk, toolkit::Window(tk, kMainMenu));
  // Drops the whole stack, so the main menu becomes its only entry.
  toolkit::ClearWindowStack(tk);
  toolkit::PushWindow(tk, kMainMenu);
  toolkit::DrawWindowTitle(tk, toolkit::Window(tk, kMainMenu));
  DrawMainMenu(s);
}

}  // namespace shell
