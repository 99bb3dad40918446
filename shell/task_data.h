// The task in the shell: clearing it, saving and loading it as a task file
// or the working copy current.tmp, and the small counts over it that the
// data-entry windows and the solver input use.
#pragma once

#include "shell/shell_state.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace shell {

inline constexpr std::string_view kWorkingCopy = "current.tmp";

void ClearTask(Shell& s);
// The task to current.tmp (true) or to the task file name; a failed save
// keeps the old file and shows message 8 above the name.
void SaveTask(Shell& s, bool to_working_copy);
// F2: the task to its task file. Without a file name yet (the name is a
// mask) the message window says to name it in the task-file window; a save
// that worked says so for a moment in the key bar's row.
void SaveTaskToItsFile(Shell& s);
inline constexpr int kNoFileNameMessage = 20;
inline constexpr int kSavedMessage = 80;
inline constexpr int kSavedNoticeMs = 1200;

// The task from current.tmp (true: silent when missing) or the task file.
// A file that is not a sound task file leaves the task as it was and shows
// the name above message 9.
void LoadTask(Shell& s, bool from_working_copy);

// Renames a current.tmp that could not be read to a free name beside it
// (current.001 ...) and returns the text that says so; when that fails the
// file stays and the shell never writes or deletes it.
std::string SetWorkingCopyAside(Shell& s);
// True when leaving loses nothing: the task is empty, or its task file
// holds exactly this task.
bool TaskIsKept(const Shell& s);

// Leading non-blank entries (at most 10) of the indicator names (kind 0),
// parameter names (10) or element texts (20); 0 for another kind.
std::uint8_t CountFilled(const Shell& s, int kind);
std::uint8_t TickedInGroup(const Shell& s, int group);
bool GroupHasPhases(const Shell& s, int group);
std::uint8_t NextGroupWindow(Shell& s);
std::uint8_t PreviousGroupWindow(Shell& s);

std::string IntToText(long n);
// Position (from 1) of the first non-blank character, 0 for none.
int FirstNonBlank(std::string_view s);

}  // namespace shell
