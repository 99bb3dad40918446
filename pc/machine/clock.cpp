// The real and the virtual clock.
#include "pc/machine/clock.h"

#include <atomic>
#include <ctime>

#include "pc/input/input_queue.h"
#include "pc/input/poll.h"
#include "pc/machine/machine.h"

namespace pc::clock {
namespace {

constexpr std::uint32_t kBiosTicks = 0x6C;

std::int64_t MonotonicNs() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return std::int64_t{t.tv_sec} * 1000000000 + t.tv_nsec;
}

std::int64_t LocalNow() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return static_cast<std::int64_t>(now) + local.tm_gmtoff;
}

// A fresh block starts its clock at the host's time of day, once.
ClockState& Clock() {
  ClockState& c = ThisMachine().block().clock;
  std::atomic_ref<std::uint32_t> init(c.initialised);
  if (init.load(std::memory_order_acquire) != 2) {
    std::uint32_t expected = 0;
    if (init.compare_exchange_strong(expected, 1)) {
      c.start_seconds = LocalNow();
      c.real_base_ns = MonotonicNs();
      init.store(2, std::memory_order_release);
    }
    while (init.load(std::memory_order_acquire) != 2) {
    }
  }
  return c;
}

std::uint64_t VirtualMs(ClockState& c) {
  return std::atomic_ref<std::uint64_t>(c.virtual_ms).load(std::memory_order_acquire) +
         std::atomic_ref<std::uint64_t>(c.runner_ms).load(std::memory_order_acquire);
}

bool IsVirtual() { return ThisMachine().settings().headless; }

// Milliseconds since midnight when the run's clock stands at run_ms.
std::int64_t DayMsAt(const ClockState& c, std::uint64_t run_ms) {
  return ((c.start_seconds % 86400) * 1000 + static_cast<std::int64_t>(run_ms)) % 86400000;
}

std::int64_t DayMs() { return DayMsAt(Clock(), Milliseconds()); }

// The PIT's 1193182 Hz divided by 65536: a tick each 65536000 / 1193182 ms.
constexpr std::int64_t kTickNumerator = 1193182;
constexpr std::int64_t kTickDenominator = 65536000;

std::uint32_t TicksAt(std::int64_t day_ms) {
  return static_cast<std::uint32_t>(day_ms * kTickNumerator / kTickDenominator);
}

// The first millisecond of the day at which the count reaches ticks.
std::int64_t TickStart(std::uint32_t ticks) {
  return (static_cast<std::int64_t>(ticks) * kTickDenominator + kTickNumerator - 1) / kTickNumerator;
}

void WriteBiosTicks(MachineBlock& m, std::uint32_t t) {
  std::uint8_t* p = m.bios_data + kBiosTicks;
  for (int i = 0; i < 4; ++i) p[i] = static_cast<std::uint8_t>(t >> (8 * i));
}

}  // namespace

std::uint64_t Milliseconds() {
  ClockState& c = Clock();
  if (IsVirtual()) return VirtualMs(c);
  return static_cast<std::uint64_t>((MonotonicNs() - c.real_base_ns) / 1000000);
}

void Delay(unsigned ms) {
  PollPoint();
  Machine& machine = ThisMachine();
  MachineBlock& m = machine.block();
  if (m.settings.headless) {
    // The count moves on 18.2 times a second: most short delays leave it as it is.
    static std::uint64_t tick_serial = 0, next_tick_at = 0;
    const bool ticking = machine.serial() == tick_serial;  // this machine's clock is started
    ClockState& c = ticking ? m.clock : Clock();
    // The running program is the only writer of its share.
    std::atomic_ref<std::uint64_t> own(c.virtual_ms);
    const std::uint64_t delayed = own.load(std::memory_order_relaxed) + ms;
    own.store(delayed, std::memory_order_release);
    const std::uint64_t now = delayed + std::atomic_ref<std::uint64_t>(c.runner_ms).load(std::memory_order_acquire);
    if (ticking && now < next_tick_at) return;
    const std::int64_t day_ms = DayMsAt(c, now);
    const std::uint32_t ticks = TicksAt(day_ms);
    WriteBiosTicks(m, ticks);
    // At midnight the count starts again: look again at once.
    const std::int64_t next = TickStart(ticks + 1);
    tick_serial = machine.serial();
    next_tick_at = next < 86400000 ? now + static_cast<std::uint64_t>(next - day_ms) : now + 1;
    return;
  }
  InputQueue& q = ThisMachine().block().input;
  const std::int64_t end = MonotonicNs() + std::int64_t{ms} * 1000000;
  for (;;) {
    const std::int64_t left = end - MonotonicNs();
    if (left <= 0) break;
    const std::uint32_t seen = input::Load(q.wake);
    if (!input::Pending(q)) input::WaitWhile(q.wake, seen, static_cast<int>((left + 999999) / 1000000));
    PollPoint();
  }
  UpdateBiosTicks();
}

std::uint32_t Ticks() { return TicksAt(DayMs()); }

void UpdateBiosTicks() { WriteBiosTicks(ThisMachine().block(), Ticks()); }

int MsToNextTick() {
  constexpr double kTickMs = 1000.0 / kTicksPerSecond;
  if (IsVirtual()) return static_cast<int>(kTickMs) + 1;
  const double ms = static_cast<double>(DayMs());
  const double next = (static_cast<double>(Ticks()) + 1.0) * kTickMs;
  const int wait = static_cast<int>(next - ms) + 1;
  return wait < 1 ? 1 : wait;
}

TimeOfDay GetTime() {
  const std::int64_t ms = DayMs();
  return {static_cast<int>(ms / 3600000), static_cast<int>(ms / 60000 % 60), static_cast<int>(ms / 1000 % 60),
          static_cast<int>(ms / 10 % 100)};
}

Date GetDate() {
  const ClockState& c = Clock();
  const std::time_t t = static_cast<std::time_t>(c.start_seconds + static_cast<std::int64_t>(Milliseconds() / 1000));
  std::tm d{};
  gmtime_r(&t, &d);
  return {d.tm_year + 1900, d.tm_mon + 1, d.tm_mday, d.tm_wday};
}

void SetStartTime(MachineBlock& m, std::int64_t seconds) {
  ClockState& c = m.clock;
  c.start_seconds = seconds;
  if (std::atomic_ref<std::uint32_t>(c.initialised).load() != 2) {
    c.real_base_ns = MonotonicNs();
    std::atomic_ref<std::uint32_t>(c.initialised).store(2, std::memory_order_release);
  }
  input::Bump(m.input.wake);  // the next poll brings the BIOS tick count up to date
}

void Advance(MachineBlock& m, std::uint64_t ms) {
  std::atomic_ref<std::uint64_t>(m.clock.runner_ms).fetch_add(ms, std::memory_order_acq_rel);
  input::Bump(m.input.wake);
}

}  // namespace pc::clock
