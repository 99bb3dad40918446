// The BIOS translation of key presses and the key names of scripts.
#include "pc/input/key_table.h"

#include <array>
#include <cctype>
#include <string>
#include <vector>

#include "cp866/cp866.h"

namespace pc::keys {
namespace {

using namespace pc::literals;

// The characters of the main block, scan codes 01h..39h; shift keys, Ctrl
// and Alt hold a 0 that is never read.
constexpr std::string_view kNormal{
    "\x1b" "1234567890-=" "\b\t" "qwertyuiop[]" "\r" "\0" "asdfghjkl;'`" "\0" "\\zxcvbnm,./" "\0" "*" "\0" " ", 57};
// Indexed by scan code minus 1, in step with kNormal. The explicit length 57 (0x39) is needed
// because the embedded zero bytes would otherwise end the string early. Shifted Tab holds 0, so
// Shift-Tab becomes the pair 0x0F00.
constexpr std::string_view kShifted{
    "\x1b" "!@#$%^&*()_+" "\b\0" "QWERTYUIOP{}" "\r" "\0" "ASDFGHJKL:\"~" "\0" "|ZXCVBNM<>?" "\0" "*" "\0" " ", 57};
// The same keys with the usual Russian layout (lower case; upper case by shift).
constexpr auto kRussian = "йцукенгшщзхъ" "фывапролджэ" "ячсмитьбю" "ё"_cp866;
// Position for position the Latin key under each letter of kRussian: the first letter sits on q,
// the last on the grave key. Both strings must keep the same order and length.
constexpr std::string_view kRussianKeys = "qwertyuiop[]" "asdfghjkl;'" "zxcvbnm,." "`";

constexpr std::uint8_t kFirstF = kScanF1, kLastF = kScanF10;
constexpr std::uint8_t kFirstPad = 0x47, kLastPad = 0x53;
// Indexed by scan code minus kFirstPad: 0x47 is '7', 0x4C is '5', 0x53 is '.'.
constexpr std::string_view kPadDigits = "789-456+1230.";

// Scan code in the high byte, character in the low one: 0x1E with 'a' makes 0x1E61. A low byte of
// 0 marks a key without a character; a whole pair of 0 means that the press yields nothing.
constexpr std::uint16_t Pair(std::uint8_t scan, std::uint8_t character) {
  return static_cast<std::uint16_t>(scan << 8 | character);
}

bool IsLetterKey(std::uint8_t scan) {
  // The range test must come first, since it guards the index into the 57 characters.
  return scan >= 0x01 && scan <= 0x39 && std::isalpha(static_cast<unsigned char>(kNormal[scan - 1]));
}

std::uint16_t CtrlPair(std::uint8_t scan) {
  // Letters give control codes 1 to 26: Ctrl-C, scan 0x2E, becomes 0x2E03.
  if (IsLetterKey(scan)) return Pair(scan, static_cast<std::uint8_t>(kShifted[scan - 1] - 'A' + 1));
  if (scan >= kFirstF && scan <= kLastF) return Pair(static_cast<std::uint8_t>(scan - kFirstF + 0x5E), 0);
  struct Special { std::uint8_t scan; std::uint16_t pair; };
  // Combinations that follow no formula. Ctrl-2 gives 0x0300, a real pair with character 0, unlike
  // the 0 returned for keys missing here.
  static constexpr Special kSpecials[] = {
      {0x01, 0x011B}, {0x03, 0x0300}, {0x07, 0x071E}, {0x0C, 0x0C1F}, {0x0E, 0x0E7F}, {0x1A, 0x1A1B},
      {0x1B, 0x1B1D}, {0x1C, 0x1C0A}, {0x2B, 0x2B1C}, {0x37, 0x7200}, {0x39, 0x3920}, {0x47, 0x7700},
      {0x49, 0x8400}, {0x4B, 0x7300}, {0x4D, 0x7400}, {0x4F, 0x7500}, {0x51, 0x7600}};
  for (const auto& s : kSpecials)
    if (s.scan == scan) return s.pair;
  return 0;
}

std::uint16_t AltPair(std::uint8_t scan) {
  if (IsLetterKey(scan)) return Pair(scan, 0);
  // The digit row is shifted to codes of its own, 0x02 to 0x78 and 0x0D to 0x83, so that Alt-1
  // cannot be confused with a plain key that has the same scan code.
  if (scan >= 0x02 && scan <= 0x0D) return Pair(static_cast<std::uint8_t>(scan + 0x76), 0);  // Alt-1 .. Alt-=
  if (scan >= kFirstF && scan <= kLastF) return Pair(static_cast<std::uint8_t>(scan - kFirstF + 0x68), 0);
  if (scan == 0x39) return 0x3920;
  return 0;
}

bool IsShiftKey(std::uint8_t scan) {
  // These keys change state rather than deliver a pair. BiosPair turns them away early, which also
  // keeps the zero slots of the character tables from being read.
  return scan == kScanCtrl || scan == kScanLeftShift || scan == kScanRightShift || scan == kScanAlt ||
         scan == kScanCapsLock || scan == kScanNumLock || scan == kScanScrollLock;
}

// The keypad: digits with Num Lock (inverted by shift), else cursor keys.
std::uint16_t PadPair(std::uint8_t scan, bool digits) {
  const char c = kPadDigits[scan - kFirstPad];
  // Minus and plus are the same with or without Num Lock, so they are settled before the digits
  // flag is looked at.
  if (c == '-' || c == '+') return Pair(scan, static_cast<std::uint8_t>(c));
  if (digits) return Pair(scan, static_cast<std::uint8_t>(c));
  // The middle key has no cursor function and yields nothing here; 0x4B gives 0x4B34 as a digit
  // and 0x4B00 as Left.
  return scan == 0x4C ? 0 : Pair(scan, 0);
}

// The keys of scripts that have a name of their own.
struct Named { const char* name; std::uint8_t scan; bool extended; };
// Names must be in lower case, because KeyByName lowers its input before comparing. The extended
// flag is what tells "enter" from "padenter".
constexpr Named kNamed[] = {
    {"esc", kScanEsc, false},         {"backspace", kScanBackspace, false},
    {"tab", kScanTab, false},         {"enter", kScanEnter, false},
    {"space", kScanSpace, false},     {"capslock", kScanCapsLock, false},
    {"numlock", kScanNumLock, false}, {"scrolllock", kScanScrollLock, false},
    {"home", kScanHome, true},        {"up", kScanUp, true},
    {"pgup", kScanPgUp, true},        {"left", kScanLeft, true},
    {"right", kScanRight, true},      {"end", kScanEnd, true},
    {"down", kScanDown, true},        {"pgdn", kScanPgDn, true},
    {"ins", kScanInsert, true},       {"del", kScanDel, true},
    {"pad5", 0x4C, false},            {"pad+", 0x4E, false},
    {"pad-", 0x4A, false},            {"padenter", kScanEnter, true},
    {"ctrl", kScanCtrl, false},       {"alt", kScanAlt, false},
    {"shift", kScanLeftShift, false}};

}  // namespace

// Alt outranks Ctrl, and Ctrl outranks Shift. Scan code 0 is refused at the start, since the
// tables are read at scan minus 1.
std::uint16_t BiosPair(std::uint8_t scan, bool extended, std::uint8_t flags) {
  const bool shift = (flags & (kLeftShift | kRightShift)) != 0;
  const bool ctrl = (flags & kCtrl) != 0, alt = (flags & kAlt) != 0;
  if (scan == 0 || IsShiftKey(scan)) return 0;
  if (extended) {
    // The grey keys: Enter and '/' of the keypad, the cursor block.
    if (scan == 0x1C) return alt ? 0 : ctrl ? 0x1C0A : 0x1C0D;
    if (scan == 0x35) return alt || ctrl ? 0 : 0x352F;
    // The grey block has no minus, plus or middle key, so those codes yield nothing. Num Lock is
    // not consulted: a grey Home remains 0x4700 in either state.
    if (scan >= kFirstPad && scan <= kLastPad && kPadDigits[scan - kFirstPad] != '-' &&
        kPadDigits[scan - kFirstPad] != '+' && scan != 0x4C) {
      if (alt) return 0;
      return ctrl ? CtrlPair(scan) : Pair(scan, 0);
    }
    return 0;
  }
  if (alt) return AltPair(scan);
  if (ctrl) return CtrlPair(scan);
  if (scan >= kFirstF && scan <= kLastF) return Pair(shift ? static_cast<std::uint8_t>(scan - kFirstF + 0x54) : scan, 0);
  // The inequality works as an exclusive or: Num Lock on without shift gives digits, and holding
  // shift as well turns them back into cursor keys.
  if (scan >= kFirstPad && scan <= kLastPad) return PadPair(scan, ((flags & kNumLockOn) != 0) != shift);
  if (scan > 0x39) return 0;
  bool upper = shift;
  // Caps Lock reverses shift for letters alone: with it on, scan 0x1E gives 'A', or 'a' when shift
  // is held, while the key at 0x02 still gives '1'.
  if (IsLetterKey(scan) && (flags & kCapsLockOn)) upper = !upper;
  const char c = IsLetterKey(scan) ? (upper ? kShifted : kNormal)[scan - 1] : (shift ? kShifted : kNormal)[scan - 1];
  return Pair(scan, static_cast<std::uint8_t>(c));
}

bool ActsAsInsert(std::uint8_t scan, bool extended, std::uint8_t flags) {
  if (scan != kScanInsert || (flags & kAlt)) return false;
  if (extended || (flags & kCtrl)) return true;
  const bool shift = (flags & (kLeftShift | kRightShift)) != 0;
  // Equal states mean that the keypad is in cursor mode, the opposite of the digits condition in
  // BiosPair; otherwise the key types '0'.
  return ((flags & kNumLockOn) != 0) == shift;
}

std::optional<NamedKey> KeyByName(std::string_view name) {
  NamedKey key;
  const auto lower = [](std::string_view s) {
    std::string out;
    for (char c : s) out.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    return out;
  };
  // Modifiers first: "Ctrl-", "Alt-", "Shift-"; a lone "-" is the minus key.
  for (;;) {
    const auto dash = name.find('-');
    // A dash at the start or end belongs to the key itself. "pad-" therefore stays whole, and
    // "Ctrl--" loses "Ctrl-" and leaves "-".
    if (dash == std::string_view::npos || dash == 0 || dash + 1 == name.size()) break;
    const std::string mod = lower(name.substr(0, dash));
    if (mod == "ctrl") key.modifiers |= kCtrl;
    else if (mod == "alt") key.modifiers |= kAlt;
    else if (mod == "shift") key.modifiers |= kLeftShift;
    else return std::nullopt;
    name.remove_prefix(dash + 1);
  }
  const std::string n = lower(name);
  for (const Named& k : kNamed)
    if (n == k.name) {
      key.scan = k.scan;
      key.extended = k.extended;
      return key;
    }
  // F1..F10: one or two digits and nothing after them, checked before the number is read.
  const auto digit = [&](std::size_t i) { return std::isdigit(static_cast<unsigned char>(n[i])) != 0; };
  if (n.size() >= 2 && n[0] == 'f' && digit(1)) {
    if (n.size() > 3 || (n.size() == 3 && !digit(2))) return std::nullopt;
    const int f = n.size() == 2 ? n[1] - '0' : (n[1] - '0') * 10 + (n[2] - '0');
    // Numbers outside the range are refused here rather than tried as another kind of name: "f0"
    // and "f11" both fail.
    if (f < 1 || f > 10) return std::nullopt;
    key.scan = static_cast<std::uint8_t>(kFirstF + f - 1);
    return key;
  }
  if (name.size() == 1) {
    // The character is taken from the name as written, not from the lowered copy, so an upper-case
    // Cyrillic letter still reports its shift. "!" gives scan 0x02 with left shift, "Alt-W" scan
    // 0x11 with Alt alone.
    const TypedKey t = KeyOfCharacter(static_cast<std::uint8_t>(name[0]));
    if (t.scan == 0) return std::nullopt;
    key.scan = t.scan;
    // Letters name their key in either case ("Alt-W"); a shifted sign brings its shift.
    if (t.shift && std::isalpha(static_cast<unsigned char>(name[0])) == 0) key.modifiers |= kLeftShift;
    return key;
  }
  return std::nullopt;
}

TypedKey KeyOfCharacter(std::uint8_t c) {
  if (c >= 0x20 && c < 0x7F) {
    // The lowest scan code wins when a character occurs twice: '*' is found as shifted 8 (scan
    // 0x09) before the keypad key at 0x37.
    for (std::size_t i = 0; i < kNormal.size(); ++i) {
      if (static_cast<std::uint8_t>(kNormal[i]) == c) return {static_cast<std::uint8_t>(i + 1), false};
      if (static_cast<std::uint8_t>(kShifted[i]) == c) return {static_cast<std::uint8_t>(i + 1), true};
    }
    return {};
  }
  // Cyrillic: upper case is the shifted form of the same key.
  const std::string_view russian = kRussian.view();
  std::uint8_t lower = c;
  bool shift = false;
  // In CP866 the capitals lie in two runs at different distances from their small letters, with
  // one more pair at 0xF0 and 0xF1. Byte 0x89 becomes 0xA9, the first entry of kRussian, and ends
  // as shifted q, scan 0x10.
  if (c >= 0x80 && c <= 0x8F) { lower = static_cast<std::uint8_t>(c + 0x20); shift = true; }
  else if (c >= 0x90 && c <= 0x9F) { lower = static_cast<std::uint8_t>(c + 0x50); shift = true; }
  else if (c == 0xF0) { lower = 0xF1; shift = true; }
  const auto at = russian.find(static_cast<char>(lower));
  if (at == std::string_view::npos) return {};
  // The Latin key is plain ASCII, so this recursion goes one level deep; its own shift result is
  // dropped in favour of the Cyrillic one.
  return {KeyOfCharacter(static_cast<std::uint8_t>(kRussianKeys[at])).scan, shift};
}

// Lists the whole-word names that KeyByName accepts; single characters and modifier prefixes are
// accepted there too but are not listed.
std::vector<std::string> KeyNames() {
  std::vector<std::string> names;
  for (const Named& k : kNamed) names.emplace_back(k.name);
  for (int f = 1; f <= 10; ++f) names.push_back("f" + std::to_string(f));
  return names;
}

}  // namespace pc::keys
