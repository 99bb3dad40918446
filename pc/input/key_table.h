// The PC keyboard's keys as the BIOS turns them into (character, scan code)
// pairs, by the shift state; the names of keys for test scripts; and the
// key on which a typed character lies.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace pc::keys {

// Scan codes of the keys that change the shift state.
inline constexpr std::uint8_t kScanEsc = 0x01;
inline constexpr std::uint8_t kScanCtrl = 0x1D;
inline constexpr std::uint8_t kScanLeftShift = 0x2A;
inline constexpr std::uint8_t kScanRightShift = 0x36;
inline constexpr std::uint8_t kScanAlt = 0x38;
inline constexpr std::uint8_t kScanCapsLock = 0x3A;
inline constexpr std::uint8_t kScanNumLock = 0x45;
inline constexpr std::uint8_t kScanScrollLock = 0x46;
inline constexpr std::uint8_t kScanInsert = 0x52;

// Bits of the shift flags at 0040:0017.
inline constexpr std::uint8_t kRightShift = 0x01;
inline constexpr std::uint8_t kLeftShift = 0x02;
inline constexpr std::uint8_t kCtrl = 0x04;
inline constexpr std::uint8_t kAlt = 0x08;
inline constexpr std::uint8_t kScrollLockOn = 0x10;
inline constexpr std::uint8_t kNumLockOn = 0x20;
inline constexpr std::uint8_t kCapsLockOn = 0x40;
inline constexpr std::uint8_t kInsertOn = 0x80;

// The BIOS pair (scan code in the high byte, character in the low byte)
// that a key press gives under the shift flags; 0 when the key gives none
// (shift keys, combinations the BIOS ignores). Grey keys (extended) give
// the pairs of their keypad twins without Num Lock.
std::uint16_t BiosPair(std::uint8_t scan, bool extended, std::uint8_t shift_flags);

// Whether a press of the key acts as Insert (the key that toggles it).
bool ActsAsInsert(std::uint8_t scan, bool extended, std::uint8_t shift_flags);

// A key of a script: "F2", "Alt-W", "Ctrl-PgDn", "Shift-Tab", "Enter", "a".
struct NamedKey {
  std::uint8_t scan = 0;
  bool extended = false;
  std::uint8_t modifiers = 0;  // kLeftShift, kCtrl, kAlt
};
std::optional<NamedKey> KeyByName(std::string_view name);

// The key on which a code-page-866 character is typed (US layout for
// Latin, the usual Russian layout for Cyrillic); 0 when none.
struct TypedKey {
  std::uint8_t scan = 0;
  bool shift = false;
};
TypedKey KeyOfCharacter(std::uint8_t cp866);

}  // namespace pc::keys
