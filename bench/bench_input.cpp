// Measurements of the input path and the presenters:
//  - a headless scripted run of 1,000 keys against the echo program;
//  - how long a key takes to reach a polling and a waiting program;
//  - the window's processor time at 60 frames a second while the program
//    waits, for a still and for a changing screen, and a window key's way
//    to a polling program (under Xvfb when no display is set).
#include <SDL2/SDL.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "pc/host/window.h"
#include "pc/input/input_queue.h"
#include "pc/input/keyboard.h"
#include "pc/machine/machine.h"
#include "pc/video/graph.h"

namespace {

using Clock = std::chrono::steady_clock;
double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// User plus system time of this process with all its threads; child processes are not counted, so
// callers take the difference of two readings around the work.
double CpuSeconds() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
         static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

void ScriptedRun() {
  const std::string dir = "/tmp/quartex-bench-" + std::to_string(getpid());
  std::system(("mkdir -p " + dir + "/drive").c_str());
  {
    // The stream lives in its own block so that the script is flushed and closed before the
    // command below reads it.
    std::ofstream script(dir + "/script.txt");
    script << "wait idle\n";
    for (int i = 0; i < 1000; ++i) script << "key " << static_cast<char>('a' + i % 26) << "\n";
    script << "key Esc\n";
  }
  // The clock starts after the script is written, but the time does include starting the shell and
  // the runner.
  const auto start = Clock::now();
  const std::string command = std::string(PC_RUN) + " --run " + dir + "/run --drive " + dir + "/drive --programs " +
                              QUARTEX_PROGRAMS + " --script " + dir + "/script.txt echoprog";
  const int status = std::system(command.c_str());
  const double ms = Ms(Clock::now() - start);
  std::ifstream echo(dir + "/drive/echo.txt");
  int lines = 0;
  for (std::string line; std::getline(echo, line);) ++lines;
  std::printf("headless scripted run of 1000 keys: %.0f ms, exit code %d, %d lines echoed (goal: under 2000 ms)\n", ms,
              WEXITSTATUS(status), lines);
  std::system(("rm -rf " + dir).c_str());
}

// A program in a child process: polls (peek, flush) or waits (read) for keys.
pid_t StartProgram(bool waiting) {
  // The child inherits the machine installed by the caller, so the machine must be installed
  // before this call. The parent returns with the pid; the child stays in the loop until Esc.
  const pid_t child = fork();
  if (child != 0) return child;
  for (;;) {
    std::uint16_t key = 0;
    if (waiting) {
      key = pc::keyboard::ReadKey();
    } else if (pc::keyboard::KeyWaiting(key)) {
      pc::keyboard::Flush();
    }
    // The low byte holds the character, 27 for Esc; with no key waiting, key stays 0 and the loop
    // goes on. _exit skips the inherited exit handlers and stdio buffers, so output the parent has
    // not yet flushed is not printed twice.
    if ((key & 0xFF) == 27) _exit(0);
  }
}

// Pushes a key and waits until the program has taken it and polled again.
template <typename Pump>
double RoundTrip(pc::InputQueue& q, Pump pump, std::uint8_t scan) {
  const auto start = Clock::now();
  pump(scan);
  // Read after the pump, this is the index the program's reads must reach, so pump has to have put
  // the key into the queue by the time it returns.
  const std::uint32_t pushed = pc::input::Load(q.write);
  for (;;) {
    // Loaded before the check, so that if the program goes idle between the check and the wait,
    // the word no longer equals seen.
    const std::uint32_t seen = pc::input::Load(q.idle);
    // The signed difference stays right when the 32-bit index wraps: idle_read 2 against pushed
    // 0xFFFFFFFE gives 4, which counts as reached.
    if (static_cast<std::int32_t>(pc::input::Load(q.idle_read) - pushed) >= 0 && pc::input::Load(q.read) == pushed) break;
    pc::input::WaitWhile(q.idle, seen, 5);
  }
  return Ms(Clock::now() - start);
}

// Takes a copy, so sorting leaves the caller's order alone; v must not be empty. With 300 samples
// the median is entry 150 and the 99th entry 297; with 100 samples the 99th is entry 99, the same
// as the maximum.
void Report(const char* what, std::vector<double> v) {
  std::sort(v.begin(), v.end());
  std::printf("%s: median %.3f ms, 99th %.3f ms, max %.3f ms (goal: within one frame, 16.7 ms)\n", what,
              v[v.size() / 2], v[v.size() * 99 / 100], v.back());
}

// Each of the two modes gets a new machine, installed before the fork so that parent and child
// work on the same queue.
void KeyLatency() {
  for (bool waiting : {false, true}) {
    pc::MachineOptions o;
    o.headless = false;
    pc::InstallMachine(pc::Machine::Create(o));
    pc::InputQueue& q = pc::ThisMachine().block().input;
    const pid_t child = StartProgram(waiting);
    // Gives the child time to reach its key loop, so its start does not count in the first sample.
    usleep(100000);
    const auto push = [&](std::uint8_t scan) {
      const pc::HostEvent e[2] = {{pc::kHostKeyDown, scan, 0, 0, 0, 0}, {pc::kHostKeyUp, scan, 0, 0, 0, 0}};
      pc::input::Push(q, e, 2);
    };
    std::vector<double> times;
    for (int i = 0; i < 300; ++i) {
      times.push_back(RoundTrip(q, push, 0x1E));
      usleep(2000);
    }
    // Esc ends the child's loop; without it waitpid would block for good.
    push(0x01);
    waitpid(child, nullptr, 0);
    Report(waiting ? "key to a waiting program (INT 16h function 0)" : "key to a polling program (function 1 and flush)",
           times);
  }
}

// Xvfb picks a free display itself and writes its number to the pipe, so the read also waits until
// the server is ready. Returns -1 on failure and leaves display as it was.
pid_t StartXvfb(std::string& display) {
  int fds[2];
  if (pipe(fds) != 0) return -1;
  const std::string fd = std::to_string(fds[1]);
  char* argv[] = {const_cast<char*>("Xvfb"), const_cast<char*>("-displayfd"), const_cast<char*>(fd.c_str()),
                  const_cast<char*>("-screen"), const_cast<char*>("0"), const_cast<char*>("1024x768x24"),
                  const_cast<char*>("-nolisten"), const_cast<char*>("tcp"), nullptr};
  pid_t pid = -1;
  if (posix_spawnp(&pid, "Xvfb", nullptr, nullptr, argv, environ) != 0) return -1;
  // With the parent's copy of the write end closed, the read sees end of file if Xvfb exits
  // without writing, instead of blocking.
  close(fds[1]);
  char buffer[16] = {};
  const ssize_t n = read(fds[0], buffer, sizeof buffer - 1);
  close(fds[0]);
  if (n <= 0) return -1;
  // The last byte read is the newline: "99\n" has n = 3 and gives ":99".
  display = ":" + std::string(buffer, static_cast<std::size_t>(n - 1));
  return pid;
}

void WindowCost() {
  std::string display;
  pid_t xvfb = -1;
  if (std::getenv("DISPLAY") == nullptr) {
    xvfb = StartXvfb(display);
    if (xvfb < 0) {
      std::printf("window: no display and no Xvfb, not measured\n");
      return;
    }
    setenv("DISPLAY", display.c_str(), 1);
  }
  // The final 0 keeps an audio driver already set in the environment.
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  pc::MachineOptions o;
  o.headless = false;
  pc::InstallMachine(pc::Machine::Create(o));
  pc::Machine& m = pc::ThisMachine();
  pc::Ega ega = m.ega();
  pc::Graph graph(ega);
  graph.Init(pc::graph::kDriverEga, pc::graph::kModeHigh);
  graph.SetFillStyle(pc::graph::kSolidFill, 9);
  graph.Bar(100, 100, 500, 300);
  std::string why;
  auto window = pc::Window::Open(m.block(), why);
  if (!window) {
    std::printf("window: %s, not measured\n", why.c_str());
  } else {
    for (bool changing : {false, true}) {
      // Frames and processor time are taken as differences, so opening the window and the previous
      // pass do not count.
      const long frames = window->frames();
      const double cpu = CpuSeconds();
      const auto start = Clock::now();
      int i = 0;
      while (Clock::now() - start < std::chrono::seconds(3)) {
        if (changing) graph.PutPixel(i % 640, 10, i % 16);
        ++i;
        window->Step(16);
      }
      const double wall = Ms(Clock::now() - start) / 1000.0;
      // For example, 0.15 s of processor time in 3 s of wall time prints as 5.0%.
      std::printf("window, %s screen: %.1f%% of one core, %.0f frames a second drawn (goal: at most 5%% while waiting)\n",
                  changing ? "a changing" : "a still", 100.0 * (CpuSeconds() - cpu) / wall,
                  static_cast<double>(window->frames() - frames) / wall);
    }
    // A key typed into the window, to a polling program.
    const pid_t child = StartProgram(false);
    usleep(100000);
    // Ignores the scan code and always types F1. The Step belongs here because the window runs in
    // this process: it has to carry the SDL events into the queue before RoundTrip reads the write
    // index.
    const auto type = [&](std::uint8_t) {
      SDL_Event e{};
      e.type = SDL_KEYDOWN;
      e.key.keysym.scancode = SDL_SCANCODE_F1;
      SDL_PushEvent(&e);
      e.type = SDL_KEYUP;
      SDL_PushEvent(&e);
      window->Step(16);
    };
    std::vector<double> times;
    for (int i = 0; i < 100; ++i) times.push_back(RoundTrip(m.block().input, type, 0));
    Report("window key to a polling program", times);
    // Esc goes straight into the queue, past the window, to end the child.
    pc::HostEvent esc[2] = {{pc::kHostKeyDown, 1, 0, 0, 0, 0}, {pc::kHostKeyUp, 1, 0, 0, 0, 0}};
    pc::input::Push(m.block().input, esc, 2);
    waitpid(child, nullptr, 0);
  }
  // The window closes first, while the display it is connected to still exists. Only a server
  // started here is then stopped; with DISPLAY already set, xvfb stays -1.
  window.reset();
  if (xvfb > 0) {
    kill(xvfb, SIGTERM);
    waitpid(xvfb, nullptr, 0);
  }
}

}  // namespace

// KeyLatency comes before WindowCost, so its children are forked before this process has opened a
// window.
int main() {
  ScriptedRun();
  KeyLatency();
  WindowCost();
  return 0;
}
