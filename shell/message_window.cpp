// The message window.
#include "shell/message_window.h"

#include "toolkit/save_under.h"

namespace shell {

// Shows a two-line message over the screen in one of two ways. In mode 'd' it draws, waits and
// restores the screen before it returns, without entering the window stack. In the other modes it
// pushes the window and returns at once, and HandleMessageWindow later pops it and restores the
// area saved here.
void ShowMessageWindow(Shell& s, char kind, int delay_ms, char mode, std::string_view name, int message_number) {
  if (kind != ';' && kind != '<') return;
  toolkit::Toolkit& tk = s.tk;
  const toolkit::WindowRecord& r = toolkit::Window(tk, kMessageWindow);
  const std::string_view shown = name.empty() ? s.task.task_file_name.view().substr(0, 48) : name.substr(0, 48);
  // The save has to come before the drawing, or the restore would bring back the message itself.
  toolkit::SaveUnderWindow(tk, kMessageWindow);
  toolkit::DrawWindow(tk, r);
  // The default 0 and numbers beyond the table both end here, so the index below stays within the
  // table.
  if (message_number <= 0 || message_number >= static_cast<int>(s.texts.messages.size()))
    message_number = kind == '<' ? 8 : 9;
  const std::string_view message = s.texts.messages[static_cast<std::size_t>(message_number)].view();
  const std::string_view first = kind == '<' ? message : shown;
  const std::string_view second = kind == '<' ? shown : message;
  tk.text.DrawTextTransparent(static_cast<std::int16_t>(r.x1 + 5), static_cast<std::int16_t>(r.y1 + 28), first);
  tk.text.DrawTextTransparent(static_cast<std::int16_t>(r.x1 + 5), static_cast<std::int16_t>(r.y1 + 48), second);
  if (mode == 'd') {
    tk.delay(delay_ms);
    toolkit::RestoreUnderWindow(tk, kMessageWindow);
    return;
  }
  toolkit::DrawTitleButtonUp(tk, r, 0);
  toolkit::DrawTitleButtonIcon(tk, r, 0, toolkit::TitleButtonSymbol(0));
  toolkit::PushWindow(tk, kMessageWindow);
  tk.text.DrawTextTransparent(static_cast<std::int16_t>(r.x1 + 50), static_cast<std::int16_t>(r.y2 - 28),
                              s.texts.labels[17].view());
}

void HandleMessageWindow(Shell& s) {
  toolkit::Toolkit& tk = s.tk;
  // Only title button 0 closes the window; other events leave it on top.
  if (tk.events.current.code == 0 || toolkit::TitleBarHit(tk) != 0) return;
  s.clear_field_answer = 0;
  toolkit::AnimateTitleButton(tk, 0);
  toolkit::PopWindow(tk);
  toolkit::RestoreUnderWindow(tk, kMessageWindow);
}

}  // namespace shell
