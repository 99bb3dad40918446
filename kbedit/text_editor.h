// The line editor of the text windows: one event applied to a window's part
// of the text lines, with its caret and its scrolling. It changes the lines
// and the window's list record and says what the window must draw.
#pragma once

#include "kbedit/record_store.h"
#include "toolkit/event_ring.h"
#include "toolkit/list_record.h"

namespace kbedit {

// A text window's list record holds its caret column in first_row, its caret
// row (from 1) in caret_row, its first visible line (from 0 within its part)
// in top_item, its rows r in rows (r + 1 lines are shown) and its line count
// in item_count.
struct TextWindowFrame {
  int part = 0;  // the first of the window's text lines
  int x1 = 0;    // the window's top-left corner, for the mouse
  int y1 = 0;
};

enum class TextRedraw {
  kNothing,
  kCaret,         // the caret moved
  kLine,          // line `line` changed (the caret may have moved along it)
  kScrolledUp,    // the area moves down a row and the new top line is drawn
  kScrolledDown,  // the area moves up a row and the new bottom line is drawn
  kWindow,        // every line may have changed
};

struct TextEditResult {
  TextRedraw redraw = TextRedraw::kNothing;
  int line = 0;  // the changed line, within KbTextLines
};

inline constexpr int kTextColumns = 40;
// The Insert toggle of the shift flags a key event carries in its x.
inline constexpr std::uint16_t kInsertToggle = 0x80;

TextEditResult EditTextLines(KbTextLines& lines, const TextWindowFrame& frame, toolkit::ListRecord& window,
                             const toolkit::CurrentEvent& event);

}  // namespace kbedit
