/*
 * Draws bevelled boxes, windows with a title bar and XOR bars through the graphics object in the
 * shared toolkit state. DrawWindowBox paints the body, then passes the same corner and the clamped
 * size to DrawTitleBar, which paints over the body's top and calls DrawIcon for the marks.
 * Differences between programs come from kit.edition; fonts and text go through optional services.
 */
#include "pictoolkit/boxes.h"

#include <algorithm>

#include "pictoolkit/hidden_pointer.h"
#include "pictoolkit/icons.h"

namespace pictoolkit {

namespace {

constexpr int kTitleBarColour = 11;

// Not a plain minimum: 19 becomes 30 while 20 stays 20.
int ClampHeight(int h) { return h < 20 ? 30 : h; }
int ClampWidth(int w) { return w < 20 ? 20 : w; }

bool IsButtonsSubtitle(const ToolkitEdition& e, const std::string& subtitle) {
  return subtitle == e.buttons_subtitle || (subtitle.empty() && e.empty_subtitle_shows_buttons);
}
bool IsArrowsSubtitle(const ToolkitEdition& e, const std::string& subtitle) {
  // Without the first test an edition with no arrows mark would match an empty subtitle.
  return !e.arrows_subtitle.empty() && subtitle == e.arrows_subtitle;
}
bool IsRealSubtitle(const ToolkitEdition& e, const std::string& subtitle) {
  return !subtitle.empty() && !IsButtonsSubtitle(e, subtitle) && !IsArrowsSubtitle(e, subtitle);
}

// A box in the current fill colour: bevelled, or a plain 3-D bar with an
// outline in colour 0 for an edition of plain boxes.
void DrawEditionBox(ToolkitState& kit, int x, int y, int w, int h, int flat) {
  if (!kit.edition.plain_boxes) {
    DrawBevelBox(kit, x, y, w, h, flat);
    return;
  }
  kit.graph.SetColour(0);
  kit.graph.Bar3D(x, y, x + w, y + h, 0, false);
}

}  // namespace

void DrawBevelBox(ToolkitState& kit, int x, int y, int w, int h, int flat) {
  pc::Graph& g = kit.graph;
  g.Bar(x, y, x + w, y + h);
  g.SetColour(8);
  g.Rectangle(x, y, x + w, y + h);
  // Only flat 0 goes on to the light edges; a value other than 0 or 1 keeps this second outline
  // but returns below.
  if (flat != 1) g.Rectangle(x + 1, y + 1, x + w - 1, y + h - 1);
  if (flat != 0) {
    g.Line(x, y + h, x + w, y + h);
    g.Line(x + w, y, x + w, y + h);
    return;
  }
  g.SetColour(15);
  g.Line(x + 1, y + 1, x + w - 1, y + 1);
  g.Line(x + 1, y + 1, x + 1, y + h - 1);
  g.Line(x + 2, y + 2, x + w - 2, y + 2);
  g.Line(x + 2, y + 2, x + 2, y + h - 2);
  g.SetColour(7);
  g.Line(x + 2, y + 2, x + 1, y + 1);
}

// Ten pixels go to the margins: w = 200 gives 190 / 8 = 23 cells. A very small w gives a negative
// count, which CentreInCells treats as 0.
int TitleCells(int w) { return (w - 10) / 8; }

int CentreInCells(std::string& text, int cells) {
  cells = std::max(cells, 0);
  if (static_cast<int>(text.size()) >= cells) {
    text.resize(static_cast<std::size_t>(cells));
    return 0;
  }
  // 10 characters in 23 cells start at 13 / 2 = 6, the odd cell staying on the right.
  return (cells - static_cast<int>(text.size())) / 2;
}

void DrawTitleBar(ToolkitState& kit, int x, int y, int w, int h, int kind, int bar_colour, std::string& title,
                  const std::string& subtitle) {
  (void)kind;
  pc::Graph& g = kit.graph;
  w = ClampWidth(w);
  h = ClampHeight(h);
  (void)h;
  g.SetColour(0);
  g.SetFillStyle(pc::graph::kSolidFill, bar_colour);
  const ToolkitEdition& e = kit.edition;
  const bool real_subtitle = IsRealSubtitle(e, subtitle);
  const int bar_height = real_subtitle ? 28 : 23;
  const ProgramServices& s = kit.services;
  if (s.load_font) s.load_font(real_subtitle ? "cegag.fon" : "chigh.fon");
  DrawEditionBox(kit, x + 4, y + 5, w - 8, bar_height - 5, 1);
  const int cells = TitleCells(w);
  const int pad = CentreInCells(title, cells);
  if (s.draw_text) s.draw_text(x + 8 * pad + 6, y + 7, title, 1);
  if (real_subtitle) {
    // Cut in a copy, since the caller's subtitle is const, unlike the title.
    std::string sub = subtitle;
    const int sub_pad = CentreInCells(sub, cells);
    if (s.draw_text) s.draw_text(x + 8 * sub_pad + 6, y + 17, sub, 1);
    return;
  }
  const bool buttons = IsButtonsSubtitle(e, subtitle);
  if (!buttons && !IsArrowsSubtitle(e, subtitle)) return;
  const int icons[4] = {buttons ? kIconTitleEnter : kIconArrowLeft, buttons ? kIconTitleHistory : kIconArrowRight,
                        buttons ? kIconTitleEnd : kIconArrowDown, buttons ? kIconTitleHome : kIconArrowUp};
  // From left to right the icons appear in the order 0, 1, 3, 2: the third entry is the outermost
  // on the right.
  const int xs[4] = {x + 8, x + 31, x + w - 27, x + w - 50};
  for (int i = 0; i < 4; ++i) DrawIcon(kit, xs[i], y + 8, icons[i]);
}

void DrawWindowBox(ToolkitState& kit, int x, int y, int w, int h, int kind, int fill_colour, std::string& title,
                   const std::string& subtitle) {
  pc::Graph& g = kit.graph;
  if (kind == -1) {
    g.SetColour(0);
    g.SetFillStyle(pc::graph::kSolidFill, 15);
    g.Bar3D(x + w - 30, y + 25, x + w - 4, y + h - 50, 0, false);
    DrawIcon(kit, x + w - 27, y + 30, kIconArrowUp);
    DrawIcon(kit, x + w - 27, y + h - 65, kIconArrowDown);
    return;
  }
  g.SetFillStyle(pc::graph::kSolidFill, fill_colour);
  // Shortened before the clamp, so a result below 20 still becomes 30. An empty subtitle that
  // shows buttons through the edition's flag does not match here unless the mark is empty too.
  if (subtitle == kit.edition.buttons_subtitle) h -= kit.edition.button_box_shorter;
  h = ClampHeight(h);
  w = ClampWidth(w);
  DrawEditionBox(kit, x, y, w, h, 0);
  DrawTitleBar(kit, x, y, w, h, kind, kTitleBarColour, title, subtitle);
}

void XorBar(ToolkitState& kit, int x, int y, int width, int rows) {
  const HiddenPointer hidden(kit);
  pc::Graph& g = kit.graph;
  g.SetWriteMode(pc::graph::kXorMode);
  for (int i = 0; i < rows; ++i) g.Line(x, y + i, x + width, y + i);
  // Left in XOR mode, later drawing would combine with the screen instead of replacing it.
  g.SetWriteMode(pc::graph::kCopyMode);
}

void MarkListLine(ToolkitState& kit, int x, int y, int type, int current, int first) {
  // XorBar's width is its last column: a bar of n pixels is n - 1 wide.
  if (type == 0) {
    XorBar(kit, x, y + 46 + 12 * (current - first), 3, 7);
    return;
  }
  const auto& widths = kit.edition.list_bar_widths;
  // Type 1 takes entry 0 of the table; a type outside it gets 190, a bar of 191 pixels.
  const int width = type >= 1 && type <= static_cast<int>(widths.size()) ? widths[static_cast<std::size_t>(type - 1)] : 190;
  XorBar(kit, x + 30, y + 46 + 13 * (current - first), width, 13);
}

}  // namespace pictoolkit
