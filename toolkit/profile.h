// The two editions of the window and event toolkit, as the small table of
// what differs between them: the shell and the solvers draw every window's
// title buttons with one global set of symbols and take control characters
// into text fields; the knowledge-base editor gives each window its own
// icons and behaviour flags, draws a line caret and accepts only printable
// characters. Every routine of the toolkit reads its edition from here.
#pragma once

#include <array>
#include <cstdint>

namespace toolkit {

enum class CaretStyle : std::uint8_t {
  kXorUnderline,  // two XOR rows under the cell; drawing it twice erases it
  kLine,          // one line in copy mode: drawn in colour 0, erased in 15
};

struct Profile {
  // Title-button glyphs from the window's own icons (else the global set).
  bool window_icons;
  // A key button is drawn in every state but hidden, even when it already
  // shows the face asked for (else only from the opposite state).
  bool redraw_key_buttons_always;
  // The button label's first character chooses plain or paired cells and is
  // not shown (else the caller passes the mode).
  bool label_mode_in_text;
  CaretStyle caret;
  // Text fields take the control characters 18..25 and 28..31 as well.
  bool types_control_characters;
  // A click on a focused text field: the caret goes to column
  // (x - X - offset) div 8, cut at the end of the text when asked.
  int caret_click_offset;
  bool caret_click_stops_at_text_end;
  // Pixels right of a check box's X in which a click counts.
  int check_box_hit_width;
  // Focusing and unfocusing leave alone a field whose window is not open.
  bool focus_skips_closed_windows;
  // The stack routines stop with a range error at their limits (else they
  // answer "no window" and ignore a push beyond ten).
  bool stack_range_stop;
  // Palette entries 0..14 (entry 15 keeps its value).
  std::array<int, 15> palette;
};

inline constexpr Profile kShellProfile{
    .window_icons = false,
    .redraw_key_buttons_always = false,
    .label_mode_in_text = false,
    .caret = CaretStyle::kXorUnderline,
    .types_control_characters = true,
    .caret_click_offset = 0,
    .caret_click_stops_at_text_end = true,
    .check_box_hit_width = 16,
    .focus_skips_closed_windows = false,
    .stack_range_stop = true,
    .palette = {0, 1, 16, 25, 44, 12, 20, 7, 56, 35, 23, 31, 15, 47, 55},
};

inline constexpr Profile kEditorProfile{
    .window_icons = true,
    .redraw_key_buttons_always = true,
    .label_mode_in_text = true,
    .caret = CaretStyle::kLine,
    .types_control_characters = false,
    .caret_click_offset = 4,
    .caret_click_stops_at_text_end = false,
    .check_box_hit_width = 24,
    .focus_skips_closed_windows = true,
    .stack_range_stop = false,
    .palette = {0, 1, 2, 25, 44, 12, 20, 7, 56, 35, 23, 31, 39, 47, 55},
};

}  // namespace toolkit
