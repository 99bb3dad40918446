// Exit codes of the solver. Formula errors end the program with their own
// number (0..9), so the codes of the solver's own stops lie far above them.
#pragma once

namespace solver {

inline constexpr int EXIT_OK = 0;
inline constexpr int EXIT_DRIVER_FAILED = 1;
inline constexpr int EXIT_FILE_MISSING = 101;
inline constexpr int EXIT_USER_ABORT = 102;
// b1.tmp opened but could not be read: a number field that is not a number,
// or the file ends before the task does. Clashes with no formula error, no
// code above and no error stop of the runtime.
inline constexpr int EXIT_INPUT_UNREADABLE = 110;
// A result file (b2.tmp, b2(dskr).tmp) could not be written.
inline constexpr int EXIT_RESULT_UNWRITABLE = 111;

}  // namespace solver
