// What a presenter shows of the machine: the visible graphics page, or the
// text screen while graphics are closed, with the driver's mouse cursor as
// an overlay (never in video memory); screenshots of it.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "pc/machine/machine.h"

namespace pc::display {

inline constexpr std::size_t kPixels = static_cast<std::size_t>(kScreenWidth) * kScreenHeight;

// 640x350 pixels 0x00RRGGBB of what the monitor shows.
void RenderScreen(const MachineBlock& m, std::span<std::uint32_t> out);
// The mouse cursor over a rendered picture, when the driver shows it.
void DrawCursor(const MachineBlock& m, std::span<std::uint32_t> out);

// stem.png (the picture without the cursor) and stem.planes (the four
// planes of the visible page; of the text picture in text mode).
bool Screenshot(const MachineBlock& m, const std::string& stem);

// Tells whether anything the screen shows changed since the last call.
class ScreenWatch {
 public:
  bool Changed(const MachineBlock& m);

 private:
  std::vector<std::uint8_t> last_;
};

}  // namespace pc::display
