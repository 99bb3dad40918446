// The clear-field question.
#include "shell/clear_field.h"

#include "shell/field_editor.h"
#include "shell/field_table.h"
#include "shell/shell_state.h"
#include "toolkit/save_under.h"

namespace shell {
namespace {

// Asks before blanking the current text field, and blanks it on a yes. AskClearField saves the
// screen, pushes the question window and draws it; ConfirmClearField takes the later events and,
// on either answer, pops the window and restores the screen. The field is not remembered between
// the two, so s.current_field must still name it when the answer comes.
constexpr int kYesButton = 9;

}  // namespace

void AskClearField(Shell& s) {
  if (Field(s, s.current_field).is_check_box) return;
  toolkit::Toolkit& tk = s.tk;
  // Saved before the window is drawn, or the saved picture would hold the question itself.
  toolkit::SaveUnderWindow(tk, kClearFieldWindow);
  toolkit::PushWindow(tk, kClearFieldWindow);
  tk.text.state().foreground = 0;
  toolkit::DrawWindow(tk, toolkit::Window(tk, kClearFieldWindow));
  DrawClearFieldQuestion(s);
}

void DrawClearFieldQuestion(Shell& s) {
  toolkit::Toolkit& tk = s.tk;
  const toolkit::WindowRecord& r = toolkit::Window(tk, kClearFieldWindow);
  toolkit::CursorHidden hidden(tk.cursor);
  toolkit::DrawTitleButtons(tk);
  tk.text.SetColours(0, 15);
  tk.text.DrawTextTransparent(static_cast<std::int16_t>(r.x1 + 15), static_cast<std::int16_t>(r.y1 + 38),
                              s.texts.messages[71].view());
  tk.text.DrawTextTransparent(static_cast<std::int16_t>(r.x1 + 15), static_cast<std::int16_t>(r.y1 + 58),
                              s.texts.messages[72].view());
  // A question closed without an answer left the button released; it is
  // drawn afresh each time the question opens.
  toolkit::KeyButton& yes = tk.keys.buttons[kYesButton];
  if (yes.state == toolkit::kButtonReleased) yes.state = toolkit::kButtonPressed;
  toolkit::DrawKeyButtonUp(tk, kYesButton);
}

void ConfirmClearField(Shell& s) {
  toolkit::Toolkit& tk = s.tk;
  const toolkit::CurrentEvent& e = tk.events.current;
  if (e.code == 0) return;
  if (toolkit::TitleBarHit(tk) == 0) {
    toolkit::AnimateTitleButton(tk, 0);
    toolkit::PopWindow(tk);
    toolkit::RestoreUnderWindow(tk, kClearFieldWindow);
    return;
  }
  const bool yes = e.state == toolkit::kStateEnter ||
                   (e.kind == toolkit::kEventMouse && toolkit::ButtonAtMouse(tk, kYesButton, kYesButton) == kYesButton);
  if (!yes) return;
  toolkit::DrawKeyButtonDown(tk, kYesButton);
  tk.delay(200);
  // The screen is restored before the field is cleared; the other way round, the saved picture
  // could bring the old text back over the blanks.
  toolkit::PopWindow(tk);
  toolkit::RestoreUnderWindow(tk, kClearFieldWindow);
  ClearCurrentField(s);
  // A blank formula has key state 0, so different keypad keys become usable and their labels need
  // new colours.
  if (tk.windows.stack.depth > 0 && toolkit::CurrentWindow(tk) == kFormulasWindow) s.redraw_formula_keypad();
}

void ClearCurrentField(Shell& s) {
  const int n = s.current_field;
  FieldRecord& f = Field(s, n);
  if (f.is_check_box) return;
  std::string blanks;
  MakeBlankString(f.max_length, blanks);
  SetFieldText(s, n, blanks);
  if (f.focused) {
    MoveFieldCaret(s, n, 0);
  } else {
    // Set before FocusField, so that the field gains the focus with its caret already at the
    // start.
    f.caret_column = 0;
    FocusField(s, n);
  }
  // Field 566, for example, has code entry 12; -1 there unlinks the name from the catalogue.
  const int code = CatalogueCodeIndex(n);
  if (code >= 0) s.task.catalogue_codes[static_cast<std::size_t>(code)] = -1;
}

}  // namespace shell
