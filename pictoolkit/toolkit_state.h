// What the picture screen toolkit keeps for one program: the adapter and
// graphics library it draws with, the button icons, the save-under levels,
// the lamp's counter, the shared path buffer, and the services of its
// program that the drawing routines call back into (message texts, the
// status line, the error window).
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "imaging/virtual_buffer.h"
#include "pc/input/poll.h"
#include "pc/machine/clock.h"
#include "pc/video/ega.h"
#include "pc/video/graph.h"

namespace pictoolkit {

inline constexpr int kIconCount = 30;

// Button icons 0-29 in kit buffers, filled by the program at start.
struct IconTables {
  std::array<imaging::KitBuffer, kIconCount> normal{};
  std::array<imaging::KitBuffer, kIconCount> pressed{};
};

// Icon numbers the toolkit draws itself.
enum Icon : int {
  kIconEsc = 10,
  kIconYes = 11,
  kIconNo = 12,
  kIconTitleEnter = 15,
  kIconTitleHistory = 16,
  kIconTitleEnd = 17,
  kIconTitleHome = 18,
  kIconArrowLeft = 22,
  kIconArrowRight = 23,
  kIconArrowDown = 24,
  kIconArrowUp = 25,
  kIconThumb = 28,
};

// One open save-under level: where the screen under it went.
struct SavedArea {
  int level = 0;
  bool in_file = false;
  int x = 0, y = 0, w = 0, h = 0;
  imaging::KitBuffer buffer = imaging::kNullBuffer;
};

// The program's services the toolkit calls back into. Each may be left
// empty, which leaves that part of the screen alone.
struct ProgramServices {
  // Draws message `number` of the program's message file at (x, y) in the
  // given style of the font text writer, in the current text colour.
  std::function<void(int x, int y, int number, int style)> draw_message;
  // Loads a bitmap font by name for the font text writer.
  std::function<void(const std::string& name)> load_font;
  // Draws a text in the loaded font at (x, y) in the given style.
  std::function<void(int x, int y, const std::string& text, int style)> draw_text;
  // Draws one glyph of the loaded font with its top-left at (x, y) in the colour.
  std::function<void(int x, int y, std::uint8_t code, int colour)> draw_glyph;
  // Sets the current text colour of the font text writer.
  std::function<void(int colour)> set_text_colour;
  // The status-line hint shown while a screen area is saved to a file.
  std::function<void()> show_wait_hint;
  std::function<void()> clear_status_line;
  // The text of message `number` of the program's message file.
  std::function<std::string(int number)> message_text;
  // Reads a message of a message file into lines and link targets; false
  // when the file cannot be opened (the lines stay as they were).
  std::function<bool(const std::string& file, int number, std::vector<std::string>& lines,
                     std::vector<int>& link_targets)>
      read_message;
  // Status-line hints of the text window: the Alt-F1 hint of a kind, the F1
  // hint (variant 1 with F8), and the link position of a pattern text.
  std::function<void(int kind)> show_alt_f1_hint;
  std::function<void(int variant)> show_help_key_hint;
  std::function<void(int current, int first, int last)> show_link_position;
  // The width of a glyph cell of the loaded font.
  std::function<int()> font_cell_width;
  // The key hint of the line editor, and its help window.
  std::function<void()> show_edit_key_hint;
  std::function<void()> show_line_editor_help;
  // The error window for a kit error code (the text window of kind 2).
  std::function<void(int code)> show_kit_error;
};

struct ToolkitState {
  ToolkitState(pc::Ega& adapter, pc::Graph& library) : ega(adapter), graph(library) {}

  pc::Ega& ega;
  pc::Graph& graph;
  ProgramServices services;
  IconTables icons;
  // The machine's timed delay in milliseconds (flashes, blinks).
  std::function<void(int)> delay = [](int ms) { pc::clock::Delay(static_cast<unsigned>(ms)); };
  // Waiting for the user: blocks until input arrives or at most ms pass,
  // so that a program waiting on an empty keyboard costs nothing.
  std::function<void(int)> wait_for_input = [](int ms) { pc::WaitForInput(ms); };

  int save_level = 0;                 // open saved windows
  std::vector<SavedArea> saved;       // one entry a level, innermost last
  std::vector<int> store_files_made;  // levels whose store_N.tmp was written
  int lamp_counter = 0;
  bool mouse_present = false;  // the program found a mouse driver
  int text_colour = 1;  // the message-line colour, carried from one line to the next
  std::string path_buffer;  // filled by BuildConfigPath, read by its caller at once
};

}  // namespace pictoolkit
