/*
 * Checks the tables that turn keys into the 16-bit values a BIOS keyboard read returns. KeyByName
 * gives a scan code, an extended mark and modifier flags, which BiosPair combines into a value;
 * KeyOfCharacter goes the other way, from a typed character to its key. ActsAsInsert decides
 * whether the key shared by Insert and keypad 0 counts as Insert.
 */
#include "pc/input/key_table.h"

#include <gtest/gtest.h>

#include "cp866/cp866.h"

namespace {

using namespace pc::keys;

TEST(KeyTable, NamedKeysGiveTheBiosPairs) {
  struct Case {
    const char* name;
    // The high byte is the scan code and the low byte the character: "a" is 0x1E61, and Ctrl-A
    // keeps scan 0x1E but gives character 1. A low byte of 0 marks a key without a character, such
    // as F1. Some combinations have a code of their own instead of the key's scan code, as Alt-1
    // with 0x78.
    std::uint16_t pair;
  };
  const Case cases[] = {
      {"F1", 0x3B00},        {"F10", 0x4400},      {"Shift-F1", 0x5400},   {"Ctrl-F10", 0x6700},
      {"Alt-F1", 0x6800},    {"Alt-F6", 0x6D00},   {"Alt-W", 0x1100},      {"Alt-S", 0x1F00},
      {"Alt-X", 0x2D00},     {"Ctrl-A", 0x1E01},   {"Ctrl-Q", 0x1011},     {"Ctrl-Y", 0x1519},
      {"Ctrl-Z", 0x2C1A},    {"a", 0x1E61},        {"Shift-a", 0x1E41},    {"Up", 0x4800},
      {"Down", 0x5000},      {"Left", 0x4B00},     {"Right", 0x4D00},      {"Home", 0x4700},
      {"End", 0x4F00},       {"PgUp", 0x4900},     {"PgDn", 0x5100},       {"Ctrl-PgUp", 0x8400},
      {"Ctrl-PgDn", 0x7600}, {"Ctrl-Home", 0x7700}, {"Ctrl-End", 0x7500},  {"Ins", 0x5200},
      {"Del", 0x5300},       {"Backspace", 0x0E08}, {"Tab", 0x0F09},       {"Shift-Tab", 0x0F00},
      {"Enter", 0x1C0D},     {"Ctrl-Enter", 0x1C0A}, {"Esc", 0x011B},      {"Space", 0x3920},
      {"1", 0x0231},         {"!", 0x0221},        {"Alt-1", 0x7800},      {"-", 0x0C2D},
      {"Alt-=", 0x8300},     {"Ctrl-Backspace", 0x0E7F}, {"PadEnter", 0x1C0D}, {"Ctrl-Left", 0x7300},
  };
  for (const auto& c : cases) {
    const auto k = KeyByName(c.name);
    // An assertion, not an expectation, because the next line dereferences k.
    ASSERT_TRUE(k) << c.name;
    EXPECT_EQ(BiosPair(k->scan, k->extended, k->modifiers), c.pair) << c.name;
  }
  // These are an unsupported key, an unknown modifier, an empty name, a modifier without a key and
  // an unknown word; the result is empty for them.
  for (const char* bad : {"F11", "Hyper-A", "", "Ctrl-", "nokey"}) EXPECT_FALSE(KeyByName(bad)) << bad;
}

TEST(KeyTable, LocksChangeLettersAndTheKeypadButNotTheGreyKeys) {
  struct Case {
    std::uint8_t scan;
    bool extended;
    std::uint8_t flags;
    std::uint16_t pair;
  };
  // Shift and a lock cancel each other: either alone changes the key, both together give the plain
  // one.
  const Case cases[] = {
      {0x1E, false, kCapsLockOn, 0x1E41},                // Caps: 'A'
      {0x1E, false, kCapsLockOn | kLeftShift, 0x1E61},   // Caps and Shift: 'a'
      {0x02, false, kCapsLockOn, 0x0231},                // Caps leaves digits alone
      {0x47, false, kNumLockOn, 0x4737},                 // keypad 7 with Num Lock
      {0x47, false, kNumLockOn | kRightShift, 0x4700},   // Shift undoes Num Lock
      {0x47, true, kNumLockOn, 0x4700},                  // the grey Home ignores it
      {0x53, false, kNumLockOn, 0x532E},                 // keypad '.'
      {0x4C, false, 0, 0x0000},                          // keypad 5 without Num Lock gives nothing
      {0x4A, false, 0, 0x4A2D},                          // keypad minus
      {0x38, false, 0, 0x0000},                          // Alt alone
      {0x1E, false, kCtrl | kAlt, 0x1E00},               // Alt wins over Ctrl
  };
  for (const auto& c : cases)
    EXPECT_EQ(BiosPair(c.scan, c.extended, c.flags), c.pair) << std::hex << int(c.scan) << " " << int(c.flags);
}

TEST(KeyTable, TypedCharactersFindTheirKeysInBothLayouts) {
  using namespace pc::literals;
  struct Case {
    std::uint8_t character;
    std::uint8_t scan;
    bool shift;
  };
  // The literal yields one code page 866 byte per letter, so cyr[0] is a whole letter; in UTF-8
  // these letters take two bytes each.
  static constexpr auto kCyr = "йЙяЁ"_cp866;
  const std::string_view cyr = kCyr.view();
  const Case cases[] = {
      {'q', 0x10, false}, {'Q', 0x10, true}, {'?', 0x35, true}, {' ', 0x39, false},
      {static_cast<std::uint8_t>(cyr[0]), 0x10, false}, {static_cast<std::uint8_t>(cyr[1]), 0x10, true},
      {static_cast<std::uint8_t>(cyr[2]), 0x2C, false}, {static_cast<std::uint8_t>(cyr[3]), 0x29, true},
  };
  for (const auto& c : cases) {
    const TypedKey k = KeyOfCharacter(c.character);
    EXPECT_EQ(k.scan, c.scan) << int(c.character);
    EXPECT_EQ(k.shift, c.shift) << int(c.character);
  }
  // Scan code 0 stands for no key.
  EXPECT_EQ(KeyOfCharacter(0xB0).scan, 0);  // a shade sign has no key
}

TEST(KeyTable, InsertActsOnlyWhereTheKeyIsNotADigit) {
  // The extended mark tells the grey Insert from the keypad key, and only the latter heeds Num
  // Lock.
  EXPECT_TRUE(ActsAsInsert(kScanInsert, true, kNumLockOn));
  EXPECT_TRUE(ActsAsInsert(kScanInsert, false, 0));
  EXPECT_FALSE(ActsAsInsert(kScanInsert, false, kNumLockOn));  // keypad '0'
  EXPECT_TRUE(ActsAsInsert(kScanInsert, false, kNumLockOn | kLeftShift));
}

}  // namespace
