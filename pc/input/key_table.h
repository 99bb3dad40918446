// The PC keyboard's keys as the BIOS turns them into (character, scan code)
// pairs, by the shift state; the names of keys for test scripts; and the
// key on which a typed character lies.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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

// Scan codes of the other keys the programs react to, as the BIOS pair's
// high byte carries them (the extended codes of Ctrl and Alt combinations
// and of Shift-Tab included).
inline constexpr std::uint8_t kScanBackspace = 0x0E;
inline constexpr std::uint8_t kScanTab = 0x0F;  // Shift-Tab: character 0 with this scan code
inline constexpr std::uint8_t kScanEnter = 0x1C;
inline constexpr std::uint8_t kScanSpace = 0x39;
inline constexpr std::uint8_t kScanF1 = 0x3B;  // F1..F10 follow one another
inline constexpr std::uint8_t kScanF2 = 0x3C;
inline constexpr std::uint8_t kScanF3 = 0x3D;
inline constexpr std::uint8_t kScanF4 = 0x3E;
inline constexpr std::uint8_t kScanF5 = 0x3F;
inline constexpr std::uint8_t kScanF6 = 0x40;
inline constexpr std::uint8_t kScanF7 = 0x41;
inline constexpr std::uint8_t kScanF8 = 0x42;
inline constexpr std::uint8_t kScanF9 = 0x43;
inline constexpr std::uint8_t kScanF10 = 0x44;
inline constexpr std::uint8_t kScanHome = 0x47;
inline constexpr std::uint8_t kScanUp = 0x48;
inline constexpr std::uint8_t kScanPgUp = 0x49;
inline constexpr std::uint8_t kScanLeft = 0x4B;
inline constexpr std::uint8_t kScanRight = 0x4D;
inline constexpr std::uint8_t kScanEnd = 0x4F;
inline constexpr std::uint8_t kScanDown = 0x50;
inline constexpr std::uint8_t kScanPgDn = 0x51;
inline constexpr std::uint8_t kScanDel = 0x53;
inline constexpr std::uint8_t kScanCtrlLeft = 0x73;
inline constexpr std::uint8_t kScanCtrlRight = 0x74;
inline constexpr std::uint8_t kScanCtrlEnd = 0x75;
inline constexpr std::uint8_t kScanCtrlPgDn = 0x76;
inline constexpr std::uint8_t kScanCtrlHome = 0x77;
inline constexpr std::uint8_t kScanCtrlPgUp = 0x84;
inline constexpr std::uint8_t kScanAltW = 0x11;
inline constexpr std::uint8_t kScanAltF1 = 0x68;
inline constexpr std::uint8_t kScanAltF2 = 0x69;
inline constexpr std::uint8_t kScanAltF5 = 0x6C;
inline constexpr std::uint8_t kScanAltF6 = 0x6D;

// The number of a function key (1..10) from its scan code; 0 for other keys.
constexpr int FunctionKeyNumber(std::uint8_t scan) {
  return scan >= kScanF1 && scan <= kScanF10 ? scan - kScanF1 + 1 : 0;
}

// Characters (the BIOS pair's low byte) of the control keys.
inline constexpr std::uint8_t kCharBackspace = 0x08;
inline constexpr std::uint8_t kCharTab = 0x09;
inline constexpr std::uint8_t kCharEnter = 0x0D;
inline constexpr std::uint8_t kCharCtrlQ = 0x11;
inline constexpr std::uint8_t kCharEsc = 0x1B;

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
// The names KeyByName knows besides single characters, in lower case; any
// of them takes the prefixes "Ctrl-", "Alt-" and "Shift-".
std::vector<std::string> KeyNames();

// The key on which a code-page-866 character is typed (US layout for
// Latin, the usual Russian layout for Cyrillic); 0 when none.
struct TypedKey {
  std::uint8_t scan = 0;
  bool shift = false;
};
TypedKey KeyOfCharacter(std::uint8_t cp866);

}  // namespace pc::keys
