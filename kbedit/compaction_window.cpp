// The compaction's percent bar.
#include "kbedit/compaction_window.h"

#include "kbedit/message_window.h"
#include "kbedit/record_store.h"
#include "toolkit/save_under.h"
#include "toolkit/windows.h"

#include <cmath>
#include <string>

namespace kbedit {

namespace {

// Picks the base by the menu on top, opens the message window with an empty frame and "0 %", and
// lets CompactBase report its progress into that window. A report redraws the bar and the number;
// the percent last drawn is kept in a local variable and must match the screen, because the old
// number is removed by drawing it again. At the end the background comes back first, and a failed
// result is then told as text.
std::string PercentText(int percent) { return NumberText(static_cast<unsigned>(percent), 3) + " %"; }

}  // namespace

void RunCompaction(KbEdit& s) {
  const std::uint8_t menu = toolkit::CurrentWindow(s.tk);
  if (menu != kElcMenu && menu != kStdMenu) return;
  s.dialog_mode = kDialogDrawn;
  OpenMessageWindow(s, 0);
  const auto& r = toolkit::Window(s.tk, kMessageWindow);
  const auto at = [&](int x, int y) {
    return std::pair{static_cast<std::int16_t>(r.x1 + x), static_cast<std::int16_t>(r.y1 + y)};
  };
  int shown = 0;
  {
    toolkit::CursorHidden hidden(s.tk.cursor);
    s.tk.text.SetColours(0, r.fill_colour);
    const auto [mx, my] = at(50, 48);
    s.tk.text.DrawTextTransparent(mx, my, GetMessageText(s, 30));
    s.tk.graph.SetColour(0);
    s.tk.graph.Rectangle(r.x1 + 15, r.y1 + 109, r.x1 + 401, r.y1 + 141);
    s.tk.graph.SetFillStyle(1, 2);
    const auto [px, py] = at(190, 120);
    s.tk.text.DrawInvertedText(px, py, PercentText(shown));
  }
  auto& base = menu == kElcMenu ? s.elc_base : s.std_base;
  const auto result = CompactBase(base, [&](int percent) {
    toolkit::CursorHidden hidden(s.tk.cursor);
    const auto [px, py] = at(190, 120);
    s.tk.text.DrawInvertedText(px, py, PercentText(shown));  // drawn again, it goes
    // At 100 the width is 385, so the bar ends at x1 + 401, the frame's right edge; 50 gives
    // 192.5, rounded to 193.
    s.tk.graph.Bar(r.x1 + 16, r.y1 + 110, r.x1 + 16 + static_cast<int>(std::lround(percent * 3.85)), r.y1 + 140);
    shown = percent;
    s.tk.text.DrawInvertedText(px, py, PercentText(shown));
  });
  toolkit::RestoreUnderWindow(s.tk, kMessageWindow);
  if (!result.ok()) ShowTextUntilEsc(s, StoreResultText(result));
}

}  // namespace kbedit
