// The BIOS keyboard over the BIOS data area.
#include "pc/input/keyboard.h"

#include "pc/input/key_table.h"
#include "pc/input/poll.h"
#include "pc/machine/clock.h"
#include "pc/machine/interrupts.h"
#include "pc/machine/machine.h"

namespace pc::keyboard {
namespace {

// Offsets in the BIOS data area.
constexpr std::uint32_t kFlags = 0x17, kFlags2 = 0x18, kHead = 0x1A, kTail = 0x1C;
constexpr std::uint32_t kBufferStart = 0x1E, kBufferEnd = 0x3E;
constexpr std::uint32_t kStartPointer = 0x80, kEndPointer = 0x82;
constexpr std::uint32_t kFlags3 = 0x96;  // bit 2 right Ctrl, bit 3 right Alt down

// Bits of 0040:0018 and 0040:0096.
constexpr std::uint8_t kLeftCtrlDown = 0x01, kLeftAltDown = 0x02;
constexpr std::uint8_t kRightCtrlDown = 0x04, kRightAltDown = 0x08;

// Hands one event from Deliver to BiosInterrupt9. It lies outside the BIOS data area, so a hooked
// handler reaches the event only by calling down the chain.
struct KeyboardProcess {
  HostEvent latched{};  // the event the running interrupt 9 reads
  bool has_latched = false;
};

KeyboardProcess& Process() {
  static KeyboardProcess p;
  return p;
}

std::uint8_t* Bios() { return ThisMachine().block().bios_data; }

// Words are stored low byte first: bytes 0x1E, 0x00 read as 0x001E.
std::uint16_t Word(std::uint32_t offset) {
  const std::uint8_t* b = Bios();
  return static_cast<std::uint16_t>(b[offset] | b[offset + 1] << 8);
}
void SetWord(std::uint32_t offset, std::uint16_t v) {
  std::uint8_t* b = Bios();
  b[offset] = static_cast<std::uint8_t>(v);
  b[offset + 1] = static_cast<std::uint8_t>(v >> 8);
}

// A fresh block has no buffer pointers yet; a damaged pointer is reset too.
void CheckBuffer() {
  // A usable pointer is an even offset from 0x1E to 0x3C. If either one fails, both are reset,
  // which drops whatever the buffer held.
  const auto valid = [](std::uint16_t p) { return p >= kBufferStart && p < kBufferEnd && (p & 1) == 0; };
  if (!valid(Word(kHead)) || !valid(Word(kTail))) {
    SetWord(kHead, kBufferStart);
    SetWord(kTail, kBufferStart);
    SetWord(kStartPointer, kBufferStart);
    SetWord(kEndPointer, kBufferEnd);
  }
}

// Wraps at the end of the ring: 0x3A gives 0x3C, and 0x3C gives 0x1E.
std::uint16_t Advance(std::uint16_t p) {
  p = static_cast<std::uint16_t>(p + 2);
  return p >= kBufferEnd ? static_cast<std::uint16_t>(kBufferStart) : p;
}

bool PeekBuffer(std::uint16_t& key) {
  CheckBuffer();
  if (Word(kHead) == Word(kTail)) return false;
  // The head holds an offset into the BIOS data area, so the inner read finds the slot and the
  // outer one the pair. The key stays in the buffer.
  key = Word(Word(kHead));
  return true;
}

void ChangeShift(const HostEvent& e, bool down) {
  std::uint8_t* b = Bios();
  const bool ext = (e.flags & kHostExtended) != 0;
  const auto set = [&](std::uint32_t at, std::uint8_t bit, bool on) {
    b[at] = static_cast<std::uint8_t>(on ? b[at] | bit : b[at] & ~bit);
  };
  // A lock key toggles on its first press; a held key's repeats do not.
  const auto toggle = [&](std::uint8_t held_bit, std::uint8_t on_bit) {
    // The held bit must be tested before set() changes it below. Releasing the key clears it, so
    // the next press toggles again.
    if (down && !(b[kFlags2] & held_bit)) b[kFlags] ^= on_bit;
    set(kFlags2, held_bit, down);
  };
  switch (e.code) {
    case keys::kScanLeftShift: set(kFlags, keys::kLeftShift, down); break;
    case keys::kScanRightShift: set(kFlags, keys::kRightShift, down); break;
    // Left and right keys have separate held bits. With both Ctrl keys down, releasing one leaves
    // the other's bit, and the combined flag computed after the switch stays on.
    case keys::kScanCtrl: set(ext ? kFlags3 : kFlags2, ext ? kRightCtrlDown : kLeftCtrlDown, down); break;
    case keys::kScanAlt: set(ext ? kFlags3 : kFlags2, ext ? kRightAltDown : kLeftAltDown, down); break;
    case keys::kScanCapsLock: toggle(0x40, keys::kCapsLockOn); break;
    case keys::kScanNumLock: toggle(0x20, keys::kNumLockOn); break;
    case keys::kScanScrollLock: toggle(0x10, keys::kScrollLockOn); break;
    default: return;
  }
  set(kFlags, keys::kCtrl, (b[kFlags2] & kLeftCtrlDown) || (b[kFlags3] & kRightCtrlDown));
  set(kFlags, keys::kAlt, (b[kFlags2] & kLeftAltDown) || (b[kFlags3] & kRightAltDown));
}

bool IsShiftScan(std::uint8_t scan) {
  return scan == keys::kScanLeftShift || scan == keys::kScanRightShift || scan == keys::kScanCtrl ||
         scan == keys::kScanAlt || scan == keys::kScanCapsLock || scan == keys::kScanNumLock ||
         scan == keys::kScanScrollLock;
}

}  // namespace

// Does its work once for each machine serial, so the entry points can call it freely; a null
// vector 9 makes it install again.
void Install() {
  static std::uint64_t installed_for = 0;
  const std::uint64_t serial = ThisMachine().serial();
  if (installed_for == serial && GetIntVec(9) != nullptr) return;
  installed_for = serial;
  SetBiosHandler(9, &BiosInterrupt9);
}

bool BufferEmpty() {
  std::uint16_t key = 0;
  return !PeekBuffer(key);
}

bool StoreKey(std::uint16_t key) {
  CheckBuffer();
  const std::uint16_t tail = Word(kTail);
  const std::uint16_t next = Advance(tail);
  // The ring has sixteen words but one stays free: a sixteenth key would make tail equal head,
  // which means empty.
  if (next == Word(kHead)) return false;  // full: the key is lost
  SetWord(tail, key);
  SetWord(kTail, next);
  return true;
}

void BiosInterrupt9() {
  KeyboardProcess& p = Process();
  if (!p.has_latched) return;
  // The event is used up here, so a hook that calls the chain twice cannot store the key twice.
  p.has_latched = false;
  const HostEvent e = p.latched;
  std::uint8_t* b = Bios();
  if (e.type == kHostText) {
    // Text brings its own character and bypasses the key table: code 0x1E with character 0x61 is
    // stored as 0x1E61.
    StoreKey(static_cast<std::uint16_t>(e.code << 8 | e.character));
    return;
  }
  const bool down = e.type == kHostKeyDown;
  const bool ext = (e.flags & kHostExtended) != 0;
  if (IsShiftScan(e.code)) {
    ChangeShift(e, down);
    return;
  }
  // Only the first press of a held Insert flips the state, as with the lock keys. There is no
  // return here, so the press still goes on to store its pair.
  if (e.code == keys::kScanInsert && keys::ActsAsInsert(e.code, ext, b[kFlags])) {
    if (down && !(b[kFlags2] & 0x80)) b[kFlags] ^= keys::kInsertOn;
    b[kFlags2] = static_cast<std::uint8_t>(down ? b[kFlags2] | 0x80 : b[kFlags2] & ~0x80);
  }
  // Releases store nothing. A press flagged kHostTextFollows is skipped too, leaving the pair to
  // the text event.
  if (!down || (e.flags & kHostTextFollows)) return;
  if (const std::uint16_t pair = keys::BiosPair(e.code, ext, b[kFlags]); pair != 0) StoreKey(pair);
}

void Deliver(const HostEvent& e) {
  Install();
  KeyboardProcess& p = Process();
  p.latched = e;
  p.has_latched = true;
  // While this scope lives, polls made by a handler deliver nothing, so no nested event can
  // overwrite the latched one.
  InterruptScope scope;
  if (InterruptHandler handler = GetIntVec(9)) handler();
  // A hook may not pass the interrupt on; the event must not remain for a later call.
  p.has_latched = false;
}

std::uint16_t ReadKey() {
  Install();
  for (;;) {
    PollPoint();
    std::uint16_t key = 0;
    if (PeekBuffer(key)) {
      SetWord(kHead, Advance(Word(kHead)));
      return key;
    }
    if (InInterrupt()) return 0;  // nothing can arrive while interrupt code runs
    // Waking does not promise a key: the tick may have come, or only a shift key or the mouse. The
    // loop therefore polls and looks again.
    WaitForInput(clock::MsToNextTick());
  }
}

bool KeyWaiting(std::uint16_t& key) {
  Install();
  PollPoint();
  if (PeekBuffer(key)) return true;
  // Counts towards spin detection, so a program looping on this call ends up blocking for a while.
  EmptyPoll();
  return false;
}

std::uint8_t ShiftFlags() {
  Install();
  PollPoint();
  // The poll above comes first so that waiting shift key events are already in the flags.
  return Bios()[kFlags];
}

// Unlike ShiftFlags, this does not poll and shows the flags as the last delivery left them.
std::uint16_t FlagsWord() { return Word(kFlags); }

void Flush() {
  CheckBuffer();
  // Events still in the host queue are not delivered first, so their keys can appear after the
  // flush.
  SetWord(kHead, Word(kTail));
}

}  // namespace pc::keyboard
