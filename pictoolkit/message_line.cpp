/*
 * Splits a message line into coloured characters, marked spans and inline pictures, then draws it
 * through the program's services. The layout step touches no screen: it gives each byte position a
 * colour or -1, and the drawing step turns positions into cells. The text colour is read from the
 * kit before the layout and stored back after it, so lines must be processed in order. The pointer
 * mark is separate and restores the pixels it changes.
 */
#include "pictoolkit/message_line.h"

#include <algorithm>
#include <set>
#include <utility>

namespace pictoolkit {

namespace {

constexpr int kPlainColour = 1;
constexpr int kLetterColour = 5;
constexpr int kDigitColour = 9;
constexpr int kPointerMarkMs = 70;

// A digit depends on the colour before it: in "A1 2" the 1 follows a letter and stays 5, while the
// space resets to 1 and the 2 gets 9. The letter range also takes in signs such as "[" and "_".
int ColourOf(std::uint8_t c, int colour) {
  if (c > '@' && c < 128) return kLetterColour;
  if (c >= '0' && c <= '9') return colour == kLetterColour ? kLetterColour : kDigitColour;
  return kPlainColour;
}

}  // namespace

MessageLineLayout LayOutMessageLine(std::string_view text, int colour, const MessageLineRules& rules) {
  MessageLineLayout out;
  // When neither byte occurs both searches give npos, and substr then takes the whole text.
  const std::size_t end = std::min(text.find('\1'), text.find('\0'));
  const std::string_view line = text.substr(0, end);
  // Positions start as not drawn, so delimiters and picture names need no further marking.
  out.colours.assign(line.size(), -1);
  char open = 0;  // the delimiter of the span we are in, 0 outside
  std::size_t span_start = 0;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const auto c = static_cast<std::uint8_t>(line[i]);
    // A picture's name and its two marks are not drawn; an "&" the line
    // does not close is a character like the others.
    if (open == 0 && c == '&' && rules.inline_pictures) {
      if (const std::size_t close = line.find('&', i + 1); close != std::string_view::npos) {
        out.pictures.push_back({static_cast<int>(i), std::string(line.substr(i + 1, close - i - 1))});
        // The loop's own step then passes the closing mark. In "a&pic&b" the picture is at
        // position 1 and "b" is coloured at position 6.
        i = close;
        continue;
      }
    }
    // Only the delimiter that opened a span closes it; an "@" inside a "$" span is drawn like any
    // other character.
    if (open == 0 && (c == '$' || c == '@')) {
      open = static_cast<char>(c);
      span_start = i;
      colour = kSpanColour;
    } else if (open != 0 && c == static_cast<std::uint8_t>(open)) {
      // The length counts the opening delimiter but not the closing one: "ab$cd$e" gives start 2
      // and length 3.
      if (out.spans.size() < kMaxLineSpans)
        out.spans.push_back({static_cast<int>(span_start), static_cast<int>(i - span_start)});
      open = 0;
      colour = kPlainColour;
    } else {
      if (open == 0 && rules.colours_by_kind) colour = ColourOf(c, colour);
      out.colours[i] = colour;
    }
  }
  // A span the line does not close runs to its end.
  if (open != 0 && out.spans.size() < kMaxLineSpans)
    out.spans.push_back({static_cast<int>(span_start), static_cast<int>(line.size() - span_start)});
  // An unclosed span leaves 4 here, so the next line begins with that colour, though not inside a
  // span.
  out.end_colour = colour;
  return out;
}

// With draw off the spans and the carried colour are still updated, so a line can be measured or
// skipped without upsetting the next.
int DrawEditionMessageLine(ToolkitState& kit, int x, int y, int visible_length, int cell_width, std::string_view text,
                           bool draw, std::array<MarkedSpan, kMaxLineSpans>& spans, const MessageLineRules& rules,
                           const InlinePictureDrawer& draw_picture) {
  const MessageLineLayout layout = LayOutMessageLine(text, kit.text_colour, rules);
  if (draw && kit.services.draw_glyph) {
    // Undrawn positions still take up a cell, so the text after a delimiter or picture name keeps
    // its place.
    const int shown = std::min(visible_length, static_cast<int>(layout.colours.size()));
    for (int i = 0; i < shown; ++i) {
      const int colour = layout.colours[static_cast<std::size_t>(i)];
      if (colour >= 0)
        kit.services.draw_glyph(x + 7 + i * cell_width, y + 25, static_cast<std::uint8_t>(text[static_cast<std::size_t>(i)]),
                                colour);
    }
  }
  if (draw && draw_picture)
    for (const InlinePicture& picture : layout.pictures)
      if (picture.position < visible_length) draw_picture(picture, x + 7 + picture.position * cell_width, y + 25);
  kit.text_colour = layout.end_colour;
  // The layout records at most kMaxLineSpans, so the copy fits; entries beyond the returned count
  // keep their old values.
  std::copy(layout.spans.begin(), layout.spans.end(), spans.begin());
  return static_cast<int>(layout.spans.size());
}

int DrawMessageLine(ToolkitState& kit, int x, int y, int visible_length, int cell_width, std::string_view text,
                    bool draw, std::array<MarkedSpan, kMaxLineSpans>& spans) {
  return DrawEditionMessageLine(kit, x, y, visible_length, cell_width, text, draw, spans, {}, {});
}

void FlashPointerMark(ToolkitState& kit, int x, int y, bool button_down) {
  // Each pixel of the mark once, so that where its lines meet XOR does not
  // take it away again.
  std::set<std::pair<int, int>> mark;
  if (!button_down) {
    for (int d = -5; d <= 5; ++d) {
      mark.insert({x + d, y});
      mark.insert({x, y + d});
    }
  } else {
    for (const int side : {1, -1}) {
      for (int t = 0; t <= 10; ++t) {
        // The half width grows by one every second row: 0, 1, 1, 2, 2, up to 5 at row 10, where
        // the base line closes the triangle.
        const int half = (t + 1) / 2;
        mark.insert({x - half, y + side * t});
        mark.insert({x + half, y + side * t});
      }
      for (int d = -5; d <= 5; ++d) mark.insert({x + d, y + side * 10});
    }
  }
  pc::Graph& g = kit.graph;
  const int colour = g.Colour();
  // XOR with 15 undoes itself: pixel 1 becomes 14, then 1 again. Pixels off the screen are skipped
  // both times.
  auto draw = [&] {
    for (const auto& [px, py] : mark)
      if (px >= 0 && px <= g.MaxX() && py >= 0 && py <= g.MaxY()) g.PutPixel(px, py, g.GetPixel(px, py) ^ 15);
  };
  draw();
  kit.delay(kPointerMarkMs);
  draw();
  g.SetColour(colour);
}

}  // namespace pictoolkit
