// The host input queue and the futex waits on words of the shared block.
#include "pc/input/input_queue.h"

#include <linux/futex.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <climits>
#include <ctime>

namespace pc::input {
namespace {

// Carries host events between processes through a ring in shared memory, and lets them sleep on
// its words. Producers serialise on a lock word, fill free slots, publish the new write count and
// then bump the wake word. The consumer takes no lock: it peeks, then pops, so there must be one
// consumer at a time.
std::atomic_ref<std::uint32_t> Ref(const std::uint32_t& word) {
  return std::atomic_ref<std::uint32_t>(const_cast<std::uint32_t&>(word));
}

// The block is shared between processes, so the futex calls are the shared kind.
long Futex(const std::uint32_t* word, int op, std::uint32_t value, const timespec* timeout) {
  return syscall(SYS_futex, word, op, value, timeout, nullptr, 0);
}

class ProducerLock {
 public:
  explicit ProducerLock(InputQueue& q) : lock_(Ref(q.lock)) {
    while (lock_.exchange(1, std::memory_order_acquire) != 0) {
      timespec pause{0, 20000};
      nanosleep(&pause, nullptr);
    }
  }
  ~ProducerLock() { lock_.store(0, std::memory_order_release); }

 private:
  std::atomic_ref<std::uint32_t> lock_;
};

}  // namespace

void Store(std::uint32_t& word, std::uint32_t value) { Ref(word).store(value, std::memory_order_release); }

void Bump(std::uint32_t& word) {
  Ref(word).fetch_add(1, std::memory_order_acq_rel);
  Futex(&word, FUTEX_WAKE, INT_MAX, nullptr);
}

bool WaitWhile(const std::uint32_t& word, std::uint32_t seen, int timeout_ms) {
  if (Load(word) != seen) return true;
  timespec t{timeout_ms / 1000, (timeout_ms % 1000) * 1000000L};
  // The kernel sleeps only if the word still equals seen, so a Bump between the check above and
  // this call is not missed.
  Futex(&word, FUTEX_WAIT, seen, timeout_ms < 0 ? nullptr : &t);
  return Load(word) != seen;
}

bool Push(InputQueue& q, const HostEvent& e) { return Push(q, &e, 1); }

bool Push(InputQueue& q, const HostEvent* events, std::size_t count) {
  {
    ProducerLock lock(q);
    const std::uint32_t write = Load(q.write);
    // Both counts run on without being reduced; their unsigned difference is the number of queued
    // events even after a count wraps past 2^32.
    if (write - Load(q.read) + count > kInputQueueSize) return false;
    for (std::size_t i = 0; i < count; ++i) q.events[(write + i) % kInputQueueSize] = events[i];
    Store(q.write, write + static_cast<std::uint32_t>(count));  // complete before they become visible
  }
  Bump(q.wake);
  return true;
}

bool Pending(const InputQueue& q) { return Load(q.read) != Load(q.write); }

bool Peek(const InputQueue& q, HostEvent& e) {
  const std::uint32_t read = Load(q.read);
  if (read == Load(q.write)) return false;
  e = q.events[read % kInputQueueSize];
  return true;
}

// Call this after a successful Peek: on an empty queue it would move read past write, and Pending
// would then report events.
void Pop(InputQueue& q) { Store(q.read, Load(q.read) + 1); }

void SwitchOff(InputQueue& q) {
  // The flag is set before either wake-up, so a process woken from either word already sees it.
  Store(q.switched_off, 1);
  Bump(q.wake);
  Bump(q.idle);
}

bool SwitchedOff(const InputQueue& q) { return Load(q.switched_off) != 0; }

}  // namespace pc::input
