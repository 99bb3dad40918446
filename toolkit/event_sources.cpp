// The event ring's producers over the PC's keyboard and mouse.
#include "toolkit/event_sources.h"

#include "pc/input/keyboard.h"
#include "pc/input/mouse.h"
#include "pc/machine/interrupts.h"

namespace toolkit {
namespace {

class BiosKeys : public KeySource {
 public:
  bool KeyWaiting() override {
    // The word reported here is dropped; TakeWaitingKeys gets the key through ReadKey.
    std::uint16_t key = 0;
    return pc::keyboard::KeyWaiting(key);
  }
  std::uint16_t ReadKey() override { return pc::keyboard::ReadKey(); }
  std::uint16_t KeyboardFlags() override { return pc::keyboard::FlagsWord(); }
};

class DriverMouse : public MouseDriver {
 public:
  bool Reset() override { return pc::mouse::Reset(); }
  void Show() override { pc::mouse::ShowCursor(); }
  void Hide() override { pc::mouse::HideCursor(); }
  Counted PressInfo(int button) override {
    const auto i = pc::mouse::PressInfo(button);
    return {i.count, i.buttons};
  }
  Counted ReleaseInfo(int button) override {
    const auto i = pc::mouse::ReleaseInfo(button);
    return {i.count, i.buttons};
  }
  void Position(std::int16_t& x, std::int16_t& y) override {
    const auto s = pc::mouse::GetStatus();
    x = s.x;
    y = s.y;
  }
};

// Interrupt handlers are plain functions without a context argument, so they find the ring here. A
// null ring means no sources are installed.
struct Sources {
  EventRing* ring = nullptr;
  pc::InterruptHandler saved_keyboard = nullptr;
};

Sources& State() {
  static Sources s;
  return s;
}

// The previous handler must run first, since it puts the key into the BIOS buffer that
// TakeWaitingKeys then empties. Without a ring only the previous handler runs.
void KeyboardInterrupt() {
  if (pc::InterruptHandler previous = pc::GetIntVec(0x81)) previous();
  if (EventRing* ring = State().ring) TakeWaitingKeys(*ring, PcKeySource());
}

// The arguments are ignored because MouseEventHandler asks the driver for the counts and the
// position itself.
void MouseHandler(std::uint16_t, std::uint16_t, std::int16_t, std::int16_t) {
  if (EventRing* ring = State().ring) MouseEventHandler(*ring, PcMouseDriver());
}

}  // namespace

KeySource& PcKeySource() {
  static BiosKeys keys;
  return keys;
}

MouseDriver& PcMouseDriver() {
  static DriverMouse mouse;
  return mouse;
}

void InstallEventSources(EventRing& ring, std::uint8_t mask) {
  Sources& s = State();
  ClearEventRing(ring);
  // The ring is emptied and set before the handlers go in, so the first event already finds it
  // ready.
  s.ring = &ring;
  pc::mouse::SetEventHandler(mask, &MouseHandler);
  pc::keyboard::Install();
  // Read after Install, so that the saved handler is the one in force once the keyboard is set up.
  s.saved_keyboard = pc::GetIntVec(9);
  // Vector 81h is filled before vector 9 is hooked, because KeyboardInterrupt calls the previous
  // handler through it.
  pc::SetIntVec(0x81, s.saved_keyboard);
  pc::SetIntVec(9, &KeyboardInterrupt);
}

void SetKeyboardHook(bool hooked) {
  Sources& s = State();
  if (s.ring == nullptr) return;
  pc::SetIntVec(9, hooked ? &KeyboardInterrupt : s.saved_keyboard);
}

void RemoveEventSources() {
  Sources& s = State();
  pc::mouse::SetEventHandler(0, &MouseHandler);
  // Restored only while the hook is still in place, so a handler that something else has put into
  // vector 9 since is kept.
  if (pc::GetIntVec(9) == &KeyboardInterrupt) pc::SetIntVec(9, s.saved_keyboard);
  // From here on a handler that is still called finds no ring and adds nothing.
  s.ring = nullptr;
}

}  // namespace toolkit
