// The runtime's error stop: a program that meets a fault it does not handle
// (failed input/output on its own files, an index out of range, heap
// overflow) undoes its hooks, prints "Runtime error N" and ends with code N.
#pragma once

#include <cstdint>

namespace pc {

inline constexpr int kRunFileNotFound = 2;
inline constexpr int kRunPathNotFound = 3;
inline constexpr int kRunAccessDenied = 5;
inline constexpr int kRunReadError = 100;
inline constexpr int kRunWriteError = 101;
inline constexpr int kRunRangeCheck = 201;
inline constexpr int kRunHeapOverflow = 203;
inline constexpr int kRunFloatOverflow = 205;
inline constexpr int kRunInvalidFloat = 207;

[[noreturn]] void RunError(int code);

// A harness that runs many inputs in one process (the fuzz targets) ends a
// stopped input with this in place of the exit: it is called once the hooks
// are undone and must not return (it throws). nullptr restores the exit.
using RunErrorStop = void (*)(int code);
void SetRunErrorStop(RunErrorStop stop);

// The error stop for a failed DOS operation: nothing when error is 0,
// otherwise a stop with the DOS code (2, 3, 5 ...) or with fallback
// (100 for reads, 101 for writes) when the code has no runtime meaning.
void CheckIo(int dos_error, int fallback);

// A range check: stops with 201 unless 0 <= index < bound.
inline void CheckRange(long long index, long long bound) {
  if (index < 0 || index >= bound) RunError(kRunRangeCheck);
}

}  // namespace pc
