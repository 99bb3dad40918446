// The shell's windows in one table, a row for each window or run of like
// windows: its frame, colours and title, the list it shows, the routines
// that draw it and handle its events, what it keeps to itself while it is
// on top, and the window whose help pages F1 and F4 open over it. The
// layout, the handler tables and the window switch read it: a new window
// is a row here and its unit.
#pragma once

#include <cstdint>
#include <span>

namespace shell {

struct Shell;

// What a window on top keeps from the windows beneath it.
enum class Keeps : std::uint8_t {
  kNothing,  // Tab and clicks reach the other open windows
  kClicks,   // a click outside it is swallowed (the main menu)
  kAll,      // Tab and clicks outside it are swallowed
};

enum class TitleFrom : std::uint8_t { kNone, kGroupTitle, kMessage, kLabel };

struct WindowRow {
  std::uint8_t first, last;  // the window numbers of the row
  std::int16_t x1, y1, x2, y2;
  std::uint8_t fill, title_buttons, colours;
  TitleFrom title_from;
  std::uint8_t title;  // message or label number
  void (*set_up_list)(Shell&, std::uint8_t w);  // null: no list
  void (*draw)(Shell&, std::uint8_t w);         // null: draws nothing
  void (*handle)(Shell&);                       // null: takes no event
  Keeps keeps;
  bool awaits_answer;      // a question or message: other windows wait until it is answered
  std::uint8_t help_from;  // help pages of this window (F1: + 100, F4: + 200); 0: its own
};

std::span<const WindowRow> ShellWindows();
// The row of window w; null for a number the shell does not use.
const WindowRow* WindowRowOf(std::uint8_t w);
Keeps KeptBy(std::uint8_t w);
bool AwaitsAnswer(std::uint8_t w);
// F1's help page over window w (F4's is 100 further on).
std::uint16_t HelpPageOf(std::uint8_t w);

// Gives every window of the table its record and list state; the dictionary
// and the message texts are loaded.
void LayOutWindows(Shell& s);
// Fills the draw and event tables from the rows.
void InstallWindowHandlers(Shell& s);

}  // namespace shell
