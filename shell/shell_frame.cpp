// The shell's frame.
#include "shell/shell_frame.h"

#include "pc/dos/dos.h"
#include "pc/input/key_table.h"
#include "shell/field_editor.h"
#include "shell/field_table.h"
#include "shell/formula_window.h"
#include "shell/task_data.h"
#include "shell/window_table.h"
#include "toolkit/hardcopy.h"
#include "toolkit/request_client.h"
#include "toolkit/save_under.h"

#include <algorithm>

namespace shell {
namespace {

// Routes the shell's events and opens, switches and restores its windows. RunEventLoop offers an
// event first to HandleFunctionKey, then to SwitchWindowByEvent, and if neither takes it, to the
// handler of the top window. The handlers are found through the tables that InitHandlerTables
// fills, so that has to run before the loop and before contents are drawn. The functions share the
// window stack and current_button, which tells later steps which key of the bar the event hit.
constexpr const char* kKeyLabels[8] = {"   ?    ", "  Save  ", "Notebook", "   ??   ",
                                       " Change ", "Transfer", "  Data  ", "  Print "};

// Stack entries count from 1 to depth, so an empty stack gives false.
bool WindowOnStack(const Shell& s, std::uint8_t w) {
  const auto& stack = s.tk.windows.stack;
  for (int i = 1; i <= stack.depth; ++i)
    if (stack.entries[static_cast<std::size_t>(i)] == w) return true;
  return false;
}

void DrawWithContents(Shell& s, std::uint8_t w) {
  toolkit::DrawWindow(s.tk, toolkit::Window(s.tk, w));
  s.tk.windows.draw_table[w]();
}

}  // namespace

// The window is drawn as usual and then its title again in ink 7. The ink belongs to the shared
// text state, so it goes back to 0 at the end, or the next text drawn would come out in 7.
void DrawWindowBeneath(Shell& s, std::uint8_t w) {
  auto& ink = s.tk.text.state().foreground;
  ink = 0;
  DrawWithContents(s, w);
  ink = 7;  // the title of a window that is not on top
  toolkit::DrawWindowTitle(s.tk, toolkit::Window(s.tk, w));
  ink = 0;
}

// The lambdas hold s by reference, so the Shell must outlive the tables and must not be moved.
void InitHandlerTables(Shell& s) {
  s.append_to_field = [&s](std::string_view text, int entry) { AppendToField(s, text, entry); };
  auto& draw = s.tk.windows.draw_table;
  auto& events = s.tk.windows.event_table;
  // Filling comes before InstallWindowHandlers: slots without a handler stay callable, and the
  // reverse order would wipe the installed ones.
  draw.fill(toolkit::DoNothing);
  events.fill(toolkit::DoNothing);
  InstallWindowHandlers(s);
  s.redraw_formula_keypad = [&s] { DrawFormulaKeypad(s); };
  events[toolkit::kFunctionKeySlot + 0] = [&s] { OpenContextHelp(s); };
  events[toolkit::kFunctionKeySlot + 1] = [&s] { SaveTaskToItsFile(s); };
  events[toolkit::kFunctionKeySlot + 2] = [&s] { ToggleNotebook(s); };
  events[toolkit::kFunctionKeySlot + 3] = [&s] { OpenContextHelp(s); };
  events[toolkit::kFunctionKeySlot + 4] = [&s] { InjectTabEvent(s); };
  events[toolkit::kFunctionKeySlot + 6] = [&s] { OpenTaskFilesWindow(s); };
  events[toolkit::kFunctionKeySlot + 7] = [&s] { PrintTopWindow(s); };
}

void InitKeyBar(Shell& s) {
  for (int n = 1; n <= 8; ++n) {
    toolkit::KeyButton& b = s.tk.keys.buttons[static_cast<std::size_t>(n)];
    // Buttons are 80 pixels apart: button 1 starts at x 1 and button 8 at 561.
    b.x = static_cast<std::int16_t>(80 * n - 79);
    b.y = kKeyBarTop;
    b.state = toolkit::kButtonPressed;
    b.colours = 0xC0;
    toolkit::SetButtonLabel(s.tk, n, kKeyLabels[n - 1], 0);
  }
  // The ninth button belongs to the clear-field question and is placed relative to that window, so
  // the windows must be laid out before this runs.
  const toolkit::WindowRecord& question = toolkit::Window(s.tk, kClearFieldWindow);
  toolkit::KeyButton& yes = s.tk.keys.buttons[9];
  yes.x = static_cast<std::int16_t>(question.x1 + 160);
  yes.y = static_cast<std::int16_t>(question.y1 + 120);
  yes.state = toolkit::kButtonPressed;
  yes.colours = 0xC0;
  toolkit::SetButtonLabel(s.tk, 9, "  Yes   ", 0);
}

// True means the event is used up.
bool HandleFunctionKey(Shell& s) {
  const std::uint8_t n = toolkit::FunctionBarHit(s.tk);
  // Set before the handler runs, because OpenContextHelp serves both F1 and F4 and tells them
  // apart by it. An event off the bar sets it to 0.
  s.current_button = n;
  // Button 9 is not a key of the bar, so its hit is left to the windows.
  if (n == 0 || n > 8) return false;
  toolkit::DrawKeyButtonDown(s.tk, n);
  s.tk.delay(300);
  toolkit::DrawKeyButtonUp(s.tk, n);
  s.tk.windows.event_table[static_cast<std::size_t>(toolkit::kFunctionKeySlot - 1 + n)]();
  return n != 5 && n != 6;  // F5's Tab and F6's transfer go on to the windows
}

void OpenContextHelp(Shell& s) {
  // The help file stays open only while its window is on the stack.
  if (s.help.open && !WindowOnStack(s, kHelpWindow)) toolkit::CloseHyperTextFile(s.help);
  if (s.help.open) return;
  // Read before the help window opens, so that the page belongs to the window the user was in.
  const std::uint8_t w = toolkit::CurrentWindow(s.tk);
  const toolkit::CurrentEvent& e = s.tk.events.current;
  const bool f1 = s.current_button == 1;
  toolkit::OpenHelpWindow(s.tk, s.help);
  // If HelpPageOf gives 12, F1 opens page 12 and F4 page 112.
  std::uint16_t page = static_cast<std::uint16_t>(HelpPageOf(w) + (f1 ? 0 : 100));
  if (w == kMainMenu && e.kind == toolkit::kEventCharacter && e.code == pc::keys::kCharEnter) page = 1;
  s.help.current_page = page;
  s.help.history.page[s.help.history.count] = page;
  toolkit::DrawHelpWindow(s.tk, s.help);
}

// Opening puts the notebook in the place of one window and remembers which; closing pops the
// notebook and puts that window back on top.
void ToggleNotebook(Shell& s) {
  toolkit::Toolkit& tk = s.tk;
  const std::uint8_t w = toolkit::CurrentWindow(tk);
  if (KeptBy(w) != Keeps::kNothing) return;  // the notebook takes the place of a window beside the task
  // The notebook also counts as open when it lies directly under the top window; it is then raised
  // first, because PopWindow takes the top one.
  if (w == kNotebookWindow || toolkit::WindowBelowTop(tk) == kNotebookWindow) {
    if (w != kNotebookWindow) toolkit::RaiseWindow(tk, kNotebookWindow);
    toolkit::PopWindow(tk);
    if (s.notebook_replaced == toolkit::kNoWindow) return;
    toolkit::PushWindow(tk, s.notebook_replaced);
    DrawWithContents(s, s.notebook_replaced);
    return;
  }
  // When the top window's number is above kMainMenu, the one below it is raised and gives up its
  // place, and the former top window stays on the stack. notebook_replaced must be read after this
  // raise.
  if (w > kMainMenu && toolkit::WindowBelowTop(tk) != toolkit::kNoWindow) toolkit::RaiseWindow(tk, toolkit::WindowBelowTop(tk));
  s.notebook_replaced = toolkit::CurrentWindow(tk);
  toolkit::PopWindow(tk);
  toolkit::PushWindow(tk, kNotebookWindow);
  DrawWithContents(s, kNotebookWindow);
}

// The event is overwritten in place. HandleFunctionKey then returns false for F5, so
// SwitchWindowByEvent sees an ordinary Tab.
void InjectTabEvent(Shell& s) {
  s.tk.events.current.kind = toolkit::kEventCharacter;
  s.tk.events.current.code = 9;
  s.tk.events.current.state = toolkit::kStateTab;
  s.current_button = 0;
}

void OpenTaskFilesWindow(Shell& s) {
  // Once open it stays the only one; a question or message waits for its answer.
  const std::uint8_t top = s.tk.windows.stack.depth > 0 ? toolkit::CurrentWindow(s.tk) : toolkit::kNoWindow;
  if (WindowOnStack(s, kTaskFilesWindow) || AwaitsAnswer(top)) return;
  s.saved_field = s.current_field;
  // The screen is saved before the window is drawn over it.
  toolkit::SaveUnderWindow(s.tk, kTaskFilesWindow);
  toolkit::PushWindow(s.tk, kTaskFilesWindow);
  DrawWithContents(s, kTaskFilesWindow);
}

void PrintTopWindow(Shell& s) {
  const toolkit::WindowRecord& r = toolkit::Window(s.tk, toolkit::CurrentWindow(s.tk));
  toolkit::PrintScreenRect(s.tk, "Lpt1", r.x1, r.x2, r.y1, r.y2, "", 2);
}

// True means the event is used up; false passes it on to the top window, which may have just
// changed.
bool SwitchWindowByEvent(Shell& s) {
  toolkit::Toolkit& tk = s.tk;
  const toolkit::CurrentEvent& e = tk.events.current;
  if (e.kind == toolkit::kEventCharacter && e.code == pc::keys::kCharTab) {
    // Tab is used up even when the top window forbids the switch, so window handlers do not see
    // it.
    if (KeptBy(toolkit::CurrentWindow(tk)) != Keeps::kAll) ActivateWindow(s, toolkit::BottomWindow(tk));
    return true;
  }
  if (e.kind != toolkit::kEventMouse || e.code == 0) return false;
  if (s.current_button == 6) return false;  // a click on F6 goes to the top window, a catalogue list's transfer
  const auto& stack = tk.windows.stack;
  // The search runs from the top down, so where windows overlap the uppermost one gets the click.
  for (int i = stack.depth; i >= 1; --i) {
    const std::uint8_t w = stack.entries[static_cast<std::size_t>(i)];
    const toolkit::WindowRecord& r = toolkit::Window(tk, w);
    if (toolkit::MouseInRect(tk.events, r.x1, r.x2, r.y1, r.y2)) {
      // Returning false lets the same click also act inside the window just activated.
      if (i != stack.depth) ActivateWindow(s, w);
      return false;
    }
    // A window that holds the user stops the search here: clicks on windows below it are
    // swallowed.
    if (KeptBy(w) != Keeps::kNothing) return true;
  }
  return true;
}

void ActivateWindow(Shell& s, std::uint8_t w) { ActivateWindowField(s, w); }

void AppendToField(Shell& s, std::string_view text, int entry) {
  const int n = s.current_field;
  const FieldRecord& f = Field(s, n);
  if (f.is_check_box) return;
  // The field loses the focus before its text and caret change and gets it back afterwards.
  UnfocusField(s, n);
  std::string field = FieldText(s, n);
  TrimTrailingBlanks(field);
  const int code = CatalogueCodeIndex(n);
  // The code is stored only when the field was empty, so a second entry appended to it leaves the
  // first one's code in place. The test must come before the text is added.
  if (field.empty() && code >= 0) s.task.catalogue_codes[static_cast<std::size_t>(code)] = static_cast<std::int16_t>(entry);
  field += text;
  SetFieldText(s, n, field);
  Field(s, n).caret_column = static_cast<std::uint8_t>(TextEndColumn(FieldText(s, n)));
  FocusField(s, n);
  // The focus moves on to the next field only within the same window; after the window's last
  // field it stays.
  if (n + 1 < kFieldCount && Field(s, n + 1).window == f.window) SetFocusField(s, n + 1);
}

// True means that no window was put up: the depth is 0 and the task has no optimal values. With
// such values the catalogue menu and the values window are opened.
bool RestoreWindows(Shell& s) {
  toolkit::Toolkit& tk = s.tk;
  auto& stack = tk.windows.stack;
  // p[0] is the depth and p[1] to p[5] the window numbers from the bottom up. It starts with the
  // present stack, so values that ReadOwnParams does not replace stay as they are.
  std::array<std::uint8_t, 6> p{};
  p[0] = stack.depth;
  for (int i = 1; i <= 5; ++i) p[static_cast<std::size_t>(i)] = stack.entries[static_cast<std::size_t>(i)];
  toolkit::ReadOwnParams(p);
  const int depth = std::min<int>(p[0], toolkit::kStackDepth);
  if (depth == 0) {
    if (s.task.has_optimal_values == 0) return true;
    toolkit::DrawWindow(tk, toolkit::Window(tk, kTaskBackground));
    toolkit::PushWindow(tk, kCatalogueMenu);
    DrawWithContents(s, kCatalogueMenu);
    toolkit::PushWindow(tk, kOptimalValuesWindow);
    DrawWithContents(s, kOptimalValuesWindow);
    return false;
  }
  toolkit::DrawWindow(tk, toolkit::Window(tk, kTaskBackground));
  // The numbers are already in p, so the stack can be emptied and built again from the bottom up,
  // each window drawn over those below it.
  toolkit::ClearWindowStack(tk);
  for (int i = 1; i <= depth; ++i) {
    const std::uint8_t w = p[static_cast<std::size_t>(i)];
    if (w >= toolkit::kWindowCount) continue;  // a position without a window number
    toolkit::PushWindow(tk, w);
    DrawWithContents(s, w);
  }
  return false;
}

void DeleteWorkFiles(bool keep_working_copy) {
  for (const char* name : {"current.tmp", "b1.tmp", "b2.txt", "tempo.tmp", "current.tm"})
    if (!keep_working_copy || name != kWorkingCopy) pc::dos::Delete(name);
}

// True lets the shell end. A task that is not kept yet is saved first, and a failed save answers
// false.
bool PrepareToLeave(Shell& s) {
  s.keep_working_copy = !TaskIsKept(s);
  if (!s.keep_working_copy) return true;
  SaveTask(s, true);
  return s.task_file_error == 0;
}

void RunEventLoop(Shell& s, const std::function<void()>& wait) {
  while (!s.quit) {
    bool quit = false;
    const bool handled = toolkit::ConsumeEvent(s.tk.events, [&] {
      // The order matters: a function key may rewrite the event or set current_button, and the
      // window switch reads both.
      if (HandleFunctionKey(s) || SwitchWindowByEvent(s)) return;
      if (s.tk.windows.stack.depth > 0) s.tk.windows.event_table[toolkit::CurrentWindow(s.tk)]();
    }, quit);
    // The loop waits only when there was no event, so queued events are worked off without a
    // pause.
    if (!handled) {
      wait();
      continue;
    }
    // A task that could not be kept holds the shell: the message says why.
    s.quit = quit && PrepareToLeave(s);
  }
}

}  // namespace shell
