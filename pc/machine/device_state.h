// The devices' part of the shared machine block: the queue of host input
// events, the mouse driver, the clock and the speaker. Plain data; fields
// that several processes touch at once are reached through std::atomic_ref.
#pragma once

#include <cstdint>

namespace pc {

// One host input event as the presenter (window or test runner) queues it.
enum HostEventType : std::uint8_t {
  kHostNone = 0,
  kHostKeyDown,      // code: PC scan code; flags: kHostExtended, kHostTextFollows
  kHostKeyUp,        // code: PC scan code; flags: kHostExtended
  kHostText,         // character: code page 866; code: the scan code it came with
  kHostMouseMove,    // x, y: pointer in 640x350 pixels
  kHostMouseButton,  // code: 0 left, 1 right, 2 middle; flags: kHostButtonDown
};
inline constexpr std::uint8_t kHostExtended = 0x01;     // a grey key (E0 prefix)
inline constexpr std::uint8_t kHostTextFollows = 0x02;  // its character comes as a kHostText event
inline constexpr std::uint8_t kHostButtonDown = 0x01;

struct HostEvent {
  std::uint8_t type;
  std::uint8_t code;
  std::uint8_t flags;
  std::uint8_t character;
  std::int16_t x;
  std::int16_t y;
};

inline constexpr std::uint32_t kInputQueueSize = 256;

// Many producers (under `lock`), one consumer: the program that runs.
struct InputQueue {
  std::uint32_t write;         // events pushed so far
  std::uint32_t read;          // events delivered so far
  std::uint32_t lock;          // producers' spin lock
  std::uint32_t wake;          // futex word: bumped by a push, a clock step, the switch-off
  std::uint32_t idle;          // futex word: bumped by every idle report
  std::uint32_t idle_read;     // `read` at the last idle report
  std::uint32_t waiting;       // 1 while the program is blocked waiting for input
  std::uint32_t switched_off;  // 1 once the run is to end (window closed, runner stopped)
  std::uint32_t presenter;     // 1 while a window or the test runner feeds the queue
  HostEvent events[kInputQueueSize];
};

inline constexpr int kMouseButtons = 3;

struct MouseState {
  std::uint8_t initialised;  // 0 in a fresh block: defaults not yet set
  std::uint8_t absent;       // 1: the run has no mouse driver
  std::int16_t x, y;         // pointer position in pixels
  std::uint16_t buttons;     // bit 0 left, 1 right, 2 middle
  std::int16_t cursor_level;  // 0: cursor shown; below 0: hidden
  std::int16_t min_x, max_x, min_y, max_y;
  std::uint16_t presses[kMouseButtons], releases[kMouseButtons];
  std::int16_t press_x[kMouseButtons], press_y[kMouseButtons];
  std::int16_t release_x[kMouseButtons], release_y[kMouseButtons];
  std::int32_t mickeys_x, mickeys_y;  // motion since the last read of the counters
  std::int16_t host_x, host_y;        // the host pointer as last reported
  std::uint8_t host_known;
};

struct ClockState {
  std::uint32_t initialised;
  std::uint32_t reserved;
  // Headless: the machine time that has passed since the start is the sum of
  // the two. Each has one writer at a time, so neither needs a locked add on
  // the programs' many short delays: the running program (programs take
  // turns) and the runner (fetch_add, it may have threads).
  std::uint64_t virtual_ms;  // the programs' delays
  std::uint64_t runner_ms;   // the time the runner let pass
  std::int64_t start_seconds;  // wall-clock time of day at the start (seconds since 1970, local)
  std::int64_t real_base_ns;   // window: the host's monotonic clock at the start
};

// The print job at hand: it began at job_start of the printer file when a
// program at exec depth job_depth first opened the printer.
struct PrinterState {
  std::uint64_t job_start;
  std::int32_t job_depth;
  std::uint8_t job_open;
  std::uint32_t jobs;  // jobs of the run written so far (numbers their pages' files)
};

struct SpeakerState {
  std::uint32_t hz;       // the tone sounding now; 0 when silent
  std::uint32_t muted;    // 1: the window plays no sound
  std::uint64_t start_ms;  // machine time at which the tone started
};

}  // namespace pc
