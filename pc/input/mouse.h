// The mouse driver (INT 33h): presence and reset, the cursor's hide counter,
// position in 640x350 pixels, buttons, press and release counts, ranges,
// motion counters and the event handler with its condition mask. Host
// changes reach it at the poll points; the window draws the cursor.
#pragma once

#include <cstdint>

#include "pc/machine/device_state.h"

namespace pc::mouse {

inline constexpr int kLeft = 0, kRight = 1, kMiddle = 2;

// Condition bits of the event handler's mask and calls.
inline constexpr std::uint16_t kMoved = 0x01;
inline constexpr std::uint16_t kLeftPressed = 0x02, kLeftReleased = 0x04;
inline constexpr std::uint16_t kRightPressed = 0x08, kRightReleased = 0x10;
inline constexpr std::uint16_t kMiddlePressed = 0x20, kMiddleReleased = 0x40;

// Called at a poll point with the conditions that occurred, the buttons
// down and the position.
using EventHandler = void (*)(std::uint16_t conditions, std::uint16_t buttons, std::int16_t x, std::int16_t y);

// Function 0: true (AX = FFFFh) when a driver is installed; buttons = 2.
// Resets position, ranges, counters, hides the cursor, removes the handler.
bool Reset(int* buttons = nullptr);
void ShowCursor();  // function 1
void HideCursor();  // function 2

struct Status {
  std::uint16_t buttons;
  std::int16_t x, y;
};
Status GetStatus();                         // function 3 (a poll point)
void SetPosition(std::int16_t x, std::int16_t y);  // function 4

struct ButtonInfo {
  std::uint16_t buttons;  // down now
  std::uint16_t count;    // presses (releases) since the last call, which clears it
  std::int16_t x, y;      // where the last of them happened
};
ButtonInfo PressInfo(int button);    // function 5
ButtonInfo ReleaseInfo(int button);  // function 6
void SetHorizontalRange(std::int16_t min, std::int16_t max);  // function 7
void SetVerticalRange(std::int16_t min, std::int16_t max);    // function 8
// Function 0Bh: motion in mickeys since the last call (8 per 8 pixels
// across, 16 per 8 pixels down).
void ReadMotion(std::int16_t& dx, std::int16_t& dy);
// Function 0Ch: the handler and its conditions; mask 0 removes it.
void SetEventHandler(std::uint16_t mask, EventHandler handler);

// Whether the driver shows its cursor now (for presenters).
bool CursorShown(const MouseState& state);

// A host mouse event reaches the driver and, with report, the event handler
// (a run of moves is reported once, by its last).
void Deliver(const HostEvent& e, bool report = true);

}  // namespace pc::mouse
