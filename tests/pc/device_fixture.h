// A fresh headless machine whose input queue a test fills as a presenter would.
#pragma once

#include <gtest/gtest.h>

#include "drive_fixture.h"
#include "pc/input/input_queue.h"
#include "pc/input/key_table.h"
#include "pc/machine/machine.h"

namespace pc_test {

// Plays the part of the host window: the helpers append events to the input queue of the installed
// machine, and the code under test consumes them later. A full queue fails the test in Push, but
// the assertion leaves only Push itself, not the calling test.
class DeviceTest : public DriveTest {
 protected:
  pc::InputQueue& Queue() { return pc::ThisMachine().block().input; }
  void Push(pc::HostEvent e) { ASSERT_TRUE(pc::input::Push(Queue(), e)); }
  void KeyDown(std::uint8_t scan, bool extended = false) {
    Push({pc::kHostKeyDown, scan, static_cast<std::uint8_t>(extended ? pc::kHostExtended : 0), 0, 0, 0});
  }
  void KeyUp(std::uint8_t scan, bool extended = false) {
    Push({pc::kHostKeyUp, scan, static_cast<std::uint8_t>(extended ? pc::kHostExtended : 0), 0, 0, 0});
  }
  // A press and release of a named key with its modifiers around it.
  void Tap(const char* name) {
    const auto k = pc::keys::KeyByName(name);
    ASSERT_TRUE(k) << name;
    // The two arrays run in parallel. Modifiers go down in the order Ctrl, Alt, Shift and come up
    // in reverse, so they are held during the whole stroke of the main key and none stays pressed
    // afterwards.
    const std::uint8_t mods[] = {pc::keys::kScanCtrl, pc::keys::kScanAlt, pc::keys::kScanLeftShift};
    const std::uint8_t bits[] = {pc::keys::kCtrl, pc::keys::kAlt, pc::keys::kLeftShift};
    for (int i = 0; i < 3; ++i)
      if (k->modifiers & bits[i]) KeyDown(mods[i]);
    KeyDown(k->scan, k->extended);
    KeyUp(k->scan, k->extended);
    for (int i = 2; i >= 0; --i)
      if (k->modifiers & bits[i]) KeyUp(mods[i]);
  }
  void Move(int x, int y) {
    Push({pc::kHostMouseMove, 0, 0, 0, static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)});
  }
  void Button(int button, bool down) {
    Push({pc::kHostMouseButton, static_cast<std::uint8_t>(button),
          static_cast<std::uint8_t>(down ? pc::kHostButtonDown : 0), 0, 0, 0});
  }
};

}  // namespace pc_test
