// The screen under a window, saved before it opens and put back when it
// closes: one heap image, two halves split at fixed screen rows, or row by
// row in a file named after the window number when the heap is short.
#pragma once

#include <cstdint>

namespace toolkit {

struct Toolkit;

inline constexpr std::uint8_t kSavedNothing = 0;
inline constexpr std::uint8_t kSavedImage = 1;
inline constexpr std::uint8_t kSavedHalves = 2;
inline constexpr std::uint8_t kSavedInFile = 3;
// Nothing could be saved (the background file failed): the closing window's
// area is redrawn from the windows beneath it instead.
inline constexpr std::uint8_t kSavedRedraw = 4;

void SaveUnderWindow(Toolkit& tk, std::uint8_t w);
void RestoreUnderWindow(Toolkit& tk, std::uint8_t w);

}  // namespace toolkit
