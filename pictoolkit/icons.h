// The button icons of the picture programs: two tables of kit buffers (the
// normal and the pressed look of icons 0-29) that the program fills at its
// start, and the drawing of an icon with its black frame. Icons 0-14 are key
// buttons (65 x 28), 15-29 small buttons (20 x 12); 28 is the scroll thumb.
#pragma once

#include <array>

#include "imaging/virtual_buffer.h"

namespace pictoolkit {

struct PicToolkit;

inline constexpr int kIconCount = 30;
inline constexpr int kFirstSmallIcon = 15;
inline constexpr int kScrollThumbIcon = 28;

struct IconTables {
  std::array<imaging::KitBuffer, kIconCount> normal{};
  std::array<imaging::KitBuffer, kIconCount> pressed{};
};

// The frame (key buttons (x-1, y-1)-(x+65, y+28), small icons (x-1, y-1)-
// (x+20, y+12), none for the scroll thumb) in black, then the normal look of
// icon n at (x, y) of the active page. An icon outside 0-29 draws nothing.
void DrawIcon(PicToolkit& tk, int x, int y, int n);

}  // namespace pictoolkit
