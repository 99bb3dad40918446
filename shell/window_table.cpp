// The shell's window table.
#include "shell/window_table.h"

#include "shell/catalogue.h"
#include "shell/clear_field.h"
#include "shell/data_window_events.h"
#include "shell/data_windows.h"
#include "shell/formula_window.h"
#include "shell/main_menu.h"
#include "shell/message_window.h"
#include "shell/notebook.h"
#include "shell/shell_state.h"
#include "shell/task_files.h"
#include "toolkit/catalogue_lists.h"

#include <algorithm>
#include <array>

namespace shell {
namespace {

// Holds the shell's windows as one constant table and fills the toolkit's records and handler
// tables from it. LayOutWindows walks kRows to set up window and list records,
// InstallWindowHandlers walks it again for the draw and event tables, and KeptBy, AwaitsAnswer and
// HelpPageOf look a window up through WindowRowOf. Drawn<F> gives a draw routine without a window
// number the signature the rows need, so a row stays plain data with function pointers. Group
// titles, messages and labels must be loaded before LayOutWindows, which reads them as it runs.
template <void (*F)(Shell&)>
void Drawn(Shell& s, std::uint8_t) { F(s); }

void DrawHelp(Shell& s, std::uint8_t) { toolkit::DrawHelpWindow(s.tk, s.help); }
void HandleHelp(Shell& s) { toolkit::HandleHelpWindow(s.tk, s.help); }

void ListOf(toolkit::ListRecord& l, const formats::PString<40>* items, int count) {
  toolkit::SetListItems(l, items, count);
}

// A dictionary group's entries, or in a directory list the titles of its subgroups.
void CatalogueList(Shell& s, std::uint8_t g) {
  toolkit::LayGroupList(s.tk, s.dictionary, s.entry_names, s.group_titles, g);
}

// The seven root groups' titles, as messages 0..6.
void GroupMenuList(Shell& s, std::uint8_t w) {
  // Overwrites message slots 0 to 6 with the titles, so nothing else can keep its text there once
  // the layout has run. A root group without a title gets an empty line instead of being skipped,
  // which keeps line i on root[i].
  const auto& root = formats::kCatalogueRootGroups;
  for (std::size_t i = 0; i < root.size(); ++i)
    s.texts.messages[i] = root[i] < s.group_titles.size() ? s.group_titles[root[i]].view() : "";
  ListOf(s.tk.lists[w], &s.texts.messages[0], static_cast<int>(root.size()));
}

// The six items are messages 14 to 19, taken as one consecutive run.
void MainMenuList(Shell& s, std::uint8_t w) { ListOf(s.tk.lists[w], &s.texts.messages[14], 6); }

void HelpList(Shell& s, std::uint8_t w) {
  MainMenuList(s, w);
  // Set after the items are laid, so that 24 is the value that stays in the record.
  s.tk.lists[w].rows = 24;  // the help window's line capacity
}

// The task-file window keeps its names' list state in the record of 47.
void TaskFileListState(Shell& s, std::uint8_t) {
  // The record is fixed and not the window's own, so the window number passed in is ignored. Items
  // count from 1, so top_item and selected both start on the first name.
  toolkit::ListRecord& files = s.tk.lists[kTaskFileList];
  files.rows = kTaskFileRows;
  files.top_item = 1;
  files.selected = 1;
  files.ink = 0;
}

using enum Keeps;
using enum TitleFrom;

// In the order the layout lays them out.
constexpr WindowRow kRows[] = {
    {0, 35, 328, 23, 639, 326, 15, 3, 0xE1, kGroupTitle, 0, CatalogueList, DrawCatalogWindow, HandleCatalogWindow,
     kNothing, false, kCatalogueMenu},
    {kCatalogueMenu, kCatalogueMenu, 328, 23, 639, 326, 15, 3, 0xE1, kLabel, 18, GroupMenuList, DrawCatalogWindow,
     HandleCatalogWindow, kNothing, false, 0},
    {kMainMenu, kMainMenu, 94, 60, 530, 233, 15, 0, 0xE1, kMessage, 12, MainMenuList, Drawn<DrawMainMenu>,
     HandleMainMenu, kClicks, false, 0},
    {kMenuBackground, kMenuBackground, 0, 0, 639, 326, 9, 1, 0xE1, kMessage, 11, nullptr, nullptr, nullptr, kNothing,
     false, 0},
    {kHelpWindow, kHelpWindow, 64, 30, 560, 310, 15, 3, 0xE1, kMessage, 13, HelpList, DrawHelp, HandleHelp, kAll,
     false, 0},
    {kTaskBackground, kTaskBackground, 0, 0, 639, 326, 9, 1, 0xE1, kMessage, 21, nullptr, nullptr, nullptr, kNothing,
     false, 0},
    {kIndicatorsWindow, kIndicatorsWindow, 1, 23, 327, 326, 15, 3, 0xE1, kMessage, 22, nullptr,
     Drawn<DrawIndicatorsWindow>, HandleIndicatorsWindow, kNothing, false, 0},
    {kGroupsWindow, kGroupsWindow, 1, 23, 327, 326, 15, 3, 0xE1, kMessage, 22, nullptr, Drawn<DrawGroupsWindow>,
     HandleGroupsWindow, kNothing, false, 0},
    {kFirstPhaseWindow, kParametersWindow - 1, 1, 23, 327, 326, 15, 3, 0xE1, kMessage, 22, nullptr,
     Drawn<DrawDataWindow>, HandleDataWindow, kNothing, false, 0},
    {kParametersWindow, kParametersWindow, 1, 23, 327, 326, 15, 3, 0xE1, kMessage, 22, nullptr,
     Drawn<DrawParametersWindow>, HandleParametersWindow, kNothing, false, 0},
    {kElementsWindow, kElementsWindow, 1, 23, 327, 326, 15, 3, 0xE1, kMessage, 22, nullptr, Drawn<DrawElementsWindow>,
     HandleElementsWindow, kNothing, false, 0},
    {kElementNamesWindow, kElementNamesWindow, 1, 23, 327, 326, 15, 3, 0xE1, kMessage, 22, nullptr,
     Drawn<DrawElementNamesWindow>, HandleElementNamesWindow, kNothing, false, 0},
    {kFormulasWindow, kFormulasWindow, 1, 23, 639, 326, 15, 3, 0xE1, kMessage, 22, nullptr, Drawn<DrawFormulasWindow>,
     HandleFormulasWindow, kAll, false, 0},
    {kOptimalValuesWindow, kOptimalValuesWindow, 1, 23, 639, 326, 15, 3, 0xE1, kMessage, 22, nullptr,
     Drawn<DrawOptimalValuesWindow>, HandleOptimalValuesWindow, kAll, false, 0},
    {kTaskFilesWindow, kTaskFilesWindow, 60, 40, 580, 300, 15, 0, 0xE1, kMessage, 70, TaskFileListState,
     Drawn<DrawTaskFilesWindow>, HandleTaskFilesWindow, kAll, false, 0},
    {kNotebookWindow, kNotebookWindow, 328, 23, 639, 326, 15, 1, 0xE1, kLabel, 19, nullptr, Drawn<DrawNotebookWindow>,
     HandleNotebookWindow, kNothing, false, 0},
    {kMessageWindow, kMessageWindow, 104, 83, 520, 255, 15, 0, 0xD0, kLabel, 16, nullptr, nullptr, HandleMessageWindow,
     kAll, true, 0},
    {kClearFieldWindow, kClearFieldWindow, 104, 83, 520, 255, 15, 0, 0xD0, kLabel, 16, nullptr,
     Drawn<DrawClearFieldQuestion>, ConfirmClearField, kAll, true, 0},
};

// For a group title the window number itself is the index into group_titles and row.title is not
// used; that is how the single row for 0..35 gives each window its own title. A group beyond the
// loaded titles gets an empty one.
std::string_view TitleOf(const Shell& s, const WindowRow& row, std::uint8_t w) {
  switch (row.title_from) {
    case kGroupTitle: return w < s.group_titles.size() ? s.group_titles[w].view() : std::string_view();
    case kMessage: return s.texts.messages[row.title].view();
    case kLabel: return s.texts.labels[row.title].view();
    case kNone: break;
  }
  return {};
}

}  // namespace

std::span<const WindowRow> ShellWindows() { return kRows; }

const WindowRow* WindowRowOf(std::uint8_t w) {
  // The first row whose range holds w wins, both ends included, so a new row must not overlap an
  // earlier one.
  for (const WindowRow& row : kRows)
    if (w >= row.first && w <= row.last) return &row;
  return nullptr;
}

Keeps KeptBy(std::uint8_t w) {
  const WindowRow* row = WindowRowOf(w);
  // A number outside the table keeps nothing, so callers need not check for it first.
  return row == nullptr ? Keeps::kNothing : row->keeps;
}

bool AwaitsAnswer(std::uint8_t w) {
  const WindowRow* row = WindowRowOf(w);
  return row != nullptr && row->awaits_answer;
}

std::uint16_t HelpPageOf(std::uint8_t w) {
  const WindowRow* row = WindowRowOf(w);
  // A number without a row gets the catalogue menu's page, or its own if it is higher.
  if (row == nullptr) return static_cast<std::uint16_t>(std::max<int>(w, kCatalogueMenu) + 100);
  // The sum is made in int, so it does not wrap at 255. With help_from 0, window 57 opens page
  // 157; the catalogue windows 0..35 all open the page of kCatalogueMenu.
  return static_cast<std::uint16_t>((row->help_from != 0 ? row->help_from : w) + 100);
}

void LayOutWindows(Shell& s) {
  toolkit::ListRecord list_template;
  list_template.bar_planes = 15;
  // Every list record is reset before any row is laid, because a set-up routine may write to a
  // record other than its own window's, as TaskFileListState does. Resetting inside the loop below
  // could wipe such a record again.
  for (auto& l : s.tk.lists) l = list_template;
  for (const WindowRow& row : kRows)
    for (int w = row.first; w <= row.last; ++w) {
      // The loop counts in int because a uint8_t counter could never pass a last of 255; the
      // narrowed copy is what the row's routines take.
      const std::uint8_t n = static_cast<std::uint8_t>(w);
      toolkit::WindowRecord& r = toolkit::Window(s.tk, w);
      r.x1 = row.x1;
      r.y1 = row.y1;
      r.x2 = row.x2;
      r.y2 = row.y2;
      r.fill_colour = row.fill;
      r.title_bar_height = 10;
      r.title_button_count = row.title_buttons;
      r.colours = row.colours;
      r.title = TitleOf(s, row, n);
      r.save_mode = 0;
      // Rows without a set-up routine keep the blank list record from the reset above.
      if (row.set_up_list != nullptr) row.set_up_list(s, n);
    }
}

void InstallWindowHandlers(Shell& s) {
  auto& draw = s.tk.windows.draw_table;
  auto& events = s.tk.windows.event_table;
  for (const WindowRow& row : kRows)
    for (int w = row.first; w <= row.last; ++w) {
      const std::uint8_t n = static_cast<std::uint8_t>(w);
      const std::size_t i = static_cast<std::size_t>(w);
      // The closure holds the shell by reference, so the shell must outlive the toolkit's tables.
      // The window number is captured by value, since one row can serve a run of windows and its
      // draw routine has to know which one it draws.
      if (row.draw != nullptr) draw[i] = [&s, n, f = row.draw] { f(s, n); };
      // Handlers get no window number, so those shared by a run of windows must find the current
      // one from the shell's state. A null entry leaves the slot as it was.
      if (row.handle != nullptr) events[i] = [&s, f = row.handle] { f(s); };
    }
}

}  // namespace shell
