// The text windows.
#include "kbedit/text_windows.h"

#include "toolkit/buttons.h"
#include "toolkit/mouse_cursor.h"
#include "toolkit/windows.h"

#include <algorithm>

namespace kbedit {

namespace {

// Shows and serves the text windows, which are views on parts of one shared array of lines. Each
// row of the table gives a window its lines, size, menu to return to and partner. The element
// windows take 50 lines each and the standard ones 25 each over the same 100 lines, so the array
// holds the texts of one base at a time. Events reach HandleTextEditorWindow, which lets
// EditTextLines change the lines and the list record and then repaints only what the result names.
constexpr TextWindowSpec kTextWindows[] = {
    {kElcText, 0, 50, 21, 289, kElcMenu, kSecondText},
    {kSecondText, 50, 50, 21, 289, kElcMenu, kElcText},
    {kStdTextUpper, 0, 25, 9, 145, kStdMenu, kSecondTextUpper},
    {kStdTextLower, 25, 25, 9, 145, kStdMenu, kSecondTextLower},
    {kSecondTextUpper, 50, 25, 9, 145, kStdMenu, kStdTextUpper},
    {kSecondTextLower, 75, 25, 9, 145, kStdMenu, kStdTextLower},
};

constexpr int kCellWidth = 8;
constexpr int kRowHeight = 12;
constexpr std::uint8_t kInk = 0;
constexpr std::uint8_t kPaper = 15;

const toolkit::WindowRecord& Frame(KbEdit& s, std::uint8_t w) { return toolkit::Window(s.tk, w); }
toolkit::ListRecord& List(KbEdit& s, std::uint8_t w) { return s.tk.lists[w]; }

void DrawCaret(KbEdit& s, std::uint8_t w, int col, int row, std::uint8_t colour) {
  const auto& r = Frame(s, w);
  // The caret is a line one cell wide, 10 pixels below the y at which DrawRow puts the same row's
  // text. Drawing it in the paper colour erases it.
  const int x = r.x1 + 7 + kCellWidth * col;
  const int y = r.y1 + 24 + kRowHeight * row;
  s.tk.graph.SetColour(colour);
  s.tk.graph.Line(x, y, x + kCellWidth, y);
}

// Screen row k (1..r+1) of w: its line's text.
void DrawRow(KbEdit& s, std::uint8_t w, int k, bool opaque) {
  // The result is used without a test, so w must be one of the table's windows.
  const auto* spec = FindTextWindow(w);
  const auto& r = Frame(s, w);
  const auto& list = List(s, w);
  const int line = list.top_item + k - 1;
  if (line < 0 || line >= spec->count) return;
  const auto x = static_cast<std::int16_t>(r.x1 + 5);
  const auto y = static_cast<std::int16_t>(r.y1 + 14 + kRowHeight * k);
  s.tk.text.SetColours(kInk, kPaper);
  const auto text = s.buffers.text_lines[static_cast<std::size_t>(spec->part + line)].view();
  // Opaque drawing covers the old characters of a changed line; on a cleared area transparent
  // drawing is enough.
  if (opaque) s.tk.text.DrawTextOpaque(x, y, text);
  else s.tk.text.DrawTextTransparent(x, y, text);
}

void Scroll(KbEdit& s, std::uint8_t w, int by) {
  const auto& r = Frame(s, w);
  const auto& list = List(s, w);
  s.tk.text.ScrollRect(s.tk.graph, static_cast<std::int16_t>(r.x1 + 5), static_cast<std::int16_t>(r.y1 + 25),
                       static_cast<std::int16_t>(r.x2 - 5), list.bottom_row, static_cast<std::int16_t>(by * kRowHeight));
  // The scroll position has already changed when this runs, so DrawRow finds the newly visible
  // line: the top row after scrolling up, row rows + 1 after scrolling down.
  DrawRow(s, w, by < 0 ? 1 : list.rows + 1, false);
}

void ShowWindow(KbEdit& s, std::uint8_t w) {
  toolkit::PushWindow(s.tk, w);
  toolkit::DrawWindow(s.tk, Frame(s, w));
  // The contents come from the handler table, so the handlers must be installed before a window is
  // shown. This serves the menus as well as the text windows.
  s.tk.windows.draw_table[w]();
}

void Close(KbEdit& s, const TextWindowSpec& spec) {
  if (spec.closes_to == kStdMenu) {
    // The pair of standard text windows goes together.
    const bool first_pair = spec.window == kStdTextUpper || spec.window == kStdTextLower;
    for (const std::uint8_t w : first_pair ? std::array{kStdTextUpper, kStdTextLower}
                                           : std::array{kSecondTextUpper, kSecondTextLower}) {
      if (!toolkit::IsWindowOpen(s.tk, w)) continue;
      // PopWindow takes the window on top, so each of the pair is raised first.
      toolkit::RaiseWindow(s.tk, w);
      toolkit::PopWindow(s.tk);
    }
  } else {
    toolkit::PopWindow(s.tk);
  }
  ShowWindow(s, spec.closes_to);
}

}  // namespace

// The pointer leads into a constant table: it stays valid for the whole run and is not to be
// freed.
const TextWindowSpec* FindTextWindow(std::uint8_t w) {
  for (const auto& spec : kTextWindows)
    if (spec.window == w) return &spec;
  return nullptr;
}

void OpenFirstTexts(KbEdit& s, bool elements) {
  toolkit::PopWindow(s.tk);
  if (elements) {
    ShowWindow(s, kElcText);
  } else {
    ShowWindow(s, kStdTextUpper);
    // The lower window is pushed last, so it is on top and gets the first events.
    ShowWindow(s, kStdTextLower);
  }
}

void SetUpTextWindows(KbEdit& s) {
  for (const auto& spec : kTextWindows) {
    auto& list = List(s, spec.window);
    list.rows = static_cast<std::uint8_t>(spec.rows);
    list.item_count = static_cast<std::int16_t>(spec.count);
    list.top_item = 0;
    list.first_row = 0;
    list.caret_row = 1;
    // The scroll area starts 25 pixels below y1 and has rows + 1 lines of 12 pixels: 25 + 22 * 12
    // = 289 and 25 + 10 * 12 = 145. A change of rows needs a new bottom too. The window's y1 must
    // already be laid out.
    list.bottom_row = static_cast<std::int16_t>(Frame(s, spec.window).y1 + spec.bottom);
  }
}

void InstallTextWindowHandlers(KbEdit& s) {
  for (const auto& spec : kTextWindows) {
    const std::uint8_t w = spec.window;
    s.tk.windows.draw_table[w] = [&s, w] { DrawEditorText(s, w); };
    // No window number is captured: the handler works on whichever window is on top.
    s.tk.windows.event_table[w] = [&s] { HandleTextEditorWindow(s); };
  }
}

void DrawEditorText(KbEdit& s, std::uint8_t w) {
  const auto* spec = FindTextWindow(w);
  if (spec == nullptr) return;
  toolkit::CursorHidden hidden(s.tk.cursor);
  toolkit::ClearWindowClient(s.tk, Frame(s, w));
  const auto& list = List(s, w);
  // Near the end of the text fewer lines may be left than the window has rows.
  const int shown = std::min(list.rows + 1, spec->count - list.top_item);
  for (int k = 1; k <= shown; ++k) DrawRow(s, w, k, false);
  DrawCaret(s, w, list.first_row, list.caret_row, kInk);
}

void MoveEditorCaret(KbEdit& s, std::uint8_t w, int col, int row, std::uint8_t colour) {
  auto& list = List(s, w);
  toolkit::CursorHidden hidden(s.tk.cursor);
  // The old caret is erased at the position in the record, so this must come before the record
  // takes the new one. The new column and row are not limited here.
  DrawCaret(s, w, list.first_row, list.caret_row, kPaper);
  DrawCaret(s, w, col, row, colour);
  list.first_row = static_cast<std::uint8_t>(col);
  list.caret_row = static_cast<std::uint8_t>(row);
}

void HandleTextEditorWindow(KbEdit& s) {
  const std::uint8_t w = toolkit::CurrentWindow(s.tk);
  const auto* spec = FindTextWindow(w);
  if (spec == nullptr) return;
  const auto hit = toolkit::TitleBarHit(s.tk);
  const auto& e = s.tk.events.current;
  if (hit == 0) {  // the close box or Esc
    toolkit::AnimateTitleButton(s.tk, 0);
    Close(s, *spec);
    return;
  }
  if (hit == 1) {
    toolkit::AnimateTitleButton(s.tk, 1);
    // The partner takes this window's place, and the list record of the window left behind keeps
    // its caret and scroll position.
    toolkit::PopWindow(s.tk);
    ShowWindow(s, spec->partner);
    return;
  }
  auto& list = List(s, w);
  // EditTextLines moves the caret in the record itself, so the old place is kept here for erasing.
  const int old_col = list.first_row, old_row = list.caret_row;
  const auto& r = Frame(s, w);
  const auto result = EditTextLines(s.buffers.text_lines, {spec->part, r.x1, r.y1}, list, e);
  toolkit::CursorHidden hidden(s.tk.cursor);
  switch (result.redraw) {
    case TextRedraw::kNothing: return;
    case TextRedraw::kWindow: DrawEditorText(s, w); return;
    case TextRedraw::kScrolledUp:
    case TextRedraw::kScrolledDown:
      // The caret goes before the scroll, or its line would be shifted along with the text.
      DrawCaret(s, w, old_col, old_row, kPaper);
      Scroll(s, w, result.redraw == TextRedraw::kScrolledUp ? -1 : 1);
      DrawCaret(s, w, list.first_row, list.caret_row, kInk);
      return;
    case TextRedraw::kLine:
      // A line result comes from typing and deleting, which leave the caret on its row, so the
      // caret row is the row to redraw.
      DrawRow(s, w, list.caret_row, true);
      [[fallthrough]];
    case TextRedraw::kCaret:
      DrawCaret(s, w, old_col, old_row, kPaper);
      DrawCaret(s, w, list.first_row, list.caret_row, kInk);
      return;
  }
}

}  // namespace kbedit
