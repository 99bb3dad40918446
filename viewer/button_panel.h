// The `ButtonPanel` at the right edge of the screen: ten buttons, each the
// key it stands for.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

namespace viewer {

struct PanelButton {
  int top, bottom;  // rows of the click, both exclusive
  int icon;
  int icon_y;       // where the icon is drawn, at x 565
  std::uint8_t character, scan;
};

inline constexpr int kPanelIconX = 565;
inline constexpr std::array<PanelButton, 10> kPanelButtons = {{
    {20, 49, 0, 20, 0, 0x3B},     // F1
    {51, 80, 2, 51, 0, 0x3C},     // F2
    {82, 111, 7, 82, 0, 0x3D},    // F3
    {113, 142, 1, 113, 0, 0x3E},  // F4
    {144, 173, 8, 144, 0, 0x40},  // F6
    {175, 204, 5, 175, 9, 0},     // Tab
    {206, 235, 3, 206, 0, 0x49},  // PgUp
    {237, 266, 4, 237, 0, 0x51},  // PgDn
    {268, 297, 9, 268, 0, 0x44},  // F10
    {299, 320, 10, 303, 27, 0},   // Esc
}};
inline constexpr std::size_t kF10Button = 8;

// Whether a click lies on the panel at all (565 < x < 630, 20 < y < 320).
bool OnPanel(int x, int y);
// The button under a click on the panel; nothing between two rows or off the panel.
std::optional<PanelButton> PanelButtonAt(int x, int y);

}  // namespace viewer
