// Poll and wait points.
#include "pc/input/poll.h"

#include <cstdint>
#include <cstdlib>
#include <ctime>

#include "pc/input/input_queue.h"
#include "pc/input/keyboard.h"
#include "pc/input/mouse.h"
#include "pc/machine/clock.h"
#include "pc/machine/interrupts.h"
#include "pc/machine/machine.h"

namespace pc {
namespace {

// This many empty polls within this time are a spin loop (10 µs a poll on
// average: far less than any work between two polls takes).
constexpr int kSpinStreak = 500;
constexpr std::int64_t kSpinWindowNs = 5000000;
// Idle reports of a spinning program wake the runner at most this often.
constexpr std::int64_t kIdleReportNs = 1000000;

struct PollState {
  std::uint64_t serial = 0;  // the machine these belong to
  std::int64_t window_start_ns = 0;
  std::int64_t last_report_ns = 0;
  std::uint32_t last_report_read = ~0u;
  int streak = 0;
};

PollState& State() {
  static PollState state;
  const std::uint64_t serial = ThisMachine().serial();
  if (state.serial != serial) {
    state = PollState{};
    state.serial = serial;
  }
  return state;
}

std::int64_t MonotonicNs() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return std::int64_t{t.tv_sec} * 1000000000 + t.tv_nsec;
}

// Tells the runner that every queued event is delivered and the program found nothing.
void ReportIdle(bool entering_wait) {
  InputQueue& q = ThisMachine().block().input;
  if (input::Pending(q) || !keyboard::BufferEmpty()) return;
  PollState& s = State();
  const std::uint32_t read = input::Load(q.read);
  const std::int64_t now = MonotonicNs();
  if (!entering_wait && read == s.last_report_read && now - s.last_report_ns < kIdleReportNs) return;
  s.last_report_read = read;
  s.last_report_ns = now;
  input::Store(q.idle_read, read);
  if (entering_wait) input::Store(q.waiting, 1);
  input::Bump(q.idle);
}

}  // namespace

namespace poll_detail {
int interrupt_depth = 0;
int quiet_depth = 0;
}  // namespace poll_detail

InterruptScope::InterruptScope() {
  ++poll_detail::interrupt_depth;
  ++poll_detail::quiet_depth;
}
InterruptScope::~InterruptScope() {
  --poll_detail::interrupt_depth;
  --poll_detail::quiet_depth;
}
bool InInterrupt() { return poll_detail::interrupt_depth > 0; }

BusyScope::BusyScope() { ++poll_detail::quiet_depth; }
BusyScope::~BusyScope() { --poll_detail::quiet_depth; }

void CheckPower() {
  if (!input::SwitchedOff(ThisMachine().block().input)) return;
  RestoreHooks();
  std::exit(0);
}

namespace poll_detail {
Quiet quiet;

bool DeliverHostEvents() {
  if (poll_detail::interrupt_depth > 0) return false;
  Machine& machine = ThisMachine();
  InputQueue& q = machine.block().input;
  const std::uint32_t wake = input::Load(q.wake);
  CheckPower();
  bool delivered = false;
  HostEvent e{};
  while (input::Peek(q, e)) {
    input::Pop(q);
    delivered = true;
    if (e.type == kHostMouseMove || e.type == kHostMouseButton) {
      // Consecutive moves make one report, as a driver reports at its own rate.
      HostEvent next{};
      while (e.type == kHostMouseMove && input::Peek(q, next) && next.type == kHostMouseMove) {
        mouse::Deliver(e, false);
        e = next;
        input::Pop(q);
      }
      mouse::Deliver(e);
      if (e.type == kHostMouseButton) break;
    } else {
      keyboard::Deliver(e);
    }
  }
  clock::UpdateBiosTicks();
  if (!input::Pending(q)) quiet = {machine.serial(), wake};
  return delivered;
}
}  // namespace poll_detail

namespace {
IdleAnswer g_idle_answer = nullptr;
}  // namespace

void SetIdleAnswer(IdleAnswer answer) { g_idle_answer = answer; }

void WaitForInput(int max_ms) {
  InputQueue& q = ThisMachine().block().input;
  const std::uint32_t seen = input::Load(q.wake);
  if (input::Pending(q) || input::SwitchedOff(q)) return;
  if (g_idle_answer != nullptr) {
    g_idle_answer();
    if (input::Pending(q)) return;
  }
  ReportIdle(true);
  input::WaitWhile(q.wake, seen, max_ms);
  input::Store(q.waiting, 0);
  clock::UpdateBiosTicks();
}

namespace poll_detail {
void CountEmptyPoll() {
  PollState& s = State();
  ReportIdle(false);
  const std::int64_t now = MonotonicNs();
  if (s.streak == 0 || now - s.window_start_ns > kSpinWindowNs) {
    s.streak = 0;
    s.window_start_ns = now;
  }
  if (++s.streak >= kSpinStreak) {
    WaitForInput(clock::MsToNextTick());
    s.streak = 0;
  }
}
}  // namespace poll_detail

void WaitPoint() {
  if (InInterrupt()) return;
  if (PollPoint()) return;
  WaitForInput(clock::MsToNextTick());
  PollPoint();
}

}  // namespace pc
