// The queue of host input events in the shared machine: presenters push
// keys and mouse changes; the running program takes them at its poll and
// wait points. Also the futex waits both sides block in.
#pragma once

#include <cstddef>
#include <atomic>
#include <cstdint>

#include "pc/machine/device_state.h"

namespace pc::input {

// Adds an event; false when the queue is full (the event is lost).
bool Push(InputQueue& q, const HostEvent& e);
// Adds a group of events at once (a key with its modifiers, a click): the
// program sees all of them or none. False, adding nothing, when they do not fit.
bool Push(InputQueue& q, const HostEvent* events, std::size_t count);
// The next undelivered event, without taking it.
bool Peek(const InputQueue& q, HostEvent& e);
void Pop(InputQueue& q);
bool Pending(const InputQueue& q);

// Atomic access to a word of the shared block (inline: polls read it often).
inline std::uint32_t Load(const std::uint32_t& word) {
  return std::atomic_ref<std::uint32_t>(const_cast<std::uint32_t&>(word)).load(std::memory_order_acquire);
}
void Store(std::uint32_t& word, std::uint32_t value);
void Bump(std::uint32_t& word);  // +1 and wake every process waiting on the word

// Blocks while word == seen, at most timeout_ms (negative: no limit).
// True when the word changed (or may have: wake-ups can be spurious).
bool WaitWhile(const std::uint32_t& word, std::uint32_t seen, int timeout_ms);

// Ends the run: every program leaves at its next poll or wait point.
void SwitchOff(InputQueue& q);
bool SwitchedOff(const InputQueue& q);

}  // namespace pc::input
