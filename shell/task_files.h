// The task-file window (57): lists the task files matching a mask with a
// scroll thumb, browses directories, and saves, loads, clears and deletes
// the task file named in its name field.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace shell {

struct Shell;

inline constexpr std::uint8_t kTaskFileList = 47;  // the list record of the window's names
inline constexpr int kTaskFileRows = 16;
inline constexpr std::size_t kMaxTaskFileNames = 255;

void DrawTaskFilesWindow(Shell& s);
void HandleTaskFilesWindow(Shell& s);

// The names of the entries matching mask with the attributes, the "."
// entry left out, at most 255.
std::vector<std::string> ListDirectory(std::string_view mask, std::uint8_t attributes);
// Lists the names matching mask and draws the list, the thumb at the top
// and the bar on the first name.
void ListTaskFiles(Shell& s, std::string_view mask);
void DrawTaskFileList(Shell& s);
void MoveListThumb(Shell& s, int n);
// Enter on the selected name: a folder or ".." is listed, a file goes into
// the name field.
void OpenListedEntry(Shell& s);
void DeleteTaskFile(Shell& s);
bool NoEventWaiting(Shell& s);

}  // namespace shell
