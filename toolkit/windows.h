// The window layer of the toolkit: the table of window records by number,
// the stack of open windows whose top receives the events, the handler
// tables by window number, and the drawing of frames, title bars and
// client areas.
#pragma once

#include "formats/pstring.h"

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

namespace toolkit {

struct Toolkit;

inline constexpr int kWindowCount = 71;     // window numbers 0..70
inline constexpr int kStackDepth = 10;
inline constexpr std::uint8_t kNoWindow = 255;
inline constexpr int kHandlerCount = 101;  // handler tables 0..100
inline constexpr int kFunctionKeySlot = 90;  // EventTable 90..97: F1..F8

struct WindowRecord {
  std::int16_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // outer corners, inclusive
  std::uint8_t fill_colour = 15;
  std::uint8_t title_bar_height = 0;
  std::uint8_t title_button_count = 0;
  std::uint8_t colours = 0;  // high nibble: title-bar colour
  formats::PString<40> title;
  // The screen under the window while it is open (save-under).
  std::vector<std::uint8_t> saved_image;
  std::vector<std::uint8_t> second_half;
  std::uint8_t save_mode = 0;  // 0 nothing, 1 one image, 2 two halves, 3 background file
};

// Behaviour flags of a window in the knowledge-base editor's edition.
inline constexpr std::uint8_t kFlagNoFunctionKeys = 0x20;  // the key bar is not dispatched; modal
inline constexpr std::uint8_t kFlagTabToBottom = 0x40;     // Tab activates the bottom window
inline constexpr std::uint8_t kFlagHelpKeysOnly = 0x80;    // only F1 and F4 are dispatched; modal

// The record with the editor's additions: behaviour flags and the glyphs of
// title button 0 (the close box) and buttons 1..5. The shell's edition
// leaves them unused.
struct KbWindowRecord : WindowRecord {
  std::uint8_t flags = 0;
  std::array<std::uint16_t, 6> icons{};
};

struct WindowStack {
  std::uint8_t depth = 0;
  std::array<std::uint8_t, kStackDepth + 1> entries{};  // positions 1..10; free entries 255
};

using Routine = std::function<void()>;
inline void DoNothing() {}

struct WindowTable {
  std::array<KbWindowRecord, kWindowCount> records{};
  WindowStack stack;
  std::array<Routine, kHandlerCount> draw_table;
  std::array<Routine, kHandlerCount> event_table;
  WindowTable() {
    draw_table.fill(DoNothing);
    event_table.fill(DoNothing);
    stack.entries.fill(kNoWindow);
  }
};

// The record of window w; a number above 70 is a range error stop.
WindowRecord& Window(Toolkit& tk, int w);
KbWindowRecord& KbWindow(Toolkit& tk, int w);

void ClearWindowStack(Toolkit& tk);
// The top window; on an empty stack a range error stop in the shell's
// edition, kNoWindow in the editor's.
std::uint8_t CurrentWindow(Toolkit& tk);
std::uint8_t WindowBelowTop(Toolkit& tk);
std::uint8_t BottomWindow(Toolkit& tk);
void PopWindow(Toolkit& tk);
void PopAllWindows(Toolkit& tk);
void PushWindow(Toolkit& tk, std::uint8_t w);
void RaiseWindow(Toolkit& tk, std::uint8_t w);
bool IsWindowOpen(Toolkit& tk, std::uint8_t w);

void DrawWindow(Toolkit& tk, const WindowRecord& record);
void ClearWindowClient(Toolkit& tk, const WindowRecord& record);
void FillTitleBar(Toolkit& tk, const WindowRecord& record);
void DrawWindowTitle(Toolkit& tk, const WindowRecord& record);
// Palette entries 0..14 of the toolkit's edition; the old palette is kept.
void SetShellPalette(Toolkit& tk);

}  // namespace toolkit
