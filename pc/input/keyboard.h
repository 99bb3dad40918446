// The BIOS keyboard: a buffer of 15 (character, scan code) pairs and the
// shift flags in the BIOS data area, INT 16h functions 0, 1 and 2, the DOS
// flush (function 0Ch), and the BIOS handler of interrupt 9 that turns the
// scan code of a key press into a pair. Programs hook vector 9 and call the
// previous handler, which moves the key into the buffer.
#pragma once

#include <cstdint>

#include "pc/machine/device_state.h"

namespace pc::keyboard {

inline constexpr int kBufferKeys = 15;

// INT 16h function 0: waits for a key and takes it (scan code high, character low).
std::uint16_t ReadKey();
// INT 16h function 1: the next key without taking it; false when none waits.
bool KeyWaiting(std::uint16_t& key);
// INT 16h function 2: the shift flags (0040:0017).
std::uint8_t ShiftFlags();
// The word at 0040:0017 (shift flags, then the extended flags at 0040:0018).
std::uint16_t FlagsWord();
// DOS function 0Ch with AL = 0: empties the BIOS buffer.
void Flush();

// Whether the BIOS buffer is empty (no poll point).
bool BufferEmpty();
// Adds a pair to the BIOS buffer; false when it is full.
bool StoreKey(std::uint16_t key);

// The BIOS handler of vector 9: reads the key event latched for this
// interrupt ("port 60h") and updates the flags or the buffer.
void BiosInterrupt9();
// Makes the BIOS handler the vector's BIOS entry (done by every entry point).
void Install();

// A host key event reaches the machine: latched, then the vector-9 chain runs.
void Deliver(const HostEvent& e);

}  // namespace pc::keyboard
