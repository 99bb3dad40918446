// The program's heap budget.
#include "pc/dos/heap.h"

#include "pc/machine/machine.h"

namespace pc {
namespace {

// Keeps a count of claimed bytes against a budget; no memory is allocated here. Every function
// goes through Heap, which starts a fresh count when the machine's serial changes.
struct HeapState {
  std::uint64_t machine_serial = 0;
  bool budget_set = false;
  std::uint32_t budget = 0;
  std::uint32_t used = 0;
};

HeapState& Heap() {
  static HeapState heap;
  Machine& m = ThisMachine();
  if (heap.machine_serial != m.serial()) {
    heap = HeapState{};
    heap.machine_serial = m.serial();
  }
  // Read again on each call until SetHeapBudget fixes a value; a setting of 0 means the default.
  if (!heap.budget_set) {
    const std::uint32_t run_budget = m.settings().heap_budget;
    heap.budget = run_budget != 0 ? run_budget : kDefaultHeapBudget;
  }
  return heap;
}

}  // namespace

std::uint32_t MemAvail() {
  const HeapState& h = Heap();
  // The budget can be set below what is already claimed, and the unsigned difference would then
  // wrap.
  return h.used < h.budget ? h.budget - h.used : 0;
}

std::uint32_t MaxAvail() { return MemAvail(); }

bool HeapClaim(std::uint32_t bytes) {
  if (bytes > MemAvail()) return false;
  Heap().used += bytes;
  return true;
}

void HeapRelease(std::uint32_t bytes) {
  HeapState& h = Heap();
  h.used = bytes < h.used ? h.used - bytes : 0;
}

void SetHeapBudget(std::uint32_t bytes) {
  HeapState& h = Heap();
  h.budget_set = true;
  h.budget = bytes;
}

}  // namespace pc
