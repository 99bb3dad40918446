// The event ring: producers fill free entries only; the consumer frees an
// entry before it advances the read index.
#include "toolkit/event_ring.h"

namespace toolkit {
namespace {

// Indexes wrap at 256: one step after 255 is 0.
std::uint8_t After(std::uint16_t index, int steps) { return static_cast<std::uint8_t>((index + steps) & 0xFF); }

}  // namespace

void ClearEventRing(EventRing& ring) {
  ring.read = 0;
  ring.write = 0;
  // ConsumeEvent looks at the kind of the entry after read, not at the write index, so a stale
  // kind would be delivered as an event.
  for (auto& e : ring.entries) e.kind = kEventNone;
}

// The entry at read always stays unused, so the ring holds at most 255 events: read 0 with write
// 255 is full.
bool EventRingFull(const EventRing& ring) { return After(ring.write, 1) == ring.read; }

void TakeWaitingKeys(EventRing& ring, KeySource& keys) {
  // With a full ring the remaining keys are not read and wait for a later call.
  while (keys.KeyWaiting() && !EventRingFull(ring)) {
    const std::uint8_t slot = After(ring.write, 1);
    const std::uint16_t key = keys.ReadKey();
    EventRecord& e = ring.entries[slot];
    const std::uint8_t character = static_cast<std::uint8_t>(key & 0xFF);
    // A zero low byte marks a key without a character: 0x4800 becomes an extended event with code
    // 0x48.
    if (character == 0) {
      e.kind = kEventExtended;
      e.code = static_cast<std::uint8_t>(key >> 8);
    } else {
      e.kind = kEventCharacter;
      e.code = character;
    }
    e.x = static_cast<std::int16_t>(keys.KeyboardFlags());
    ring.write = slot;  // the entry is complete before it becomes visible
  }
}

void MouseEventHandler(EventRing& ring, MouseDriver& mouse) {
  // Returns before asking for the counts, so the driver still has them for the next event.
  if (EventRingFull(ring)) return;
  ring.write = After(ring.write, 1);
  EventRecord& e = ring.entries[ring.write];
  std::uint8_t code = 0;
  const MouseDriver::Counted answers[4] = {mouse.PressInfo(0), mouse.ReleaseInfo(0), mouse.PressInfo(1),
                                          mouse.ReleaseInfo(1)};
  const std::uint8_t bits[4] = {kLeftPressed, kLeftReleased, kRightPressed, kRightReleased};
  for (int i = 0; i < 4; ++i)
    if (answers[i].count != 0) code |= bits[i];
  // A left press with the button down gives 0x81, and so state 256 + 129 = 385, kStateLeftPress.
  if (answers[3].buttons != 0) code |= kButtonDown;
  mouse.Position(e.x, e.y);
  e.code = code;
  // The write index has already moved, so setting the kind last is what makes the finished entry
  // visible to the consumer.
  e.kind = kEventMouse;
}

std::uint8_t NextEventIndex(const EventRing& ring) { return After(ring.read, 1); }
std::uint8_t EventIndexAfterNext(const EventRing& ring) { return After(ring.read, 2); }

void FetchEvent(EventRing& ring) {
  const EventRecord& e = ring.entries[NextEventIndex(ring)];
  ring.current = {e.kind, e.code, e.x, e.y, static_cast<std::uint16_t>(e.kind * 256 + e.code)};
}

bool MouseInRect(const EventRing& ring, std::int16_t x1, std::int16_t x2, std::int16_t y1, std::int16_t y2) {
  // Unsigned comparisons, as the handlers expect: negative bounds wrap.
  const auto u = [](std::int16_t v) { return static_cast<std::uint16_t>(v); };
  const std::uint16_t x = u(ring.current.x), y = u(ring.current.y);
  return x >= u(x1) && x <= u(x2) && y >= u(y1) && y <= u(y2);
}

void ReleaseEvent(EventRing& ring, std::uint8_t i, bool& quit) {
  EventRecord& e = ring.entries[i];
  // Reads the entry itself, not the current event, so a handler can end the loop by writing the
  // code there. The kind is not checked.
  if (e.code == kQuitCode) quit = true;
  e.kind = kEventNone;
  ring.read = i;
}

}  // namespace toolkit
