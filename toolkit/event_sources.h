// The event ring's two producers on the emulated PC: the keyboard handler
// hooked into interrupt 9 (the previous handler moved to vector 81h) and
// the mouse driver's event handler. Both run at the machine's poll points.
#pragma once

#include <cstdint>

#include "toolkit/event_ring.h"

namespace toolkit {

// The BIOS keyboard and the mouse driver of the PC behind the toolkit's interfaces.
KeySource& PcKeySource();
MouseDriver& PcMouseDriver();

// Empties the ring, installs the mouse event handler for the conditions
// in mask (function 0Ch) and hooks interrupt 9, copying its vector to 81h.
void InstallEventSources(EventRing& ring, std::uint8_t mask);
// Takes the keyboard hook out of vector 9 (the saved handler back) or puts
// it in again; between the two, keys wait in the BIOS buffer.
void SetKeyboardHook(bool hooked);
// Removes the mouse handler (mask 0) and restores vector 9; 81h keeps the copy.
void RemoveEventSources();

}  // namespace toolkit
