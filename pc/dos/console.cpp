// DOS console output.
#include "pc/dos/console.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "cp866/cp866.h"

namespace pc {
namespace {

// Sends a program's standard output either to a redirected descriptor as raw bytes or to the
// emulated text screen and, in UTF-8, to the host. The redirection is kept per machine and found
// again through Console on each call. The text screen part works on the TextScreen it is given and
// keeps no state of its own.
struct ConsoleState {
  std::uint64_t machine_serial = 0;
  int redirect_fd = -1;
};

ConsoleState& Console() {
  static ConsoleState state;
  Machine& m = ThisMachine();
  // A new serial means another machine, so a redirection set for the previous one is dropped and
  // the start value is worked out again. Serial 0 marks the state before first use.
  if (state.machine_serial != m.serial()) {
    state.machine_serial = m.serial();
    state.redirect_fd = m.inherited_stdout_redirected() ? STDOUT_FILENO : -1;
  }
  return state;
}

void WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    // A write may take only part of the bytes, so the loop goes on with the rest. An interrupted
    // call is repeated; any other failure ends the output silently.
    const ssize_t n = write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
}

void ScrollUp(TextScreen& s) {
  // Source and target overlap, hence memmove; all rows but the first move up by one.
  std::memmove(s.cells[0], s.cells[1], sizeof s.cells - sizeof s.cells[0]);
  for (auto& cell : s.cells[kTextRows - 1]) {
    cell[0] = ' ';
    cell[1] = s.attribute;
  }
}

void LineFeed(TextScreen& s) {
  // The column stays as it is: a lone LF goes straight down, and CR is needed to return to the
  // left edge.
  if (s.cursor_row + 1 >= kTextRows) {
    ScrollUp(s);
    s.cursor_row = kTextRows - 1;
  } else {
    ++s.cursor_row;
  }
}

}  // namespace

void ConsoleWrite(std::string_view cp866) {
  ConsoleState& c = Console();
  if (c.redirect_fd >= 0) {
    WriteAll(c.redirect_fd, cp866);
    return;
  }
  Machine& m = ThisMachine();
  // In graphics mode the text screen is left untouched, but the host still gets its copy.
  if (!m.block().ega.graphics_mode) TextScreenPut(m.text(), cp866);
  std::string host;
  host.reserve(cp866.size());
  for (char ch : cp866)
    if (ch != '\r' && ch != '\a') host.push_back(ch);
  WriteAll(STDOUT_FILENO, Utf8FromCp866(host));
}

void ConsoleWriteLine(std::string_view cp866) {
  std::string line(cp866);
  line += "\r\n";
  ConsoleWrite(line);
}

// The descriptor is only remembered; it is neither duplicated nor closed here.
void RedirectStdOut(int host_fd) { Console().redirect_fd = host_fd; }

int StdOutRedirection() { return Console().redirect_fd; }

void TextScreenPut(TextScreen& s, std::string_view cp866) {
  // The cursor is part of the caller's screen and may lie outside it, so it is brought back before
  // it indexes the cells.
  if (s.cursor_row >= kTextRows) s.cursor_row = kTextRows - 1;
  if (s.cursor_column >= kTextColumns) s.cursor_column = kTextColumns - 1;
  for (char ch : cp866) {
    const auto b = static_cast<std::uint8_t>(ch);
    switch (b) {
      case '\r': s.cursor_column = 0; break;
      case '\n': LineFeed(s); break;
      case '\b':
        if (s.cursor_column > 0) --s.cursor_column;
        break;
      case '\a': break;
      case '\t':
        do {
          // At least one blank is written: column 3 takes five to reach 8, column 8 takes eight. A
          // wrap to column 0 also ends the loop.
          TextScreenPut(s, " ");
        } while (s.cursor_column % 8 != 0);
        break;
      default:
        s.cells[s.cursor_row][s.cursor_column][0] = b;
        s.cells[s.cursor_row][s.cursor_column][1] = s.attribute;
        // The wrap comes at once when the last column is filled, so a full row followed by CR LF
        // leaves an empty row.
        if (++s.cursor_column >= kTextColumns) {
          s.cursor_column = 0;
          LineFeed(s);
        }
    }
  }
}

void TextScreenClear(TextScreen& s) {
  for (auto& row : s.cells)
    for (auto& cell : row) {
      cell[0] = ' ';
      cell[1] = s.attribute;
    }
  s.cursor_row = 0;
  s.cursor_column = 0;
}

std::string TextScreenRow(const TextScreen& s, int row) {
  std::string out;
  // A row outside the screen gives an empty string, just as a blank row does.
  if (row < 0 || row >= kTextRows) return out;
  for (const auto& cell : s.cells[row]) out.push_back(static_cast<char>(cell[0]));
  while (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

}  // namespace pc
