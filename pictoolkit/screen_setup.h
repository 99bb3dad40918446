// Start and end of the graphics mode and the fixed screens of the picture
// programs: the loading screen, the right-hand key columns and the title
// screens.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

namespace pictoolkit {

struct ToolkitState;

enum ScreenType : int {
  kStartGraphics = 0,
  kEndGraphics = 3,
  kLoadingScreen = 6,
  kTenKeyColumn = 7,
  kSixKeyColumn = 8,
  kViewerTitle = 77,
  kSystemTitle = 1,  // any other type
};

// 0 on success; for kStartGraphics on failure the key pressed after the
// console messages (the program decides what follows).
std::int16_t SetUpScreen(ToolkitState& tk, int type);

// A right-hand column of ten key buttons: button n's icon at (565, y[n])
// and cell n of the legend (ten cells of ten characters, each drawn from
// its second character) at (x, y[n] + 9), in the font, colour and style
// given; the normal font is loaded again afterwards.
struct KeyColumn {
  std::string_view legend;
  std::array<int, 10> icons;
  std::array<int, 10> y;
  int text_x;
  std::string_view font;
  int text_colour;
  int style;
};
void DrawKeyColumn(ToolkitState& tk, const KeyColumn& column);

// A title screen: palette entries set, the whole screen filled, the title
// bar (0, 0)-(639, 15) and the status line filled with the bar colour, the
// normal font loaded, and the title and the loading text drawn in the style
// given in the current text colour.
struct TitleScreen {
  std::array<std::pair<int, int>, 3> palette;  // (entry, value); entry -1 for none
  int fill_colour;
  int bar_colour;
  int line_colour;
  std::string_view title;
  int title_x;
  std::string_view loading;
  int style;
};
void DrawTitleScreen(ToolkitState& tk, const TitleScreen& screen);

}  // namespace pictoolkit
