// A small program of the suite for the runner and window tests: it writes
// every key and mouse click it gets to a file on drive C:, the way the
// picture programs poll (a peek at the key, then a flush of the buffer),
// and draws a bar per key so that screenshots show its progress.
//   echoprog [FILE]    keys: Esc ends (exit code 3), 'b' beeps, 'p' prints
#include <cstdio>
#include <string>

#include "pc/dos/dos_file.h"
#include "pc/host/power_on.h"
#include "pc/input/keyboard.h"
#include "pc/input/mouse.h"
#include "pc/machine/clock.h"
#include "pc/machine/machine.h"
#include "pc/machine/speaker.h"
#include "pc/video/graph.h"

namespace {

void Append(const std::string& path, const std::string& text) {
  pc::dos::File f;
  if (f.Append(path) != pc::dos::kOk) return;
  std::size_t written = 0;
  f.Write(text.data(), text.size(), written);
}

std::string Hex(unsigned v, int digits) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%0*X", digits, v);
  return buffer;
}

}  // namespace

int main(int argc, char** argv) {
  pc::Machine& machine = pc::display::PowerOn(argc, argv);
  const std::string out = argc > 1 ? argv[1] : "ECHO.TXT";
  pc::Ega ega = machine.ega();
  pc::Graph graph(ega);
  graph.Init(pc::graph::kDriverEga, pc::graph::kModeHigh);
  graph.SetFillStyle(pc::graph::kSolidFill, 1);
  graph.Bar(0, 0, 639, 349);
  pc::mouse::Reset();
  pc::mouse::ShowCursor();
  int keys = 0;
  for (;;) {
    const pc::mouse::Status s = pc::mouse::GetStatus();
    for (int b = 0; b < 2; ++b) {
      const char* name = b == 0 ? "left" : "right";
      const auto press = pc::mouse::PressInfo(b);
      if (press.count) Append(out, std::string("press ") + name + " " + std::to_string(press.x) + " " + std::to_string(press.y) + "\r\n");
      const auto release = pc::mouse::ReleaseInfo(b);
      if (release.count) Append(out, std::string("release ") + name + " " + std::to_string(release.x) + " " + std::to_string(release.y) + "\r\n");
    }
    (void)s;
    std::uint16_t key = 0;
    if (!pc::keyboard::KeyWaiting(key)) continue;
    pc::keyboard::Flush();
    Append(out, "key " + Hex(key, 4) + " flags " + Hex(pc::keyboard::FlagsWord(), 4) + "\r\n");
    const int column = keys % 40;
    graph.SetFillStyle(pc::graph::kSolidFill, 14 - keys / 40 % 13);
    graph.Bar(16 * column, 300, 16 * column + 14, 340);
    ++keys;
    const std::uint8_t c = key & 0xFF;
    if (c == 27) break;
    if (c == 'b') {
      pc::speaker::Sound(440);
      pc::clock::Delay(50);
      pc::speaker::NoSound();
    }
    if (c == 'p') {
      pc::dos::File printer;
      std::size_t written = 0;
      if (printer.Open("LPT1", pc::dos::OpenMode::kWrite) == pc::dos::kOk) printer.Write("echo\r\n", 6, written);
    }
  }
  pc::mouse::HideCursor();
  graph.Close();
  Append(out, "end\r\n");
  return 3;
}
