// Interrupt vectors. Handler vectors (9, 81h ...) belong to the process:
// a program hooks one by installing a function, and every vector starts
// with its BIOS handler. Data vectors (F2h) are far addresses in the
// shared machine, seen by every program of the run.
#pragma once

#include <cstdint>

#include "pc/machine/machine.h"

namespace pc {

using InterruptHandler = void (*)();

// Vector F2h: the far address of the program server's request block.
inline constexpr std::uint8_t kServerVector = 0xF2;

InterruptHandler GetIntVec(std::uint8_t vector);
void SetIntVec(std::uint8_t vector, InterruptHandler handler);
// Fixes the BIOS handler of a vector (the device units call it once); the
// vector takes it too when the program has not hooked it.
void SetBiosHandler(std::uint8_t vector, InterruptHandler handler);
// Puts every handler vector back to its BIOS handler and runs the unhook
// actions that device units registered (e.g. removing a mouse event
// handler), newest first. Used by the runtime's error stop.
void RestoreHooks();
// Registers an action for RestoreHooks; a unit registers its action once.
void AtUnhook(void (*action)());

FarPtr GetDataVector(std::uint8_t vector);
void SetDataVector(std::uint8_t vector, FarPtr address);

}  // namespace pc
