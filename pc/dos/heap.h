// The program's heap budget: the free-memory queries of the DOS runtime
// (`MemAvail`, `MaxAvail`) over a budget the run sets, so that a run can
// give a program little memory and reach its low-memory paths.
#pragma once

#include <cstdint>

namespace pc {

// What a program gets when the run names no budget: the conventional memory
// left under DOS with the program server resident.
inline constexpr std::uint32_t kDefaultHeapBudget = 480 * 1024;

// Total free bytes of the budget.
std::uint32_t MemAvail();
// The largest block that can be had now (the budget does not fragment).
std::uint32_t MaxAvail();
// Takes bytes from the budget; false (and nothing taken) when they are not there.
bool HeapClaim(std::uint32_t bytes);
void HeapRelease(std::uint32_t bytes);
// Replaces the budget of this process (tests; the run's setting is the default).
void SetHeapBudget(std::uint32_t bytes);

}  // namespace pc
