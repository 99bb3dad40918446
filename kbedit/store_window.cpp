// The store window.
#include "kbedit/store_window.h"

#include "kbedit/forms.h"
#include "kbedit/menus.h"
#include "kbedit/message_window.h"
#include "kbedit/record_store.h"
#include "toolkit/buttons.h"
#include "toolkit/save_under.h"
#include "toolkit/windows.h"

namespace kbedit {

namespace {

// Stores the form of the current base as a record. Opening saves the screen beneath, pushes the
// window and seeds its number field from the form; events then edit that field and move the choice
// bar until Esc or Enter. Enter turns the choice and the typed number into a record number, copies
// it into the form and hands the shared code, number and text buffers to the base. CurrentBaseItem
// decides throughout whether the element or the standard base is meant.
constexpr int kNumberField = 78;
constexpr int kElcNumberField = 0;
constexpr int kStdNumberField = 76;
constexpr int kStdFirstNumberField = 56;
constexpr int kChoiceHeight = 26;
constexpr int kChoiceOffset = 26;
constexpr std::uint8_t kF2Slot = toolkit::kFunctionKeySlot + 1;

bool Elements(KbEdit& s) { return CurrentBaseItem(s) == kElementBaseItem; }
int FormNumberField(KbEdit& s) { return Elements(s) ? kElcNumberField : kStdNumberField; }

void Write(KbEdit& s, int x, int y, std::string_view text) {
  // x and y count from the window's top-left corner, so the layout follows the window's rectangle.
  const auto& r = toolkit::Window(s.tk, kStoreWindow);
  toolkit::CursorHidden hidden(s.tk.cursor);
  s.tk.text.SetColours(0, r.fill_colour);
  s.tk.text.DrawTextTransparent(static_cast<std::int16_t>(r.x1 + x), static_cast<std::int16_t>(r.y1 + y), text);
}

void Close(KbEdit& s) {
  toolkit::AnimateTitleButton(s.tk, 0);
  // The pixels come back while the window is still on the stack; the pop follows.
  toolkit::RestoreUnderWindow(s.tk, kStoreWindow);
  toolkit::PopWindow(s.tk);
  if (toolkit::IsWindowOpen(s.tk, kElcForm)) {
    UnfocusField(s, kElcNumberField);
    FocusField(s, kElcNumberField);
  }
}

StoreResult Store(KbEdit& s, std::uint32_t n) {
  if (Elements(s)) {
    const auto r = StoreElcRecord(s.elc_base, n, s.buffers.catalogue_codes, s.buffers.text_lines);
    // The count kept in the state is refreshed from the base after each attempt, whatever the
    // result, so the two agree.
    s.elc_count = s.elc_base.count();
    return r;
  }
  // The ten number fields lie in a row from field 56 to field 65; entry i of the array comes from
  // field 56 + i.
  std::array<std::uint16_t, 10> numbers{};
  for (int i = 0; i < 10; ++i) {
    int number = 0, error = 0;
    ParseDigitsOnly(FieldText(s, kStdFirstNumberField + i), number, error, 0);
    numbers[static_cast<std::size_t>(i)] = static_cast<std::uint16_t>(number);
  }
  const auto r = StoreStdRecord(s.std_base, n, s.buffers.catalogue_codes, numbers, s.buffers.text_lines);
  s.std_count = s.std_base.count();
  return r;
}

// A refusal in the message window until Esc; the form stays as it is.
void ShowRefusal(KbEdit& s, const StoreResult& result) { ShowTextUntilEsc(s, StoreResultText(result)); }

void StoreOnEnter(KbEdit& s) {
  const auto& codes = s.buffers.catalogue_codes;
  // Without the required entries nothing happens.
  if (Elements(s) ? codes[kElcItemASlot] == -1 || codes[kElcItemBSlot] == -1 : codes[kStdListSlots[0]] == -1) return;
  // A slot of -1 is an empty one: the element form needs both of its items, the standard form only
  // the first of its list slots.
  const auto& base = Elements(s) ? s.elc_base : s.std_base;
  const auto chosen = ChooseStoreNumber(s.tk.lists[kStoreWindow].selected, FieldText(s, kNumberField), base.count());
  // Without a number the window stays open and silent, while the other refusals are explained in
  // the message window.
  if (chosen.outcome == StoreOutcome::kNoNumber) return;
  if (!chosen.ok()) {
    ShowRefusal(s, chosen);
    return;
  }
  SetFieldText(s, kNumberField, NumberText(chosen.number, 6));
  DrawField(s, kNumberField);
  FocusField(s, kNumberField);
  // The form takes over the chosen number, so a reopened window, which seeds its field from the
  // form, proposes the same one.
  SetFieldText(s, FormNumberField(s), FieldText(s, kNumberField));
  const auto stored = Store(s, chosen.number);
  // The window closes before a refusal is shown, so the message appears over the form and not over
  // this dialog.
  Close(s);
  if (!stored.ok()) ShowRefusal(s, stored);
}

}  // namespace

void OpenStoreWindow(KbEdit& s) {
  const int base = CurrentBaseItem(s);
  if (toolkit::CurrentWindow(s.tk) == kMainMenu || (base != kElementBaseItem && base != kStandardBaseItem)) return;
  // The save must come before the window is drawn, since drawing overwrites the pixels that Close
  // puts back.
  toolkit::SaveUnderWindow(s.tk, kStoreWindow);
  toolkit::PushWindow(s.tk, kStoreWindow);
  toolkit::DrawWindow(s.tk, toolkit::Window(s.tk, kStoreWindow));
  DrawStoreWindow(s);
}

void DrawStoreWindow(KbEdit& s) {
  toolkit::DrawTitleButtons(s.tk);
  s.active_field = kNumberField;
  SetFieldText(s, kNumberField, FieldText(s, FormNumberField(s)));
  Write(s, 10, 52, GetMessageText(s, 68));
  Write(s, 10, 78, GetMessageText(s, 69));
  Write(s, 30, 150, GetMessageText(s, 0));
  DrawField(s, kNumberField);
  FocusField(s, kNumberField);
  // The bar needs the same height and offset as NavigateMenu gets in StoreDialogEvent. The height
  // of 26 is also the distance between the two choice lines, 78 - 52.
  InvertMenuBar(s, kChoiceHeight, kChoiceOffset, kStoreWindow);
}

void StoreDialogEvent(KbEdit& s) {
  const toolkit::CurrentEvent& e = s.tk.events.current;
  if (e.code == 0) return;
  if (toolkit::TitleBarHit(s.tk) == 0) {  // the close box or Esc
    Close(s);
    return;
  }
  if (e.state == toolkit::kStateEnter) {
    StoreOnEnter(s);
    return;
  }
  // Both routines see the same event, so typing a number and moving the choice need no change of
  // focus; Enter and Esc have already been taken out above.
  EditField(s, kNumberField);
  NavigateMenu(s, kChoiceHeight, kChoiceOffset);
}

void InstallStoreWindowHandlers(KbEdit& s) {
  s.tk.windows.draw_table[kStoreWindow] = [&s] { DrawStoreWindow(s); };
  s.tk.windows.event_table[kStoreWindow] = [&s] { StoreDialogEvent(s); };
  // F2 is served from this slot, so the call must follow the filling of the event table with empty
  // handlers.
  s.tk.windows.event_table[kF2Slot] = [&s] { OpenStoreWindow(s); };
}

}  // namespace kbedit
