// The message window.
#include "kbedit/message_window.h"

#include "kbedit/forms.h"
#include "kbedit/kbedit_main.h"
#include "pc/input/key_table.h"
#include "toolkit/save_under.h"

namespace kbedit {
namespace {

// Shows one window over the screen and runs it as s.dialog_mode says, which the caller sets before
// OpenMessageWindow. Opening saves the screen under the window, and closing pops the window and
// restores that picture. A question is served by WaitForAnswer, which runs its own loop on the
// event ring and replaces the mode with the answer. The digit and number helpers at the end work
// on plain text and touch no window.
const toolkit::WindowRecord& Record(KbEdit& s) { return toolkit::Window(s.tk, kMessageWindow); }

void Write(KbEdit& s, int x, int y, std::string_view text) {
  const toolkit::WindowRecord& r = Record(s);
  toolkit::CursorHidden hidden(s.tk.cursor);
  s.tk.text.SetColours(0, r.fill_colour);
  s.tk.text.DrawTextTransparent(static_cast<std::int16_t>(r.x1 + x), static_cast<std::int16_t>(r.y1 + y), text);
}

void DrawCloseBox(KbEdit& s) {
  toolkit::DrawTitleButtonUp(s.tk, Record(s), 0);
  toolkit::DrawTitleButtonIcon(s.tk, Record(s), 0, toolkit::TitleButtonGlyph(s.tk, kMessageWindow, 0));
}

void Close(KbEdit& s) {
  toolkit::PopWindow(s.tk);
  toolkit::RestoreUnderWindow(s.tk, kMessageWindow);
}

}  // namespace

void OpenMessageWindow(KbEdit& s, int kind) {
  // Leaves before the screen is saved, so an unknown kind changes nothing.
  if (kind != 0 && kind != 1 && kind != 2 && kind != 10) return;
  // Must come before the drawing, or the saved picture would contain the window itself.
  toolkit::SaveUnderWindow(s.tk, kMessageWindow);
  toolkit::DrawWindow(s.tk, Record(s));
  if (kind == 1) ShowNumberedMessage(s, 28, 26);
  else if (kind == 2) ShowNumberedMessage(s, 29, 80);
  else if (kind == 10) ShowMessageLines(s, 89, 1);
  switch (s.dialog_mode) {
    case kDialogMoment:
      s.tk.delay(500);
      // This window was never pushed, so the screen is restored without Close, whose pop would
      // take another window off the stack.
      toolkit::RestoreUnderWindow(s.tk, kMessageWindow);
      break;
    case kDialogUntilEsc:
      DrawCloseBox(s);
      toolkit::PushWindow(s.tk, kMessageWindow);
      Write(s, 50, Record(s).y2 - Record(s).y1 - 28, GetMessageText(s, 16));
      break;
    case kDialogQuestion:
      DrawCloseBox(s);
      toolkit::PushWindow(s.tk, kMessageWindow);
      s.tk.keys.buttons[9].state = toolkit::kButtonPressed;
      toolkit::DrawKeyButtonUp(s.tk, 9);
      break;
    default: break;
  }
}

void WaitForAnswer(KbEdit& s, const std::function<void()>& wait) {
  toolkit::EventRing& ring = s.tk.events;
  // The event that asked the question is done with.
  ReleaseHandledEvent(s);
  bool quit = false;
  for (;;) {
    const std::uint8_t i = toolkit::NextEventIndex(ring);
    if (ring.entries[i].kind == toolkit::kEventNone) {
      // Called while the ring is empty; the loop can only go on once this lets a new event in.
      wait();
      continue;
    }
    toolkit::FetchEvent(ring);
    const toolkit::CurrentEvent& e = ring.current;
    int answer = -1;
    if (toolkit::TitleBarHit(s.tk) == 0) {
      toolkit::AnimateTitleButton(s.tk, 0);
      answer = 0;
    } else if (e.kind == toolkit::kEventMouse && e.code != 0 && toolkit::ButtonAtMouse(s.tk, 9, 9) == 9) {
      toolkit::DrawKeyButtonDown(s.tk, 9);
      s.tk.delay(200);
      toolkit::DrawKeyButtonUp(s.tk, 9);
      answer = 1;
    }
    // Events that answer nothing are released too, so they are dropped and reach no other window.
    toolkit::ReleaseEvent(ring, i, quit);
    s.quit = s.quit || quit;
    if (answer >= 0) {
      // The answer overwrites the mode, so the caller reads it after the return and sets a mode
      // again before the next window.
      s.dialog_mode = static_cast<std::uint8_t>(answer);
      break;
    }
  }
  Close(s);
}

void ShowNumberedMessage(KbEdit& s, int message, int field) {
  Write(s, 50, 48, GetMessageText(s, message));
  Write(s, 50, 68, " N =" + FieldText(s, field));
}

void ShowMessageLines(KbEdit& s, int first, int count) {
  for (int i = 0; i < count; ++i) Write(s, 50, 48 + 12 * i, GetMessageText(s, first + i));
}

void WriteInMessageWindow(KbEdit& s, int x, int y, std::string_view text) { Write(s, x, y, text); }

void ShowTextUntilEsc(KbEdit& s, std::string_view text) {
  // Returns with the window still open; KbHandleMessageWindow closes it on a later event.
  s.dialog_mode = kDialogUntilEsc;
  OpenMessageWindow(s, 0);
  Write(s, 50, 48, text);
}

void KbHandleMessageWindow(KbEdit& s) {
  if (toolkit::TitleBarHit(s.tk) != 0) return;
  toolkit::AnimateTitleButton(s.tk, 0);
  Close(s);
}

void ParseDigitsOnly(std::string_view text, int& number, int& error, int default_number) {
  std::string digits;
  // Other characters are skipped, not refused: "1a2" gives 12 and "-5" gives 5.
  for (const char c : text)
    if (c >= '0' && c <= '9') digits.push_back(c);
  error = digits.empty() ? -1 : 0;
  long value = 0;
  for (std::size_t i = 0; i < digits.size() && error == 0; ++i) {
    value = value * 10 + (digits[i] - '0');
    // "65536" sets error to 5, counted in digits. The loop ends there, so value stays below 655360
    // and cannot overflow.
    if (value > 65535) error = static_cast<int>(i) + 1;
  }
  number = error == 0 ? static_cast<int>(value) : default_number;
}

std::string NumberText(unsigned n, std::size_t width) {
  std::string text = std::to_string(n);
  // 42 in width 5 gets three blanks; the comparison keeps the unsigned subtraction from wrapping
  // when the number is longer.
  text.insert(0, text.size() < width ? width - text.size() : 0, ' ');
  return text;
}

}  // namespace kbedit
