// Function keys and window routing.
#include "kbedit/function_keys.h"

#include "kbedit/forms.h"
#include "kbedit/menus.h"
#include "pc/input/key_table.h"
#include "toolkit/hardcopy.h"

namespace kbedit {
namespace {

// Decides who gets the current event: a function key's handler, another window on the stack, or
// the window on top. DispatchFunctionKey comes first; only when it returns 0 or 5 does the event
// loop go on to RouteMouseToWindow, whose result tells whether the top window's handler still
// runs. Both consult the behaviour flags of the window on top. The key that passed stays in
// s.function_key while its handler works.
constexpr int kKeyDelay = 300;

std::uint8_t TopFlags(KbEdit& s) { return toolkit::KbWindow(s.tk, toolkit::CurrentWindow(s.tk)).flags; }

constexpr std::uint8_t kModal = toolkit::kFlagNoFunctionKeys | toolkit::kFlagHelpKeysOnly;

void PlaceButton(KbEdit& s, int n, int x, int y) {
  toolkit::KeyButton& b = s.tk.keys.buttons[static_cast<std::size_t>(n)];
  b.x = static_cast<std::int16_t>(x);
  b.y = static_cast<std::int16_t>(y);
  b.state = toolkit::kButtonPressed;
  b.colours = 0xC0;
  toolkit::SetButtonLabel(s.tk, n, GetMessageText(s, 90 + n));
}

}  // namespace

int DispatchFunctionKey(KbEdit& s) {
  if (TopFlags(s) & toolkit::kFlagNoFunctionKeys) return 0;
  const int k = toolkit::FunctionBarHit(s.tk);
  if (k < 1 || k > 8) return 0;
  if ((TopFlags(s) & toolkit::kFlagHelpKeysOnly) && k != 1 && k != 4) return 0;
  // Windows numbered from 38 up refuse F6; a lower number such as the root list 37 lets it
  // through.
  if (k == 6 && toolkit::CurrentWindow(s.tk) >= kMainMenu) return 0;
  toolkit::DrawKeyButtonDown(s.tk, k);
  s.tk.delay(kKeyDelay);
  toolkit::DrawKeyButtonUp(s.tk, k);
  // Stored before the handler runs, because KbOpenContextHelp reads it to tell F4 from F1.
  s.function_key = static_cast<std::uint8_t>(k);
  s.tk.windows.event_table[static_cast<std::size_t>(toolkit::kFunctionKeySlot - 1 + k)]();
  return k;
}

void FocusWindowField(KbEdit& s, std::uint8_t w) {
  toolkit::ActivateWindowField(s.tk, s.field_host, w, FirstFieldOfWindow(s, w));
}

bool RouteMouseToWindow(KbEdit& s) {
  toolkit::Toolkit& tk = s.tk;
  const toolkit::CurrentEvent& e = tk.events.current;
  if (e.kind == toolkit::kEventCharacter && e.code == pc::keys::kCharTab) {
    if (TopFlags(s) & toolkit::kFlagTabToBottom) FocusWindowField(s, toolkit::BottomWindow(tk));
    // Tab counts as used up even when the flag is missing, so the loop does not hand it to the top
    // window's handler.
    return true;
  }
  if (e.kind != toolkit::kEventMouse || e.code == 0) return false;
  const auto& stack = tk.windows.stack;
  // Goes from the top of the stack down, so where windows overlap the upper one takes the press.
  for (int i = stack.depth; i >= 1; --i) {
    const std::uint8_t w = stack.entries[static_cast<std::size_t>(i)];
    const toolkit::KbWindowRecord& r = toolkit::KbWindow(tk, w);
    if (toolkit::MouseInRect(tk.events, r.x1, r.x2, r.y1, r.y2)) {
      // The press that raises a lower window is not used up: the loop then looks up the current
      // window afresh and passes it the same press.
      if (i != stack.depth) FocusWindowField(s, w);
      return false;
    }
    // Tested after the rectangle, so a modal window still gets its own presses but shields the
    // windows below it.
    if (r.flags & kModal) return true;
  }
  return true;
}

void KbOpenContextHelp(KbEdit& s) {
  if (s.help.open) return;
  const std::uint8_t under = toolkit::CurrentWindow(s.tk);
  const int key = s.function_key;
  toolkit::OpenHelpWindow(s.tk, s.help);
  // Window 44 gives page 144 for F1 and 244 for F4.
  std::uint16_t page = static_cast<std::uint16_t>(under + (key == 4 ? 200 : 100));
  if (under == kMainMenu && key == 0) page = 1;
  s.help.history.count = 0;
  s.help.history.page[0] = page;
  s.help.history.top[0] = 1;
  s.help.history.link[0] = 0;
  s.help.current_page = page;
  toolkit::DrawHelpWindow(s.tk, s.help);
}

void ShowRecordForm(KbEdit& s) {
  // The order of this list, not the stack, decides which open window the form replaces.
  static constexpr std::uint8_t kReplaced[] = {kSecondTextLower, kSecondTextUpper, kSecondText, kStdTextLower,
                                               kStdTextUpper,    kStdMenu,         kElcText,    kElcMenu};
  std::uint8_t top = toolkit::kNoWindow;
  for (const std::uint8_t w : kReplaced)
    if (toolkit::IsWindowOpen(s.tk, w)) {
      top = w;
      break;
    }
  if (top == toolkit::kNoWindow) return;
  const auto take_away = [&](std::uint8_t w) {
    if (!toolkit::IsWindowOpen(s.tk, w)) return;
    toolkit::RaiseWindow(s.tk, w);
    toolkit::PopWindow(s.tk);
  };
  take_away(top);
  // The upper and lower text windows go as a pair; take_away skips a half that is not open.
  if (top == kStdTextUpper || top == kStdTextLower) take_away(top == kStdTextUpper ? kStdTextLower : kStdTextUpper);
  if (top == kSecondTextUpper || top == kSecondTextLower)
    take_away(top == kSecondTextUpper ? kSecondTextLower : kSecondTextUpper);
  const std::uint8_t form = CurrentBaseItem(s) == kStandardBaseItem ? kStdForm : kElcForm;
  toolkit::PushWindow(s.tk, form);
  toolkit::DrawWindow(s.tk, toolkit::Window(s.tk, form));
  s.tk.windows.draw_table[form]();
}

// The loop lets key 5 go on to RouteMouseToWindow, which then finds this Tab.
void KbInjectTabEvent(KbEdit& s) {
  toolkit::CurrentEvent& e = s.tk.events.current;
  e.kind = toolkit::kEventCharacter;
  e.code = pc::keys::kCharTab;
  e.state = toolkit::kStateTab;
}

// Lasts for one event: the loop runs the top window's handler right after F6, then clears the
// request.
void RequestListPick(KbEdit& s) { s.pick_request = true; }

void PrintTopWindow(KbEdit& s) {
  const toolkit::WindowRecord& r = toolkit::Window(s.tk, toolkit::CurrentWindow(s.tk));
  toolkit::PrintScreenRect(s.tk, "Lpt1", r.x1, r.x2, r.y1, r.y2, "", 2);
}

void SetUpKeyButtons(KbEdit& s) {
  const int bottom = s.tk.graph.MaxY();
  for (int n = 1; n <= 8; ++n) PlaceButton(s, n, 80 * n - 79, bottom - 20);
  const toolkit::WindowRecord& message = toolkit::Window(s.tk, kMessageWindow);
  PlaceButton(s, 9, message.x1 + 180, message.y1 + 100);
  const toolkit::WindowRecord& entry = toolkit::Window(s.tk, kEntryWindow);
  PlaceButton(s, 10, entry.x1 + 110, entry.y1 + 140);
  PlaceButton(s, 11, entry.x1 + 260, entry.y1 + 140);
}

}  // namespace kbedit
