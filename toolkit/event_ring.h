// Keyboard and mouse input of the shell as events in a ring of 256 entries:
// two producers that run at the machine's interrupt points (the keyboard
// handler chained before the BIOS one, the mouse driver's event handler) and
// the main loop as the only consumer.
#pragma once

#include <array>
#include <cstdint>

namespace toolkit {

inline constexpr std::uint8_t kEventNone = 0;
inline constexpr std::uint8_t kEventMouse = 1;
inline constexpr std::uint8_t kEventCharacter = 2;
inline constexpr std::uint8_t kEventExtended = 4;

// Mouse event bits of an entry's code.
inline constexpr std::uint8_t kLeftPressed = 0x01;
inline constexpr std::uint8_t kLeftReleased = 0x02;
inline constexpr std::uint8_t kRightPressed = 0x04;
inline constexpr std::uint8_t kRightReleased = 0x08;
inline constexpr std::uint8_t kButtonDown = 0x80;

// The state words kind * 256 + code that handlers compare against.
inline constexpr std::uint16_t kStateMouseDrag = 384;
inline constexpr std::uint16_t kStateLeftPress = 385;
inline constexpr std::uint16_t kStateTab = 521;
inline constexpr std::uint16_t kStateEnter = 525;
inline constexpr std::uint16_t kStateEsc = 539;

// The code that ends the main loop.
inline constexpr std::uint8_t kQuitCode = 17;

struct EventRecord {
  std::uint8_t kind = kEventNone;
  std::uint8_t code = 0;
  std::int16_t x = 0;  // mouse column; for keys the BIOS keyboard flags word
  std::int16_t y = 0;  // mouse row
};

struct CurrentEvent {
  std::uint8_t kind = 0;
  std::uint8_t code = 0;
  std::int16_t x = 0;
  std::int16_t y = 0;
  std::uint16_t state = 0;  // kind * 256 + code
};

struct EventRing {
  std::array<EventRecord, 256> entries{};
  std::uint16_t read = 0;
  std::uint16_t write = 0;
  CurrentEvent current;
};

// The BIOS keyboard as the keyboard handler sees it.
class KeySource {
 public:
  virtual ~KeySource() = default;
  virtual bool KeyWaiting() = 0;
  // The next key: character in the low byte, scan code in the high byte.
  virtual std::uint16_t ReadKey() = 0;
  virtual std::uint16_t KeyboardFlags() = 0;  // the word at 0040:0017
};

// The mouse driver (interrupt 33h) as the toolkit calls it.
class MouseDriver {
 public:
  struct Counted { std::uint16_t count; std::uint16_t buttons; };  // count since the last call, buttons down now
  virtual ~MouseDriver() = default;
  virtual bool Reset() = 0;  // function 0: true when a driver answered
  virtual void Show() = 0;   // function 1
  virtual void Hide() = 0;   // function 2
  virtual Counted PressInfo(int button) = 0;    // function 5; button 0 left, 1 right
  virtual Counted ReleaseInfo(int button) = 0;  // function 6
  virtual void Position(std::int16_t& x, std::int16_t& y) = 0;  // function 3
};

// Empties the ring: both indexes 0 and every entry free.
void ClearEventRing(EventRing& ring);
bool EventRingFull(const EventRing& ring);

// The keyboard handler's work after the previous handler ran: every key
// waiting in the BIOS buffer that fits goes into the ring, in order.
void TakeWaitingKeys(EventRing& ring, KeySource& keys);
// The mouse driver's event handler: one mouse entry, or nothing when full.
void MouseEventHandler(EventRing& ring, MouseDriver& mouse);

std::uint8_t NextEventIndex(const EventRing& ring);
std::uint8_t EventIndexAfterNext(const EventRing& ring);
// Copies the next entry into the current event.
void FetchEvent(EventRing& ring);
// True when the current event lies in x1..x2, y1..y2, ends included.
bool MouseInRect(const EventRing& ring, std::int16_t x1, std::int16_t x2, std::int16_t y1, std::int16_t y2);

// Frees entry i, the one last fetched, and makes it the read index; a code
// of 17 in it (written by a handler or typed) sets quit, which stays set.
void ReleaseEvent(EventRing& ring, std::uint8_t i, bool& quit);

// One step of the consumer: when an event waits, fetches it, hands it to
// handle, frees the entry and advances. Returns false when nothing waited;
// `quit` is set when the handled entry's code is 17 afterwards.
template <typename Handler>
bool ConsumeEvent(EventRing& ring, Handler&& handle, bool& quit) {
  const std::uint8_t i = NextEventIndex(ring);
  if (ring.entries[i].kind == kEventNone) return false;
  FetchEvent(ring);
  handle();
  ReleaseEvent(ring, i, quit);
  return true;
}

}  // namespace toolkit
