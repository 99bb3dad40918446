/*
 * Checks the key bar, its button labels and the title-bar buttons of a window. The helpers write
 * an event straight into tk.events.current, and the hit functions turn it into a button number.
 * Drawing is checked by reading pixels back from the screen the Toolkit draws on, partly against
 * golden pictures. Each key button carries a state that the up and down calls read and change, so
 * the order of those calls decides whether anything is painted.
 */
#include "toolkit/buttons.h"

#include "pc/input/key_table.h"
#include "tests/pc/screen_probe.h"
#include "toolkit/toolkit.h"

#include <gtest/gtest.h>

namespace {

using namespace toolkit;

struct ToolkitScreen : testing_pc::Screen {
  ToolkitScreen() : tk(*ega, *graph) {}
  // 385 is 256 + 0x81: the state word is the event kind times 256 plus its code, the same sum that
  // Key computes.
  void Click(int x, int y) { tk.events.current = {kEventMouse, 0x81, static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), 385}; }
  void Key(std::uint8_t kind, std::uint8_t code) { tk.events.current = {kind, code, 0, 0, static_cast<std::uint16_t>(kind * 256 + code)}; }
  Toolkit tk;
};

void SetUpKeyBar(Toolkit& tk) {
  for (int n = 1; n <= 8; ++n) {
    KeyButton& b = tk.keys.buttons[static_cast<std::size_t>(n)];
    b.x = static_cast<std::int16_t>((n - 1) * 80 + 1);
    b.y = 329;
    // Starts pressed because DrawKeyButtonUp paints nothing for a button that is already released.
    b.state = kButtonPressed;
    b.colours = 0x40;
    SetButtonLabel(tk, n, "F" + std::to_string(n) + " Help", 0);
  }
}

TEST(KeyBar, FunctionBarHitZones) {
  // SetUpKeyBar is not called, so these hits do not depend on placed buttons. In each 80-pixel
  // slot columns 5 to 75 count: x 300 is 3 * 80 + 60, which gives button 4. Here 0 means no hit.
  ToolkitScreen s;
  struct Case { int x, y; std::uint8_t hit; };
  const Case cases[] = {
      {84, 340, 0},   // the gap between buttons 1 and 2
      {85, 340, 2},   {4, 340, 0}, {5, 340, 1}, {75, 340, 1}, {76, 340, 0},
      {600, 349, 8},  {300, 330, 0},  // above the lowest 19 rows
      {300, 331, 4},
  };
  for (const auto& c : cases) {
    s.Click(c.x, c.y);
    EXPECT_EQ(FunctionBarHit(s.tk), c.hit) << c.x << "," << c.y;
  }
  s.Key(kEventExtended, pc::keys::kScanF1);
  EXPECT_EQ(FunctionBarHit(s.tk), 1);
  s.Key(kEventExtended, pc::keys::kScanF8);
  EXPECT_EQ(FunctionBarHit(s.tk), 8);
  s.Key(kEventExtended, pc::keys::kScanF9);
  EXPECT_EQ(FunctionBarHit(s.tk), 0);
  s.tk.events.current = {kEventMouse, 0x80, 100, 340, 384};  // a drag is not a press
  EXPECT_EQ(FunctionBarHit(s.tk), 0);
}

TEST(KeyBar, ButtonsAlternateBetweenReleasedAndPressed) {
  ToolkitScreen s;
  SetUpKeyBar(s.tk);
  DrawKeyBar(s.tk);
  EXPECT_EQ(s.tk.keys.buttons[3].state, kButtonReleased);
  EXPECT_EQ(s.Pixel(0, 349 - 22), 0);   // the line above the bar
  EXPECT_EQ(s.Pixel(639, 349 - 21), 15);
  testing_pc::ExpectGolden("key_bar", testing_pc::Region(s, 0, 326, 170, 24));
  const std::string released = testing_pc::Region(s, 0, 326, 640, 24);
  DrawKeyButtonUp(s.tk, 2);  // already released: draws nothing
  EXPECT_EQ(testing_pc::Region(s, 0, 326, 640, 24), released);
  DrawKeyButtonDown(s.tk, 2);
  EXPECT_EQ(s.tk.keys.buttons[2].state, kButtonPressed);
  EXPECT_NE(testing_pc::Region(s, 0, 326, 640, 24), released);
  DrawKeyButtonUp(s.tk, 2);
  EXPECT_EQ(testing_pc::Region(s, 0, 326, 640, 24), released);
  // A hidden button must stay hidden: drawing it down may not turn its state into pressed.
  s.tk.keys.buttons[5].state = kButtonHidden;
  DrawKeyButtonDown(s.tk, 5);
  EXPECT_EQ(s.tk.keys.buttons[5].state, kButtonHidden);
}

TEST(KeyBar, AlternateStateUsesTheHighNibbleColour) {
  ToolkitScreen s;
  SetUpKeyBar(s.tk);
  KeyButton& b = s.tk.keys.buttons[1];
  // High nibble 9, low nibble 12: only the alternate state should bring colour 9 into the label.
  b.colours = 0x9C;
  b.state = kButtonAlternate;
  DrawKeyButtonUp(s.tk, 1);
  EXPECT_EQ(b.state, kButtonReleased);
  // One pixel of colour 9 is enough. The loops cover 8 by 10 pixels, the size of one glyph cell,
  // so the test does not depend on the letter's shape.
  bool alternate_ink = false;
  for (int x = b.x + 8; x < b.x + 16; ++x)
    for (int y = b.y + 5; y < b.y + 15; ++y) alternate_ink |= s.Pixel(x, y) == 9;
  EXPECT_TRUE(alternate_ink);
}

TEST(KeyBar, LabelsAndButtonAtMouse) {
  ToolkitScreen s;
  // With a last argument of 1 the text is read in pairs, a face digit and then a character: "1A"
  // becomes glyph 256 + 'A'. With 0, as below, each character is its own glyph.
  SetButtonLabel(s.tk, 9, "1A0b9c", 1);
  const auto& label = s.tk.keys.buttons[9].label;
  EXPECT_EQ(label[0], 256 + 'A');
  EXPECT_EQ(label[1], 'b');
  EXPECT_EQ(label[2], 32);  // face 9 does not exist
  EXPECT_EQ(label[3], 32);  // past the text
  SetButtonLabel(s.tk, 9, "Yes", 0);
  EXPECT_EQ(label[2], 's');
  EXPECT_EQ(label[3], 32);

  s.tk.keys.buttons[1].x = 100;
  s.tk.keys.buttons[1].y = 100;
  s.tk.keys.buttons[2].x = 120;  // overlaps button 1
  s.tk.keys.buttons[2].y = 100;
  s.Click(130, 110);
  // Both buttons cover this point, and the higher number wins. A range whose first number exceeds
  // its last finds nothing.
  EXPECT_EQ(ButtonAtMouse(s.tk, 1, 2), 2);
  EXPECT_EQ(ButtonAtMouse(s.tk, 1, 1), 1);
  EXPECT_EQ(ButtonAtMouse(s.tk, 2, 1), 0);
  s.Click(108, 104);
  EXPECT_EQ(ButtonAtMouse(s.tk, 1, 2), 1);
  // The sensitive area starts 8 pixels right of the button's x, so 108 hits and 107 misses.
  s.Click(107, 104);
  EXPECT_EQ(ButtonAtMouse(s.tk, 1, 2), 0);
}

TEST(TitleButtons, HitsAndDrawing) {
  ToolkitScreen s;
  ClearWindowStack(s.tk);
  WindowRecord& r = Window(s.tk, 44);
  r.x1 = 100; r.y1 = 50; r.x2 = 400; r.y2 = 200;
  r.title_bar_height = 10;
  r.title_button_count = 3;
  // TitleBarHit is given no window, so the window under test has to be on the stack first.
  PushWindow(s.tk, 44);
  struct Case { int x, y; std::uint8_t hit; };
  // 0 is the left button, at x1 + 6 to x1 + 19, so a miss has to be 255. On the right, slot k
  // starts at x2 - 24 * k: x 368 lies in slot 2, which starts at 352. Slots past
  // title_button_count still report their number.
  const Case cases[] = {
      {106, 60, 0}, {105, 60, 255}, {119, 60, 0}, {120, 60, 255},
      {400 - 24 + 1, 60, 1}, {400 - 48 + 16, 60, 2}, {400 - 96 + 5, 60, 4},  // slot 4 of a 3-button window
      {400 - 120 + 5, 60, 5}, {400 - 24 + 1, 53, 255}, {400 - 24 + 1, 68, 255}, {400 - 24 + 1, 54, 1},
  };
  for (const auto& c : cases) {
    s.Click(c.x, c.y);
    EXPECT_EQ(TitleBarHit(s.tk), c.hit) << c.x << "," << c.y;
  }
  s.Key(kEventCharacter, pc::keys::kCharEsc);
  EXPECT_EQ(TitleBarHit(s.tk), 0);
  s.Key(kEventExtended, pc::keys::kScanPgUp);
  EXPECT_EQ(TitleBarHit(s.tk), 2);
  s.Key(kEventExtended, pc::keys::kScanPgDn);
  EXPECT_EQ(TitleBarHit(s.tk), 3);
  s.Key(kEventCharacter, pc::keys::kCharEnter);
  EXPECT_EQ(TitleBarHit(s.tk), 255);

  s.tk.text.SetColours(0, 15);
  DrawWindow(s.tk, r);
  DrawTitleButtons(s.tk);
  testing_pc::ExpectGolden("title_buttons", testing_pc::Region(s, 290, 50, 112, 26) + testing_pc::Region(s, 100, 50, 30, 26));
  ClearTitleButton(s.tk, r, 2);
  for (int x = 400 - 48; x <= 400 - 48 + 21; ++x) EXPECT_EQ(s.Pixel(x, 60), 15);
}

}  // namespace
