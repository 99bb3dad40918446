// Console lines typed on the BIOS keyboard.
#include "pc/dos/keyboard_line.h"

#include "pc/dos/console.h"
#include "pc/input/input_queue.h"
#include "pc/input/keyboard.h"
#include "pc/machine/machine.h"

namespace pc {
namespace {

// Edits one input line from BIOS keys while echoing it on the text screen. Cursor positions are
// handled as a single cell number, row times columns plus column, so that a line may run over
// several rows and still be compared and restored.
int Linear(const TextScreen& s) { return s.cursor_row * kTextColumns + s.cursor_column; }

}  // namespace

bool KeyboardFeedsConsole() {
  const MachineBlock& m = ThisMachine().block();
  return input::Load(m.input.presenter) != 0 && !m.ega.graphics_mode;
}

bool ReadKeyboardLine(std::string& line, std::size_t max_length) {
  TextScreen& screen = ThisMachine().text();
  line.clear();
  int start = Linear(screen);
  const auto erase_all = [&] {
    for (std::size_t i = 0; i < line.size(); ++i) TextScreenPut(screen, "\b \b");
    line.clear();
  };
  for (;;) {
    const std::uint16_t key = keyboard::ReadKey();
    const char c = static_cast<char>(key & 0xFF);
    if (c == '\r') break;
    if (c == '\b') {
      if (!line.empty()) {
        line.pop_back();
        TextScreenPut(screen, "\b \b");
      }
    } else if (c == 27) {
      erase_all();
    } else if (c != 0 && c != '\n' && line.size() < max_length) {
      line.push_back(c);
      const int before = Linear(screen);
      TextScreenPut(screen, std::string_view(&c, 1));
      // The screen scrolled: the line's start moved up a row.
      if (Linear(screen) < before) start -= kTextColumns;
    }
  }
  // Each scroll lowers start by one row, so a line that scrolled more rows than it began below the
  // top would end up negative.
  if (start < 0) start = 0;
  screen.cursor_row = static_cast<std::uint8_t>(start / kTextColumns);
  screen.cursor_column = static_cast<std::uint8_t>(start % kTextColumns);
  return true;
}

}  // namespace pc
