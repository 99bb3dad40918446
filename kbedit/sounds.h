// The editor's three sound signals on the PC speaker: a warble when a record
// cannot be shown, a rising sweep when a form is emptied, a falling sweep when
// a record is shown in its form.
#pragma once

namespace kbedit {

// One step of the delay loop between tones, in microseconds of machine time.
inline constexpr unsigned kDelayStepMicros = 3;

// Waits count + 1 steps.
void CountDelay(unsigned count);
void WarbleSound();
void RisingSweep();
void FallingSweep();

}  // namespace kbedit
