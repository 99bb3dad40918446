// The PC's clock: delays, the BIOS tick count and the time of day. In a
// window it runs on the host's time; in headless runs it is a virtual clock
// that only delays (and the test runner) move on, so delays cost no real time.
#pragma once

#include <cstdint>

#include "pc/machine/machine.h"

namespace pc::clock {

inline constexpr double kTicksPerSecond = 1193182.0 / 65536.0;  // 18.2 ticks a second

// Machine milliseconds since the run started.
std::uint64_t Milliseconds();
// Waits ms milliseconds (a poll point: host input is delivered meanwhile).
void Delay(unsigned ms);

// The BIOS tick count since midnight (also kept at 0040:006C).
std::uint32_t Ticks();
// Writes the tick count into the BIOS data area; delays, waits and polls that
// find something new keep it up to date.
void UpdateBiosTicks();
// Real milliseconds until the next tick: how long a waiting program sleeps.
int MsToNextTick();

struct TimeOfDay {
  int hour, minute, second, hundredths;
};
struct Date {
  int year, month, day, weekday;  // weekday 0 = Sunday
};
TimeOfDay GetTime();
Date GetDate();

// The wall-clock time (seconds since 1970, read as local time) at which the
// run's clock stood at 0. Fixed by tests and the test runner.
void SetStartTime(MachineBlock& machine, std::int64_t seconds);
// The headless clock moves on by ms (the test runner's pauses); waiting
// programs wake up.
void Advance(MachineBlock& machine, std::uint64_t ms);

}  // namespace pc::clock
