// Task clearing, saving, loading and counting.
#include "shell/task_data.h"

#include "pc/dos/dos.h"
#include "pc/dos/dos_file.h"
#include "shell/message_window.h"

#include <vector>

namespace shell {
namespace {

std::string TrimRight(std::string_view s) {
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return std::string(s);
}

// The task's own name is stored padded with blanks; they are cut here so that DOS gets the bare
// name.
std::string FileNameOf(const Shell& s, bool working_copy) {
  return working_copy ? std::string(kWorkingCopy) : TrimRight(s.task.task_file_name.view());
}

}  // namespace

void ClearTask(Shell& s) {
  // The task-file name's fate lies with ClearTaskData; the notebook's scroll position is outside
  // the task data and is reset separately.
  formats::ClearTaskData(s.task);
  s.notebook_top = 0;
}

void SaveTask(Shell& s, bool to_working_copy) {
  const std::string name = FileNameOf(s, to_working_copy);
  // The name was trimmed for DOS and goes back padded to at least 40 characters: a name of 8 gets
  // 32 blanks, a longer one than 40 gets none.
  if (!to_working_copy) s.task.task_file_name = name + std::string(name.size() < 40 ? 40 - name.size() : 0, ' ');
  // A working copy that could not be read at start is the user's to recover:
  // it is never written over.
  const bool held = to_working_copy && s.working_copy_held;
  if (held || pc::dos::WriteFileReplacing(name, formats::EncodeTaskFile(s.task, to_working_copy)) != pc::dos::kOk) {
    // SaveTask returns nothing, so callers learn of a failure from this flag; a success sets it
    // back to 0.
    s.task_file_error = 1;
    ShowMessageWindow(s, '<', 0, 'w', to_working_copy ? name : std::string_view{});
    return;
  }
  s.task_file_error = 0;
}

void LoadTask(Shell& s, bool from_working_copy) {
  const std::string name = FileNameOf(s, from_working_copy);
  std::vector<std::uint8_t> bytes;
  if (pc::dos::ReadWholeFile(name, bytes) != pc::dos::kOk) {
    // No working copy is the ordinary case at start: the task and the error flag stay untouched.
    if (from_working_copy) return;
    s.task_file_error = 1;
    ShowMessageWindow(s, '<', 0, 'w');
    return;
  }
  if (formats::DecodeTaskFile(bytes, from_working_copy, s.task) != formats::TaskFileProblem::kNone) {
    s.task_file_error = 1;
    // A damaged working copy is met at start: it is set aside before anything
    // can write a new one, and a timed notice names where it went.
    if (from_working_copy) ShowMessageWindow(s, ';', kStartNoticeMs, 'd', SetWorkingCopyAside(s));
    else ShowMessageWindow(s, ';', 0, 'w');
    return;
  }
  // Done after each successful load. TaskIsKept pads the same way before it compares, so the two
  // must stay in step.
  formats::PadTaskTexts(s.task);
  s.task_file_error = 0;
}

void SaveTaskToItsFile(Shell& s) {
  const std::string name = FileNameOf(s, false);
  // An empty name or a mask cannot be written to. The flag is set here too, as for a failed save.
  if (name.empty() || name.find_first_of("*?") != std::string::npos) {
    s.task_file_error = 1;
    ShowMessageWindow(s, '<', 0, 'w', {}, kNoFileNameMessage);
    return;
  }
  SaveTask(s, false);
  if (s.task_file_error != 0) return;
  toolkit::Toolkit& tk = s.tk;
  // The notice covers the key bar for a moment; the bar's rows are kept and
  // put back as they were (drawing the bar again would leave out the buttons,
  // which are drawn only on a change of their state).
  std::vector<std::uint8_t> key_bar(pc::Graph::ImageSize(0, kKeyBarTop, 639, 349));
  {
    // The cursor is hidden while the rows are copied, or its picture would be kept with them and
    // put back later. The inner block ends before the delay, so it can show again while the notice
    // stands.
    toolkit::CursorHidden hidden(tk.cursor);
    tk.graph.GetImage(0, kKeyBarTop, 639, 349, key_bar);
    tk.graph.SetFillStyle(pc::graph::kSolidFill, 15);
    tk.graph.Bar(0, kKeyBarTop, 639, 349);
    tk.text.SetColours(0, 15);
    const std::string notice = std::string(s.texts.messages[kSavedMessage].view()) + " " + name;
    tk.text.DrawTextTransparent(8, kKeyBarTop + 5, notice.substr(0, 76));
  }
  tk.delay(kSavedNoticeMs);
  toolkit::CursorHidden hidden(tk.cursor);
  tk.graph.PutImage(0, kKeyBarTop, key_bar, pc::graph::kCopyPut);
}

std::string SetWorkingCopyAside(Shell& s) {
  for (int n = 1; n <= 999; ++n) {
    std::string aside = "current." + std::string(n < 10 ? "00" : n < 100 ? "0" : "") + std::to_string(n);
    std::uint8_t attributes = 0;
    // A successful query means the name is in use, so the next number is tried; names run from
    // current.001 to current.999.
    if (pc::dos::GetAttributes(aside, attributes) == pc::dos::kOk) continue;  // taken
    if (pc::dos::Rename(kWorkingCopy, aside) != pc::dos::kOk) break;
    return std::string(kWorkingCopy) + " -> " + aside;
  }
  // Reached when the rename fails or all 999 names are taken. From now on SaveTask and
  // KeepTaskAtSwitchOff do not write current.tmp, and ShellMain has it kept at the end.
  s.working_copy_held = true;
  return std::string(kWorkingCopy);
}

bool TaskIsKept(const Shell& s) {
  const auto bytes = formats::EncodeTaskFile(s.task, false);
  // The copy starts from the current task, so whatever ClearTaskData leaves alone is equal on both
  // sides and does not count as a change.
  formats::TaskData empty = s.task;
  formats::ClearTaskData(empty);
  if (formats::EncodeTaskFile(empty, false) == bytes) return true;
  const std::string name = FileNameOf(s, false);
  // Without the name of one file there is nothing on disk to compare with, so a task that is not
  // empty counts as not kept.
  if (name.empty() || name.find_first_of("*?") != std::string::npos) return false;
  std::vector<std::uint8_t> file;
  formats::TaskData saved = s.task;
  if (pc::dos::ReadWholeFile(name, file) != pc::dos::kOk ||
      formats::DecodeTaskFile(file, false, saved) != formats::TaskFileProblem::kNone)
    return false;
  formats::PadTaskTexts(saved);
  // Encodings are compared rather than fields, so only what goes into a task file can make a
  // difference.
  return formats::EncodeTaskFile(saved, false) == bytes;
}

std::uint8_t CountFilled(const Shell& s, int kind) {
  std::uint8_t n = 0;
  for (int i = 0; i < 10; ++i) {
    std::string_view text;
    if (kind == 0 || kind == 10) text = s.task.name_texts[static_cast<std::size_t>(kind + i)].view();
    else if (kind == 20) text = s.task.parameter_table[static_cast<std::size_t>(i)].view();
    else return 0;
    // The count ends at the first blank entry: with entries 1, 2 and 4 filled it is 2, and entry 4
    // is ignored by all that build on this count.
    if (FirstNonBlank(text) == 0) break;
    ++n;
  }
  return n;
}

std::uint8_t TickedInGroup(const Shell& s, int group) {
  std::uint8_t n = 0;
  const int filled = CountFilled(s, 0);
  // Boxes of indicators without a name are left out, so ticks that outlived a removed name have no
  // effect.
  for (int i = 1; i <= filled; ++i) n += s.task.check_table[static_cast<std::size_t>(10 * group + i - 1)] != 0;
  return n;
}

// One ticked indicator needs no division into phases; from two on the group has a phase window.
bool GroupHasPhases(const Shell& s, int group) { return TickedInGroup(s, group) > 1; }

std::uint8_t NextGroupWindow(Shell& s) {
  const int w = toolkit::CurrentWindow(s.tk);
  // Windows 45 to 51 belong to groups 1 to 7. From window 47, group 3, the search starts at group
  // 4; from a window outside that range it starts at 1. From window 51 it starts at 8, so the loop
  // is skipped and the parameters window follows.
  const int from = w >= kFirstPhaseWindow && w <= kFirstPhaseWindow + 6 ? w - 44 + 1 : 1;
  for (int g = from; g <= 7; ++g)
    if (GroupHasPhases(s, g)) return static_cast<std::uint8_t>(44 + g);
  return kParametersWindow;
}

std::uint8_t PreviousGroupWindow(Shell& s) {
  const int w = toolkit::CurrentWindow(s.tk);
  // The mirror of NextGroupWindow: window 47 starts the search at group 2, window 45 at 0, which
  // leads straight to the groups window, and a window outside the range at group 7.
  const int from = w >= kFirstPhaseWindow && w <= kFirstPhaseWindow + 6 ? w - 44 - 1 : 7;
  for (int g = from; g >= 1; --g)
    if (GroupHasPhases(s, g)) return static_cast<std::uint8_t>(44 + g);
  return kGroupsWindow;
}

std::string IntToText(long n) { return std::to_string(n); }

int FirstNonBlank(std::string_view s) {
  // Only the blank character is skipped; a tab counts as text.
  for (std::size_t i = 0; i < s.size(); ++i)
    if (s[i] != ' ') return static_cast<int>(i) + 1;
  return 0;
}

}  // namespace shell
