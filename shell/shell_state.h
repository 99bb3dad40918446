// The state of the task shell qtx1: its toolkit, texts, task and the
// variables its windows share.
#pragma once

#include "formats/dictionary_file.h"
#include "formats/pstring.h"
#include "formats/task_file.h"
#include "pc/input/poll.h"
#include "shell/field_table.h"
#include "toolkit/help_viewer.h"
#include "toolkit/toolkit.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace shell {

// Window numbers.
inline constexpr std::uint8_t kCatalogueMenu = 37;
inline constexpr std::uint8_t kMainMenu = 38;
inline constexpr std::uint8_t kMenuBackground = 39;
inline constexpr std::uint8_t kHelpWindow = 40;
inline constexpr std::uint8_t kTaskBackground = 41;
inline constexpr std::uint8_t kIndicatorsWindow = 43;
inline constexpr std::uint8_t kGroupsWindow = 44;
inline constexpr std::uint8_t kFirstPhaseWindow = 45;
inline constexpr std::uint8_t kParametersWindow = 52;
inline constexpr std::uint8_t kElementsWindow = 53;
inline constexpr std::uint8_t kElementNamesWindow = 54;
inline constexpr std::uint8_t kFormulasWindow = 55;
inline constexpr std::uint8_t kOptimalValuesWindow = 56;
inline constexpr std::uint8_t kTaskFilesWindow = 57;
inline constexpr std::uint8_t kNotebookWindow = 58;
inline constexpr std::uint8_t kClearFieldWindow = 59;
inline constexpr std::uint8_t kMessageWindow = 60;

// The top of the key bar in the bottom rows.
inline constexpr std::int16_t kKeyBarTop = 329;

struct Texts {
  std::array<formats::PString<40>, 81> messages{};
  std::array<formats::PString<16>, 20> labels{};
  std::array<formats::PString<6>, 5> short_labels{};
};

struct Shell {
  Shell(pc::Ega& ega, pc::Graph& graph) : tk(ega, graph) {}

  toolkit::Toolkit tk;
  toolkit::HelpViewer help;
  Texts texts;
  formats::DictionaryFile dictionary;
  // The names of the dictionary's entries as list items (41 bytes each).
  std::vector<formats::PString<40>> entry_names;
  std::vector<formats::PString<40>> group_titles;
  formats::TaskData task;
  int notebook_top = 0;
  int notebook_column = 0;  // the notebook's cursor: column 0..36, row 1..22
  int notebook_row = 1;
  std::uint8_t task_file_error = 0;
  // current.tmp could not be read at start nor set aside: it is left alone.
  bool working_copy_held = false;
  // The task is left in current.tmp for the next start.
  bool keep_working_copy = false;
  // The task-file window's listed names (held while it is open) and whether
  // it loaded or cleared the task.
  std::vector<std::string> task_file_names;
  std::uint8_t task_changed = 0;
  FieldTable fields{};
  int current_field = 1;
  int saved_field = 0;
  std::uint8_t current_button = 0;
  std::uint8_t notebook_replaced = toolkit::kNoWindow;
  std::uint8_t clear_field_answer = 0;
  // Puts a name picked in a catalogue list into the focused field; entry is
  // the dictionary entry number behind the name. Empty until the field
  // table installs it.
  std::function<void(std::string_view text, int entry)> append_to_field;
  // The formula window's keypad, redrawn when a cleared field leaves it on top.
  toolkit::Routine redraw_formula_keypad = toolkit::DoNothing;
  // Lets waiting input into the event ring while a handler works on (the
  // task-file list's auto-scroll watches for the button's release).
  toolkit::Routine poll_input = [] { pc::PollPoint(); };
  bool quit = false;
};

}  // namespace shell
