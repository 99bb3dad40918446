// The host keyboard of the window (SDL scan codes, which name key
// positions whatever the layout) as PC keys.
#pragma once

#include <cstdint>

namespace pc {

struct PcKey {
  std::uint8_t scan = 0;  // 0: the PC has no such key
  bool extended = false;  // a grey key
  bool typing = false;    // a key of the typing block: its character comes as typed text
};

// SDL_Scancode value to the PC key at that position.
PcKey PcKeyOfSdl(int sdl_scancode);

}  // namespace pc
