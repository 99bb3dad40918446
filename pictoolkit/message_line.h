// One line of a loaded message text as the text window and the file
// catalogue draw it: "$" opens and closes a link span, "@" a field span,
// the delimiters themselves are not drawn, and the other bytes take their
// colour by kind. Also the pointer mark drawn where the mouse is.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "pictoolkit/toolkit_state.h"

namespace pictoolkit {

inline constexpr int kMaxLineSpans = 5;
inline constexpr int kSpanColour = 4;

struct MarkedSpan {
  int start = 0;   // position of the opening delimiter
  int length = 0;  // characters from the opening delimiter to the closing one
};

// A line laid out: the spans recorded on it (at most five; more are drawn
// but not recorded), and each position's colour, -1 where nothing is drawn.
struct MessageLineLayout {
  std::vector<MarkedSpan> spans;
  std::vector<int> colours;
  int end_colour = 1;  // the text colour after the line
};

// The line is the text up to a byte 1 or 0; colour is the text colour in
// force before it.
MessageLineLayout LayOutMessageLine(std::string_view text, int colour);

// Draws the line's bytes whose positions are below the visible length at
// (x + 7 + i * cell, y + 25) when draw is set, and returns the number of
// spans recorded into spans. The text colour carries over to the next call.
int DrawMessageLine(ToolkitState& kit, int x, int y, int visible_length, int cell_width, std::string_view text,
                    bool draw, std::array<MarkedSpan, kMaxLineSpans>& spans);

// The pointer mark in XOR white for 70 ms: a cross of 5 pixels each way,
// or with a button down two triangles meeting at (x, y).
void FlashPointerMark(ToolkitState& kit, int x, int y, bool button_down);

}  // namespace pictoolkit
