// Start and end of the graphics mode and the fixed screens of the picture
// programs: the loading screen, the right-hand key columns and the title
// screens.
#pragma once

#include <cstdint>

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

}  // namespace pictoolkit
