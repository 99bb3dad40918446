// The graphics library: text in the built-in 8x8 font.
#include "pc/video/graph.h"

namespace pc {

// Draws strings in an 8x8 bitmap font, enlarged by a whole factor and optionally turned to run
// upwards. The style and justification calls only store settings in text_, which the later
// measuring and drawing calls read. OutTextXY works out the start from the justification and
// passes the bytes one by one to DrawGlyph, while OutText does the same from the current position.
void Graph::SetTextStyle(int font, int direction, int size) {
  if (font != graph::kDefaultFont) {
    result_ = graph::kInvalidFontNum;
    return;
  }
  text_.font = font;
  text_.direction = direction == graph::kVerticalDir ? graph::kVerticalDir : graph::kHorizontalDir;
  // The size is held to 1..10: 0 becomes 1 and 12 becomes 10.
  text_.size = size < 1 ? 1 : (size > 10 ? 10 : size);
}

void Graph::SetTextJustify(int horizontal, int vertical) {
  // Both values are checked before either is stored, so a refused call leaves the old
  // justification whole.
  if (horizontal < 0 || horizontal > 2 || vertical < 0 || vertical > 2) {
    result_ = graph::kError;
    return;
  }
  text_.horizontal = horizontal;
  text_.vertical = vertical;
}

// This is the length along the run in either direction: two characters at size 2 give 32.
int Graph::TextWidth(std::string_view text) const {
  return static_cast<int>(text.size()) * 8 * text_.size;
}

int Graph::TextHeight(std::string_view) const { return 8 * text_.size; }

void Graph::DrawGlyph(int x, int y, std::uint8_t code) {
  const int size = text_.size;
  const std::uint8_t* glyph = graph::kFont8x8 + code * 8;
  for (int r = 0; r < 8; ++r) {
    for (int c = 0; c < 8; ++c) {
      // Clear bits are skipped, so whatever lies behind the text shows through.
      if (((glyph[r] >> (7 - c)) & 1) == 0) continue;
      // Vertical text runs upwards: glyph columns become rows from the bottom.
      const int gx = text_.direction == graph::kVerticalDir ? r : c;
      const int gy = text_.direction == graph::kVerticalDir ? 7 - c : r;
      for (int dy = 0; dy < size; ++dy)
        for (int dx = 0; dx < size; ++dx) PlotClipped(x + gx * size + dx, y + gy * size + dy, colour_, graph::kCopyPut);
    }
  }
}

void Graph::OutTextXY(int x, int y, std::string_view text) {
  const int length = TextWidth(text), height = TextHeight(text);
  const bool vertical = text_.direction == graph::kVerticalDir;
  // Justification moves the start along the text's run and across it.
  const int along = text_.horizontal == graph::kCenterText ? length / 2 : (text_.horizontal == graph::kRightText ? length : 0);
  const int across = text_.vertical == graph::kCenterText ? height / 2 : (text_.vertical == graph::kBottomText ? height : 0);
  // DrawGlyph takes a cell's top-left corner, so upward text subtracts one more step: at size 1,
  // left-justified, the first cell covers y - 8 to y - 1.
  const int step = 8 * text_.size;
  for (std::size_t k = 0; k < text.size(); ++k) {
    const int offset = static_cast<int>(k) * step;
    if (vertical)
      DrawGlyph(x - across, y + along - offset - step, static_cast<std::uint8_t>(text[k]));
    else
      DrawGlyph(x - along + offset, y - across, static_cast<std::uint8_t>(text[k]));
  }
  Done();
}

void Graph::OutText(std::string_view text) {
  OutTextXY(cp_.x, cp_.y, text);
  // Only horizontal, left-justified text moves the position, so that the next call continues where
  // this one ended.
  if (text_.direction == graph::kHorizontalDir && text_.horizontal == graph::kLeftText) cp_.x += TextWidth(text);
}

}  // namespace pc
