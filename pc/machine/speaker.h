// The PC speaker: a tone of a frequency until it is silenced. The window
// plays it as a square wave; every run with a tone log records each tone
// as "Hz<TAB>ms" when it ends.
#pragma once

#include <cstdint>

#include "pc/machine/machine.h"

namespace pc::speaker {

// Starts a tone (the one sounding ends); 0 Hz silences the speaker.
void Sound(unsigned hz);
void NoSound();

// Ends a tone still sounding at the end of a run, so that the log has it.
void EndTone(MachineBlock& machine, std::uint64_t now_ms);

}  // namespace pc::speaker
