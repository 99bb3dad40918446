// One line of a loaded message text as the text window and the file
// catalogue draw it: "$" opens and closes a link span, "@" a field span,
// the delimiters themselves are not drawn, and the other bytes take their
// colour by kind (or, in an edition without colours by kind, the text
// colour; an edition may name inline pictures between two "&"). Also the
// pointer mark drawn where the mouse is.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "pictoolkit/toolkit_state.h"

namespace pictoolkit {

inline constexpr int kMaxLineSpans = 5;
inline constexpr int kSpanColour = 4;
inline constexpr int kLineRowHeight = 12;  // of the text window's rows

struct MarkedSpan {
  int start = 0;   // position of the opening delimiter
  int length = 0;  // characters from the opening delimiter to the closing one
};

// A picture named in a line: the position of the "&" that opens its name.
struct InlinePicture {
  int position = 0;
  std::string name;
};

// A line laid out: the spans recorded on it (at most five; more are drawn
// but not recorded), each position's colour (-1 where nothing is drawn) and
// the pictures it names.
struct MessageLineLayout {
  std::vector<MarkedSpan> spans;
  std::vector<int> colours;
  std::vector<InlinePicture> pictures;
  int end_colour = 1;  // the text colour after the line
};

// How an edition lays a line out: colours by the kind of character (else
// every character in the text colour: 4 in a span, 1 after it), and
// whether a name between two "&" outside a span is a picture.
struct MessageLineRules {
  bool colours_by_kind = true;
  bool inline_pictures = false;
};

// The line is the text up to a byte 1 or 0; colour is the text colour in
// force before it.
MessageLineLayout LayOutMessageLine(std::string_view text, int colour, const MessageLineRules& rules = {});

// Draws a picture of a line with its top-left corner at (x, y).
using InlinePictureDrawer = std::function<void(const InlinePicture& picture, int x, int y)>;

// Draws the line's bytes whose positions are below the visible length at
// (x + 7 + i * cell, y + 25) when draw is set, and its pictures that start
// there, and returns the number of spans recorded into spans. The text
// colour carries over to the next call.
int DrawEditionMessageLine(ToolkitState& kit, int x, int y, int visible_length, int cell_width, std::string_view text,
                           bool draw, std::array<MarkedSpan, kMaxLineSpans>& spans, const MessageLineRules& rules,
                           const InlinePictureDrawer& draw_picture);
// The same by the toolkit's own rules.
int DrawMessageLine(ToolkitState& kit, int x, int y, int visible_length, int cell_width, std::string_view text,
                    bool draw, std::array<MarkedSpan, kMaxLineSpans>& spans);

// The pointer mark in XOR white for 70 ms: a cross of 5 pixels each way,
// or with a button down two triangles meeting at (x, y).
void FlashPointerMark(ToolkitState& kit, int x, int y, bool button_down);

}  // namespace pictoolkit
