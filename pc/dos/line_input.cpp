// Line input at the console.
#include "pc/dos/line_input.h"

#include <unistd.h>

#include <cerrno>

#include "cp866/cp866.h"
#include "pc/dos/console.h"
#include "pc/dos/keyboard_line.h"
#include "pc/machine/machine.h"

namespace pc {
namespace {

// Reads byte by byte, so that nothing typed for a program started later
// is taken into a buffer of ours.
bool ReadHostLine(std::string& line) {
  std::string utf8;
  bool any = false;
  for (;;) {
    char c = 0;
    const ssize_t n = read(STDIN_FILENO, &c, 1);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    any = true;
    if (c == '\n') break;
    if (c != '\r') utf8.push_back(c);
  }
  line = Cp866FromUtf8(utf8);
  return any;
}

LineSource& Source() {
  static LineSource source;
  return source;
}

}  // namespace

void SetLineSource(LineSource source) { Source() = std::move(source); }

bool ReadConsoleLine(std::string& line, std::size_t max_length) {
  const bool ok = Source()                ? Source()(line)
                  : KeyboardFeedsConsole() ? ReadKeyboardLine(line, max_length)
                                           : ReadHostLine(line);
  if (!ok) return false;
  if (line.size() > max_length) line.resize(max_length);
  Machine& m = ThisMachine();
  if (!m.block().ega.graphics_mode) TextScreenPut(m.text(), line + "\r\n");
  return true;
}

}  // namespace pc
