// Interrupt vectors: per-process handlers, shared data pointers.
#include "pc/machine/interrupts.h"

#include <algorithm>
#include <array>
#include <vector>

namespace pc {
namespace {

// Both arrays start out null, so a vector reads as null until a unit sets it. The function-local
// static below builds the table on first use, so units may register during static initialisation.
struct VectorTable {
  std::array<InterruptHandler, 256> current{};
  std::array<InterruptHandler, 256> bios{};
  std::vector<void (*)()> unhook_actions;
};

VectorTable& Vectors() {
  static VectorTable table;
  return table;
}

}  // namespace

InterruptHandler GetIntVec(std::uint8_t vector) { return Vectors().current[vector]; }

void SetIntVec(std::uint8_t vector, InterruptHandler handler) { Vectors().current[vector] = handler; }

void SetBiosHandler(std::uint8_t vector, InterruptHandler handler) {
  VectorTable& t = Vectors();
  // A vector counts as unhooked while current equals bios, so this test must come before bios is
  // overwritten.
  if (t.current[vector] == t.bios[vector]) t.current[vector] = handler;
  t.bios[vector] = handler;
}

void RestoreHooks() {
  VectorTable& t = Vectors();
  t.current = t.bios;
  // Actions run after the handlers are back. The list is kept, so a later RestoreHooks runs them
  // again.
  for (auto it = t.unhook_actions.rbegin(); it != t.unhook_actions.rend(); ++it) (*it)();
}

void AtUnhook(void (*action)()) {
  auto& actions = Vectors().unhook_actions;
  // A repeated action keeps its first place in the order.
  if (std::find(actions.begin(), actions.end(), action) == actions.end()) actions.push_back(action);
}

FarPtr GetDataVector(std::uint8_t vector) { return ThisMachine().DataVector(vector); }

void SetDataVector(std::uint8_t vector, FarPtr address) { ThisMachine().SetDataVector(vector, address); }

}  // namespace pc
