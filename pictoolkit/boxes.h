// Bevelled boxes, window boxes with their title bar, XOR bars and the
// marks of a list's current line.
#pragma once

#include <string>

#include "pictoolkit/toolkit_state.h"

namespace pictoolkit {

// The two subtitles that are button marks, not texts, in the picture
// editor's edition: "w" draws the four title-bar buttons, "e" their arrow
// forms. Other editions name their own marks.
inline constexpr char kSubtitleButtons[] = "w";
inline constexpr char kSubtitleArrows[] = "e";

// A bar in the current fill colour outlined in colour 8; raised (flat = 0)
// with light edges at the top and left, else flat.
void DrawBevelBox(ToolkitState& kit, int x, int y, int w, int h, int flat);

// Kind -1 draws only the vertical scroll-bar column at the right edge;
// every other kind a raised box in the fill colour with its title bar
// (a plain 3-D bar in an edition of plain boxes, less high with the
// buttons' subtitle where the edition says so). Heights below 20 become
// 30, widths below 20 become 20. A title too long for the bar is cut in
// the caller's string.
void DrawWindowBox(ToolkitState& kit, int x, int y, int w, int h, int kind, int fill_colour, std::string& title,
                   const std::string& subtitle);

// The title bar in the bar colour: 28 high with a real subtitle, else 23;
// the title centred in 8-pixel cells; the edition's subtitle marks draw
// buttons.
void DrawTitleBar(ToolkitState& kit, int x, int y, int w, int h, int kind, int bar_colour, std::string& title,
                  const std::string& subtitle);

// The cells of a title bar w wide, and the first cell of a text centred in
// them; a text of that many cells or more is cut to them and starts at 0.
int TitleCells(int w);
int CentreInCells(std::string& text, int cells);

// Rows horizontal lines (x, y + i)-(x + width, y + i) in XOR.
void XorBar(ToolkitState& kit, int x, int y, int width, int rows);

// The XOR bar of a list's current line; a second call removes it.
void MarkListLine(ToolkitState& kit, int x, int y, int type, int current, int first);

}  // namespace pictoolkit
