// The mouse driver over the shared mouse state.
#include "pc/input/mouse.h"

#include <algorithm>

#include "pc/input/poll.h"
#include "pc/machine/interrupts.h"
#include "pc/machine/machine.h"

namespace pc::mouse {
namespace {

struct MouseProcess {
  std::uint64_t serial = 0;
  EventHandler handler = nullptr;  // the handler belongs to the program that set it
  std::uint16_t mask = 0;
};

// A handler is a code address of this process, so it is kept apart from the MouseState in the
// machine's block. A new machine serial drops it along with its mask.
MouseProcess& Process() {
  static MouseProcess p;
  const std::uint64_t serial = ThisMachine().serial();
  if (p.serial != serial) p = {serial, nullptr, 0};
  return p;
}

void RemoveHandler() { Process().handler = nullptr; }

// Resets the driver's side but carries over what describes the host. Keeping host_x and host_y
// lets the next move be measured from the pointer's real place.
void Defaults(MouseState& m) {
  const std::uint8_t absent = m.absent;
  const std::int16_t host_x = m.host_x, host_y = m.host_y;
  const std::uint8_t host_known = m.host_known;
  const std::uint16_t buttons = m.buttons;
  m = MouseState{};
  m.initialised = 1;
  m.absent = absent;
  m.host_x = host_x;
  m.host_y = host_y;
  m.host_known = host_known;
  m.buttons = buttons;  // the buttons held stay held
  // The middle of the 640x350 screen.
  m.x = 320;
  m.y = 175;
  // One below visible, so a single ShowCursor brings the cursor up.
  m.cursor_level = -1;
  m.min_x = 0;
  m.max_x = 639;
  m.min_y = 0;
  m.max_y = 349;
}

MouseState& State() {
  MouseState& m = ThisMachine().block().mouse;
  // The first use of a block sets the defaults; later calls find initialised set and leave the
  // state alone.
  if (!m.initialised) Defaults(m);
  return m;
}

// std::clamp requires min <= max, which Defaults and both range setters ensure.
void Clamp(MouseState& m) {
  m.x = std::clamp(m.x, m.min_x, m.max_x);
  m.y = std::clamp(m.y, m.min_y, m.max_y);
}

// Other numbers fall back to the left button, which keeps the array indexes and shifts below in
// range.
int ValidButton(int button) { return button >= 0 && button < kMouseButtons ? button : kLeft; }

}  // namespace

bool Reset(int* buttons) {
  MouseState& m = State();
  if (buttons) *buttons = m.absent ? 0 : 2;
  if (m.absent) return false;
  Defaults(m);
  RemoveHandler();
  AtUnhook(&RemoveHandler);
  return true;
}

void ShowCursor() {
  MouseState& m = State();
  // The level never rises above 0, so extra calls are not saved up. After two hides from 0 it is
  // -2 and takes two shows.
  if (m.cursor_level < 0) ++m.cursor_level;
}

void HideCursor() {
  MouseState& m = State();
  if (m.cursor_level > -32768) --m.cursor_level;
}

// Reads the given state without State(), so looking does not initialise it; hence the test of
// initialised.
bool CursorShown(const MouseState& m) { return m.initialised && !m.absent && m.cursor_level == 0; }

Status GetStatus() {
  // Only a poll that delivered nothing counts as empty.
  if (!PollPoint()) EmptyPoll();
  const MouseState& m = State();
  if (m.absent) return {0, 0, 0};
  return {m.buttons, m.x, m.y};
}

// The host pointer and the motion counters stay as they are, so the next host move places the
// cursor by the host's position again.
void SetPosition(std::int16_t x, std::int16_t y) {
  MouseState& m = State();
  m.x = x;
  m.y = y;
  Clamp(m);
}

ButtonInfo PressInfo(int button) {
  PollPoint();
  MouseState& m = State();
  const int b = ValidButton(button);
  const ButtonInfo info{m.buttons, m.presses[b], m.press_x[b], m.press_y[b]};
  m.presses[b] = 0;
  return info;
}

ButtonInfo ReleaseInfo(int button) {
  PollPoint();
  MouseState& m = State();
  const int b = ValidButton(button);
  const ButtonInfo info{m.buttons, m.releases[b], m.release_x[b], m.release_y[b]};
  m.releases[b] = 0;
  return info;
}

void SetHorizontalRange(std::int16_t min, std::int16_t max) {
  MouseState& m = State();
  // Swapped bounds are accepted: (500, 100) gives 100..500, and a cursor at 50 is then pulled to
  // 100.
  m.min_x = std::min(min, max);
  m.max_x = std::max(min, max);
  Clamp(m);
}

void SetVerticalRange(std::int16_t min, std::int16_t max) {
  MouseState& m = State();
  m.min_y = std::min(min, max);
  m.max_y = std::max(min, max);
  Clamp(m);
}

void ReadMotion(std::int16_t& dx, std::int16_t& dy) {
  PollPoint();
  MouseState& m = State();
  // The counters are wider than the results. A count of 40000 reads as 32767, and the rest is
  // dropped by the clearing below.
  dx = static_cast<std::int16_t>(std::clamp(m.mickeys_x, -32768, 32767));
  dy = static_cast<std::int16_t>(std::clamp(m.mickeys_y, -32768, 32767));
  m.mickeys_x = 0;
  m.mickeys_y = 0;
}

void SetEventHandler(std::uint16_t mask, EventHandler handler) {
  MouseProcess& p = Process();
  p.mask = mask;
  p.handler = mask != 0 ? handler : nullptr;
  AtUnhook(&RemoveHandler);
}

void Deliver(const HostEvent& e, bool report) {
  MouseState& m = State();
  if (m.absent) return;
  std::uint16_t conditions = 0;
  if (e.type == kHostMouseMove) {
    // The host pointer is absolute; the driver counts its motion in mickeys
    // and keeps its own position inside the ranges.
    if (m.host_known) {
      // Motion is taken from the unclamped host position, so it goes on counting while the cursor
      // rests at a range edge. From (100, 50) to (110, 60) adds 10 and 20.
      m.mickeys_x += e.x - m.host_x;
      m.mickeys_y += 2 * (e.y - m.host_y);
    }
    m.host_x = e.x;
    m.host_y = e.y;
    m.host_known = 1;
    const std::int16_t old_x = m.x, old_y = m.y;
    m.x = e.x;
    m.y = e.y;
    Clamp(m);
    // Compared after clamping: a push against the edge is no movement.
    if (m.x != old_x || m.y != old_y) conditions |= kMoved;
  } else if (e.type == kHostMouseButton) {
    const int b = ValidButton(e.code);
    const std::uint16_t bit = static_cast<std::uint16_t>(1u << b);
    const bool down = (e.flags & kHostButtonDown) != 0;
    // A repeated state must not raise the press or release count again.
    if (down == ((m.buttons & bit) != 0)) return;  // no change
    if (down) {
      m.buttons |= bit;
      ++m.presses[b];
      m.press_x[b] = m.x;
      m.press_y[b] = m.y;
      // Each button's two bits lie two places above the previous button's: for the right one, 0x02
      // << 2 is 0x08, kRightPressed.
      conditions |= static_cast<std::uint16_t>(kLeftPressed << (2 * b));
    } else {
      m.buttons &= static_cast<std::uint16_t>(~bit);
      ++m.releases[b];
      m.release_x[b] = m.x;
      m.release_y[b] = m.y;
      conditions |= static_cast<std::uint16_t>(kLeftReleased << (2 * b));
    }
  }
  static std::uint16_t pending = 0;  // conditions of a run of moves not yet reported
  conditions |= pending;
  // If an unreported move changed the position but the last one did not, kMoved still reaches the
  // handler.
  pending = report ? 0 : conditions;
  if (!report) return;
  MouseProcess& p = Process();
  if (p.handler != nullptr && (conditions & p.mask) != 0) {
    // Keeps polls inside the handler from delivering further events and calling it again.
    InterruptScope scope;
    p.handler(conditions & p.mask, m.buttons, m.x, m.y);
  }
}

}  // namespace pc::mouse
