// SDL scan codes to PC scan codes.
#include "pc/host/sdl_keys.h"

#include <SDL2/SDL_scancode.h>

namespace pc {

// Maps a host key position to a PC scan code with two flags, keeping no state between calls. Three
// contiguous SDL ranges (letters, digits, F1 to F10) are computed, and the remaining keys are
// searched in a table. The typing flag lets the window wait for the host's text instead of
// deriving a character from the scan code, while the extended flag separates keys that share one
// code, such as Enter and keypad Enter at 0x1C. A key found nowhere comes back with scan 0, which
// the window drops.
PcKey PcKeyOfSdl(int s) {
  // Letters and digits follow each other in both orders, but not in the same one.
  static constexpr std::uint8_t kLetters[26] = {0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17,
                                                0x24, 0x25, 0x26, 0x32, 0x31, 0x18, 0x19, 0x10, 0x13,
                                                0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C};
  // SDL numbers letters alphabetically, whereas PC codes follow the keyboard rows, hence the
  // lookup: Q is index 16 and gives 0x10.
  if (s >= SDL_SCANCODE_A && s <= SDL_SCANCODE_Z) return {kLetters[s - SDL_SCANCODE_A], false, true};
  // Both sides put 0 after 9, so one offset serves all ten digits: 1 gives 0x02 and 0 gives 0x02 +
  // 9 = 0x0B.
  if (s >= SDL_SCANCODE_1 && s <= SDL_SCANCODE_0) return {static_cast<std::uint8_t>(0x02 + s - SDL_SCANCODE_1), false, true};
  if (s >= SDL_SCANCODE_F1 && s <= SDL_SCANCODE_F10) return {static_cast<std::uint8_t>(0x3B + s - SDL_SCANCODE_F1), false, false};
  struct Entry { int sdl; std::uint8_t scan; bool extended; bool typing; };
  // Keypad keys are not marked as typing, so their characters follow from the scan code and the
  // Num Lock state and the host's own text for them is ignored. Keypad 7 and Home share 0x47 and
  // differ in the extended flag alone.
  static constexpr Entry kTable[] = {
      {SDL_SCANCODE_RETURN, 0x1C, false, false},   {SDL_SCANCODE_ESCAPE, 0x01, false, false},
      {SDL_SCANCODE_BACKSPACE, 0x0E, false, false}, {SDL_SCANCODE_TAB, 0x0F, false, false},
      {SDL_SCANCODE_SPACE, 0x39, false, true},     {SDL_SCANCODE_MINUS, 0x0C, false, true},
      {SDL_SCANCODE_EQUALS, 0x0D, false, true},    {SDL_SCANCODE_LEFTBRACKET, 0x1A, false, true},
      {SDL_SCANCODE_RIGHTBRACKET, 0x1B, false, true}, {SDL_SCANCODE_BACKSLASH, 0x2B, false, true},
      {SDL_SCANCODE_NONUSHASH, 0x2B, false, true}, {SDL_SCANCODE_SEMICOLON, 0x27, false, true},
      {SDL_SCANCODE_APOSTROPHE, 0x28, false, true}, {SDL_SCANCODE_GRAVE, 0x29, false, true},
      {SDL_SCANCODE_COMMA, 0x33, false, true},     {SDL_SCANCODE_PERIOD, 0x34, false, true},
      {SDL_SCANCODE_SLASH, 0x35, false, true},     {SDL_SCANCODE_NONUSBACKSLASH, 0x2B, false, true},
      {SDL_SCANCODE_CAPSLOCK, 0x3A, false, false}, {SDL_SCANCODE_SCROLLLOCK, 0x46, false, false},
      {SDL_SCANCODE_NUMLOCKCLEAR, 0x45, false, false}, {SDL_SCANCODE_INSERT, 0x52, true, false},
      {SDL_SCANCODE_HOME, 0x47, true, false},      {SDL_SCANCODE_PAGEUP, 0x49, true, false},
      {SDL_SCANCODE_DELETE, 0x53, true, false},    {SDL_SCANCODE_END, 0x4F, true, false},
      {SDL_SCANCODE_PAGEDOWN, 0x51, true, false},  {SDL_SCANCODE_RIGHT, 0x4D, true, false},
      {SDL_SCANCODE_LEFT, 0x4B, true, false},      {SDL_SCANCODE_DOWN, 0x50, true, false},
      {SDL_SCANCODE_UP, 0x48, true, false},        {SDL_SCANCODE_KP_DIVIDE, 0x35, true, false},
      {SDL_SCANCODE_KP_MULTIPLY, 0x37, false, false}, {SDL_SCANCODE_KP_MINUS, 0x4A, false, false},
      {SDL_SCANCODE_KP_PLUS, 0x4E, false, false},  {SDL_SCANCODE_KP_ENTER, 0x1C, true, false},
      {SDL_SCANCODE_KP_7, 0x47, false, false},     {SDL_SCANCODE_KP_8, 0x48, false, false},
      {SDL_SCANCODE_KP_9, 0x49, false, false},     {SDL_SCANCODE_KP_4, 0x4B, false, false},
      {SDL_SCANCODE_KP_5, 0x4C, false, false},     {SDL_SCANCODE_KP_6, 0x4D, false, false},
      {SDL_SCANCODE_KP_1, 0x4F, false, false},     {SDL_SCANCODE_KP_2, 0x50, false, false},
      {SDL_SCANCODE_KP_3, 0x51, false, false},     {SDL_SCANCODE_KP_0, 0x52, false, false},
      {SDL_SCANCODE_KP_PERIOD, 0x53, false, false}, {SDL_SCANCODE_LCTRL, 0x1D, false, false},
      {SDL_SCANCODE_RCTRL, 0x1D, true, false},     {SDL_SCANCODE_LSHIFT, 0x2A, false, false},
      {SDL_SCANCODE_RSHIFT, 0x36, false, false},   {SDL_SCANCODE_LALT, 0x38, false, false},
      {SDL_SCANCODE_RALT, 0x38, true, false},
  };
  for (const auto& e : kTable)
    if (e.sdl == s) return {e.scan, e.extended, e.typing};
  // The default PcKey has scan 0; F11, for example, ends here.
  return {};
}

}  // namespace pc
