// Window records, the window stack and window drawing.
#include "toolkit/windows.h"

#include "pc/dos/run_error.h"
#include "toolkit/toolkit.h"

#include <algorithm>
#include <cstdlib>

namespace toolkit {
namespace {

// Keeps the stack of open windows and draws their frames and titles from the records. Open windows
// stand at entries 1 to depth with the top one last; entry 0 is not used, and freed entries go
// back to kNoWindow. Pushing a new window and popping change only the stack, so drawing and saving
// the screen are left to the caller. The title takes its colour from the text writer's foreground,
// which RaiseWindow sets to 0 for the top window and 7 for the one it replaces.
WindowStack& Stack(Toolkit& tk) { return tk.windows.stack; }

void SolidBar(Toolkit& tk, int colour, int x1, int y1, int x2, int y2) {
  tk.graph.SetFillStyle(pc::graph::kSolidFill, colour);
  tk.graph.Bar(x1, y1, x2, y2);
}

}  // namespace

WindowRecord& Window(Toolkit& tk, int w) { return KbWindow(tk, w); }

KbWindowRecord& KbWindow(Toolkit& tk, int w) {
  pc::CheckRange(w, kWindowCount);
  return tk.windows.records[static_cast<std::size_t>(w)];
}

void ClearWindowStack(Toolkit& tk) {
  Stack(tk).entries.fill(kNoWindow);
  Stack(tk).depth = 0;
}

std::uint8_t CurrentWindow(Toolkit& tk) {
  const WindowStack& s = Stack(tk);
  if (!tk.profile->stack_range_stop && s.depth == 0) return kNoWindow;
  // An empty stack gives -1 here and so stops.
  pc::CheckRange(s.depth - 1, kStackDepth);
  return s.entries[s.depth];
}

std::uint8_t WindowBelowTop(Toolkit& tk) {
  const WindowStack& s = Stack(tk);
  return s.depth <= 1 ? kNoWindow : s.entries[s.depth - 1u];
}

// Needs no depth check: on an empty stack entry 1 holds kNoWindow, because clearing and popping
// write it back.
std::uint8_t BottomWindow(Toolkit& tk) { return Stack(tk).entries[1]; }

void PopWindow(Toolkit& tk) {
  WindowStack& s = Stack(tk);
  if (s.depth == 0) return;
  s.entries[s.depth] = kNoWindow;
  --s.depth;
}

void PopAllWindows(Toolkit& tk) {
  while (Stack(tk).depth > 0) PopWindow(tk);
}

void PushWindow(Toolkit& tk, std::uint8_t w) {
  WindowStack& s = Stack(tk);
  // Searched before the limit is tested, so an open window can still be raised when ten are open.
  for (int i = 1; i <= s.depth; ++i)
    if (s.entries[static_cast<std::size_t>(i)] == w) {
      RaiseWindow(tk, w);
      return;
    }
  if (!tk.profile->stack_range_stop && s.depth >= kStackDepth) return;
  pc::CheckRange(s.depth, kStackDepth);  // an eleventh window is a range error
  ++s.depth;
  s.entries[s.depth] = w;
}

// With 3, 5, 8 on the stack, raising 3 redraws the title of 8 in colour 7, reorders to 5, 8, 3 and
// draws the title of 3 in colour 0. If w is not open, only the first redraw happens and the
// foreground stays 7.
void RaiseWindow(Toolkit& tk, std::uint8_t w) {
  WindowStack& s = Stack(tk);
  tk.text.state().foreground = 7;
  if (s.depth == 0 && !tk.profile->stack_range_stop) return;
  DrawWindowTitle(tk, Window(tk, CurrentWindow(tk)));
  int position = 0;
  for (int i = s.depth; i >= 1; --i)
    if (s.entries[static_cast<std::size_t>(i)] == w) {
      position = i;
      break;
    }
  if (position == 0) return;
  for (int i = position; i < s.depth; ++i) s.entries[static_cast<std::size_t>(i)] = s.entries[static_cast<std::size_t>(i) + 1];
  s.entries[s.depth] = w;
  tk.text.state().foreground = 0;
  DrawWindowTitle(tk, Window(tk, w));
}

bool IsWindowOpen(Toolkit& tk, std::uint8_t w) {
  const WindowStack& s = Stack(tk);
  for (int i = 1; i <= s.depth; ++i)
    if (s.entries[static_cast<std::size_t>(i)] == w) return true;
  return false;
}

void DrawWindow(Toolkit& tk, const WindowRecord& r) {
  CursorHidden hidden(tk.cursor);
  const int h = r.title_bar_height, nb = r.title_button_count;
  // The write mode outlasts the routine that set it; in an XOR mode the frame lines would mix with
  // the bar beneath them.
  tk.graph.SetWriteMode(pc::graph::kCopyMode);
  SolidBar(tk, 15, r.x1, r.y1, r.x2, r.y2);
  tk.graph.SetLineStyle(pc::graph::kSolidLine, 0, pc::graph::kNormalWidth);
  tk.graph.SetColour(8);
  tk.graph.Rectangle(r.x1, r.y1, r.x2, r.y2);
  tk.graph.Rectangle(r.x1 + 4, r.y1 + h + 13, r.x2 - 4, r.y2 - 4);
  // Leaves 24 pixels on the left for the close box and 24 on the right for each title button: x1 =
  // 100, x2 = 400 and two buttons give a frame from 128 to 348.
  tk.graph.Rectangle(r.x1 + 28, r.y1 + 4, r.x2 - 4 - 24 * nb, r.y1 + h + 9);
  ClearWindowClient(tk, r);
  FillTitleBar(tk, r);
  DrawWindowTitle(tk, r);
}

void ClearWindowClient(Toolkit& tk, const WindowRecord& r) {
  CursorHidden hidden(tk.cursor);
  SolidBar(tk, r.fill_colour, r.x1 + 5, r.y1 + r.title_bar_height + 14, r.x2 - 5, r.y2 - 5);
}

void FillTitleBar(Toolkit& tk, const WindowRecord& r) {
  CursorHidden hidden(tk.cursor);
  // One pixel inside the frame drawn by DrawWindow, so the fill does not cover its lines.
  SolidBar(tk, r.colours >> 4, r.x1 + 29, r.y1 + 5, r.x2 - 5 - 24 * r.title_button_count, r.y1 + r.title_bar_height + 8);
}

void DrawWindowTitle(Toolkit& tk, const WindowRecord& r) {
  CursorHidden hidden(tk.cursor);
  // Title cells of 8 pixels: x1 = 100, x2 = 400 and two buttons give 212 / 8 = 26. A title of 10
  // characters is then indented 16 * 4 = 64 pixels to centre it; one longer than 26 is cut.
  const int n = std::abs(r.x2 - r.x1 - 40 - 24 * r.title_button_count) / 8;
  const int length = static_cast<int>(r.title.size());
  const int indent = length < n ? (n - length) * 4 : 0;
  const std::string_view title = r.title.view().substr(0, static_cast<std::size_t>(std::min(n, length)));
  tk.text.DrawTextTransparent(static_cast<std::int16_t>(r.x1 + 32 + indent), static_cast<std::int16_t>(r.y1 + 8), title);
}

void SetShellPalette(Toolkit& tk) {
  tk.saved_palette = tk.graph.GetPalette();
  // The record carries 15 entries; entry 15 keeps its value.
  std::array<int, 16> values{};
  std::copy(tk.profile->palette.begin(), tk.profile->palette.end(), values.begin());
  values[15] = -1;
  tk.graph.SetAllPalette(values);
}

}  // namespace toolkit
