// The machine's poll and wait points: where host input reaches the running
// program. Pending keys run the interrupt-9 chain, mouse changes reach the
// driver and its event handler; nothing of the program runs elsewhere.
// A program that waits or spins on empty polls blocks until input or the
// next timer tick instead of burning the processor.
#pragma once

#include <cstdint>

#include "pc/input/input_queue.h"
#include "pc/machine/machine.h"

namespace pc {

namespace poll_detail {
// The machine and its queue's wake count when a poll last left the queue
// empty: while they stay so, nothing was pushed and the run is on.
struct Quiet {
  std::uint64_t serial = 0;
  std::uint32_t wake = ~0u;
};
extern Quiet quiet;
bool DeliverHostEvents();
extern int interrupt_depth;
// Interrupt code and work marked busy: their empty polls count for nothing.
extern int quiet_depth;
void CountEmptyPoll();
}  // namespace poll_detail

// Delivers the waiting host events. A mouse button change ends a delivery,
// so that each press and each release is seen by a poll of its own.
// True when something was delivered. Inside an interrupt it does nothing.
// Inline: most polls find nothing new.
inline bool PollPoint() {
  const Machine& m = ThisMachine();
  if (m.serial() == poll_detail::quiet.serial && input::Load(m.block().input.wake) == poll_detail::quiet.wake)
    return false;
  return poll_detail::DeliverHostEvents();
}

// What the polls had seen when a mark was taken. While InputUnchangedSince
// holds for it, no host event has arrived or been delivered since, so a poll
// would find what the polls found then; a program that polls between steps
// of its work skips polls that cannot find anything new.
struct InputMark {
  std::uint64_t serial = 0;  // 0: no mark (machines count from 1)
  std::uint32_t wake = ~0u;
};

inline InputMark MarkInput() { return {poll_detail::quiet.serial, poll_detail::quiet.wake}; }

inline bool InputUnchangedSince(const InputMark& mark) {
  const Machine& m = ThisMachine();
  return mark.serial == m.serial() && mark.serial == poll_detail::quiet.serial &&
         mark.wake == poll_detail::quiet.wake && input::Load(m.block().input.wake) == mark.wake;
}

// For a program with nothing to do (the toolkit's main loop on an empty
// ring): delivers what waits; when nothing did, reports the program idle
// and blocks until input arrives or the next timer tick.
void WaitPoint();

// A harness that plays the user within the process (the fuzz targets) is
// asked for input whenever a program would block waiting for it; it pushes
// host events into the queue. nullptr: the program blocks as usual.
using IdleAnswer = void (*)();
void SetIdleAnswer(IdleAnswer answer);

// A poll that found no input (INT 16h function 1, mouse function 3): the
// program is idle; a run of such polls in quick succession is a spin loop
// and blocks until input or the next tick.
inline void EmptyPoll() {
  if (poll_detail::quiet_depth == 0) poll_detail::CountEmptyPoll();
}

// Marks a stretch in which the program polls between steps of its work
// (the solver checks for a stop between records): it is working, not
// waiting, so its empty polls neither report it idle nor block as the polls
// of a spin loop do.
class BusyScope {
 public:
  BusyScope();
  ~BusyScope();
  BusyScope(const BusyScope&) = delete;
  BusyScope& operator=(const BusyScope&) = delete;
};

// Blocks until a host event arrives, at most max_ms.
void WaitForInput(int max_ms);

// True while a keyboard interrupt or a mouse event handler runs.
bool InInterrupt();

// Marks the running of interrupt code (nested use is allowed).
class InterruptScope {
 public:
  InterruptScope();
  ~InterruptScope();
  InterruptScope(const InterruptScope&) = delete;
  InterruptScope& operator=(const InterruptScope&) = delete;
};

// Ends the program when the run has been switched off (window closed,
// test runner stopped): hooks undone, exit code 0.
void CheckPower();

}  // namespace pc
