// The test runner's run: the program in a process group of its own, the
// script delivered one input event at a time whenever the program is idle.
#include "runner.h"

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <optional>
#include <vector>

#include "pc/dos/dos.h"
#include "pc/dos/exec.h"
#include "pc/host/display.h"
#include "pc/host/window.h"
#include "pc/input/input_queue.h"
#include "pc/input/key_table.h"
#include "pc/machine/clock.h"
#include "pc/machine/machine.h"
#include "pc/machine/printer.h"
#include "pc/machine/speaker.h"

namespace pcrun {
namespace {

using Clock = std::chrono::steady_clock;

// Drives one child process through a script. Start forks it, Play carries out the commands in
// order, Finish waits for the exit code and Stop ends whatever is still running, so Start must
// have succeeded before the others are called. Parent and child meet in the input queue q_: the
// parent pushes events and reads the counters that tell how far the program has read and whether
// it is idle. Fail prints a message and returns false, and that false travels up through Do and
// Play to end the run.
class Runner {
 public:
  // Only references are kept, so the options and the machine must outlive the runner.
  Runner(const RunOptions& o, pc::Machine& m) : o_(o), m_(m.block()), q_(m.block().input) {}

  bool Start(std::string& error) {
    child_ = fork();
    if (child_ < 0) {
      error = "cannot start the program";
      return false;
    }
    if (child_ == 0) {
      // Both sides set the process group, here and in the parent after the fork. Whichever runs
      // first, the group exists before Stop signals it with kill(-child_).
      setpgid(0, 0);
      if (pc::dos::ChangeDirectory(o_.directory) != pc::dos::kOk) {
        std::fprintf(stderr, "pc-run: no DOS directory %s\n", o_.directory.c_str());
        // _exit rather than exit or return: the child must not run the parent's exit handlers or
        // flush stdio buffers it inherited. The code reaches the parent as an ordinary exit code,
        // so Finish returns kRunFailed for it.
        _exit(kRunFailed);
      }
      std::string tail;
      // Joined with single blanks and no quoting: the arguments "a" and "b c" give the tail "a b
      // c".
      for (const auto& a : o_.arguments) tail += (tail.empty() ? "" : " ") + a;
      const pc::dos::ExecResult r = pc::dos::Exec(o_.program, tail);
      if (r.error != pc::dos::kOk) {
        std::fprintf(stderr, "pc-run: %s is not a program of the suite (DOS error %d)\n", o_.program.c_str(), r.error);
        _exit(kRunFailed);
      }
      _exit(r.exit_code);
    }
    setpgid(child_, child_);
    return true;
  }

  // Runs the script; false after a message.
  bool Play(const std::vector<Command>& script) {
    for (const Command& c : script) {
      // Kept for the prefix of Fail. It stays at the last command after Play, so a timeout in
      // Finish names that line.
      line_ = c.line;
      if (!Do(c)) return false;
    }
    return true;
  }

  // Waits for the program's end; its exit code, or nullopt after a timeout.
  std::optional<int> Finish() {
    const auto deadline = Clock::now() + std::chrono::milliseconds(o_.timeout_ms);
    // The exit is looked for before the deadline, so a program that ended just in time still
    // counts as ended.
    while (!Exited()) {
      if (Clock::now() >= deadline) {
        Fail("the program did not end within " + Seconds());
        return std::nullopt;
      }
      Pause(16);
    }
    return exit_code_;
  }

  // Ends the program in two stages: the queue is switched off and the program gets up to 50 waits
  // of 10 ms, half a second, to leave by itself; then its whole group is killed. Does nothing when
  // the program has already ended.
  void Stop() {
    if (Exited()) return;
    pc::input::SwitchOff(q_);
    for (int i = 0; i < 50 && !Exited(); ++i) usleep(10000);
    if (!Exited()) {
      kill(-child_, SIGKILL);
      int status = 0;
      // A blocking wait, so that the killed child is reaped. exited_ must be set with it, because
      // a later waitpid on this pid would no longer find the child.
      waitpid(child_, &status, 0);
      exited_ = true;
    }
  }

  void SetWindow(pc::Window* w) { window_ = w; }

 private:
  bool Fail(const std::string& why) {
    std::fprintf(stderr, "pc-run: %s%s\n", line_ > 0 ? ("line " + std::to_string(line_) + ": ").c_str() : "",
                 why.c_str());
    return false;
  }
  // Six decimals cut to four characters: 10000 ms gives "10.000000" and then "10.0 s".
  std::string Seconds() const { return std::to_string(o_.timeout_ms / 1000.0).substr(0, 4) + " s"; }

  // Polls without blocking. The child can be reaped only once, so the result is remembered and
  // later calls answer from exited_.
  bool Exited() {
    if (exited_) return true;
    int status = 0;
    if (waitpid(child_, &status, WNOHANG) == child_) {
      exited_ = true;
      // Death by a signal is reported as shells do, 128 plus the signal number: SIGKILL, 9, gives
      // 137.
      exit_code_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    return exited_;
  }

  // Waits a little for the program, keeping the window alive.
  void Pause(int ms) {
    if (window_ != nullptr) {
      // A closed window is only noted here; WaitIdle and WaitEnd check closed_ and turn it into a
      // failure.
      if (!window_->Step(ms)) closed_ = true;
    } else {
      usleep(static_cast<useconds_t>(ms) * 1000);
    }
  }

  // Until every event pushed is delivered and the program then polled and
  // found nothing (or waits blocked for input).
  bool WaitIdle() {
    // Both counters are taken before the loop: pushed marks how far the program must have read,
    // reports lets a new idle report be told from one made before this call.
    const std::uint32_t pushed = pc::input::Load(q_.write);
    const std::uint32_t reports = pc::input::Load(q_.idle);
    const auto deadline = Clock::now() + std::chrono::milliseconds(o_.timeout_ms);
    for (;;) {
      const std::uint32_t seen = pc::input::Load(q_.idle);
      const bool fresh = seen != reports || pc::input::Load(q_.waiting) != 0;
      // The counters may wrap, so they are compared by signed difference: idle_read 2 against
      // pushed 0xFFFFFFFE gives 4, which still means everything was read.
      const auto read = static_cast<std::int32_t>(pc::input::Load(q_.idle_read) - pushed);
      // A count of zero means the program has not reported idle even once, so a program still
      // starting up does not pass. Success is tested before the failures: a program that became
      // idle and then ended still counts as idle.
      if (fresh && read >= 0 && (seen != 0)) return true;
      if (closed_) return Fail("the window was closed");
      if (Exited()) return Fail("the program ended (exit code " + std::to_string(exit_code_) + ") before it was idle");
      if (Clock::now() >= deadline) return Fail("the program did not become idle within " + Seconds());
      // With a window the loop has to go through Pause, which steps the window and notices its
      // closing. Without one it waits on the idle counter, handing over the value already seen.
      if (window_ != nullptr) {
        Pause(4);
      } else {
        pc::input::WaitWhile(q_.idle, seen, 50);
      }
    }
  }

  // The events of one script command go into the queue together.
  void Add(pc::HostEvent e) { group_.push_back(e); }
  void AddKey(std::uint8_t scan, bool down, std::uint8_t flags = 0) {
    Add({down ? pc::kHostKeyDown : pc::kHostKeyUp, scan, flags, 0, 0, 0});
  }
  void AddMove(int x, int y) {
    Add({pc::kHostMouseMove, 0, 0, 0, static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)});
  }
  void AddButton(int b, bool down) {
    Add({pc::kHostMouseButton, static_cast<std::uint8_t>(b),
         static_cast<std::uint8_t>(down ? pc::kHostButtonDown : 0), 0, 0, 0});
  }
  bool Send() {
    const bool ok = pc::input::Push(q_, group_.data(), group_.size());
    // Cleared after a failed push too, so events of one command cannot leak into the next group.
    group_.clear();
    return ok || Fail("the input queue is full");
  }

  void AddNamedKey(const std::string& name) {
    // Used without a check: ParseScript accepts a key command only when KeyByName finds the name.
    const auto k = pc::keys::KeyByName(name);
    const std::uint8_t mods[] = {pc::keys::kScanCtrl, pc::keys::kScanAlt, pc::keys::kScanLeftShift};
    const std::uint8_t bits[] = {pc::keys::kCtrl, pc::keys::kAlt, pc::keys::kLeftShift};
    const std::uint8_t ext = k->extended ? pc::kHostExtended : 0;
    // Modifiers go down in table order and come up in reverse, as fingers would: Ctrl and Shift
    // with a key give Ctrl down, Shift down, key down, key up, Shift up, Ctrl up.
    for (int i = 0; i < 3; ++i)
      if (k->modifiers & bits[i]) AddKey(mods[i], true);
    AddKey(k->scan, true, ext);
    AddKey(k->scan, false, ext);
    for (int i = 2; i >= 0; --i)
      if (k->modifiers & bits[i]) AddKey(mods[i], false);
  }

  // Until the program has ended.
  bool WaitEnd() {
    const auto deadline = Clock::now() + std::chrono::milliseconds(o_.timeout_ms);
    while (!Exited()) {
      if (closed_) return Fail("the window was closed");
      if (Clock::now() >= deadline) return Fail("the program did not end within " + Seconds());
      Pause(4);
    }
    return true;
  }

  // Input waits for the program to be idle unless it is queued ahead.
  bool Ready(const Command& c) { return c.ahead || WaitIdle(); }

  bool Do(const Command& c) {
    switch (c.op) {
      case Op::kWaitIdle: return WaitIdle();
      case Op::kWaitEnd: return WaitEnd();
      case Op::kKey:
        if (!Ready(c)) return false;
        AddNamedKey(c.text);
        return Send();
      case Op::kType:
        for (char ch : c.text) {
          // Typed text is code page 866, one byte a character; the cast keeps bytes from 0x80 up
          // from turning negative where char is signed.
          const auto character = static_cast<std::uint8_t>(ch);
          const std::uint8_t scan = pc::keys::KeyOfCharacter(character).scan;
          // Waits before every character, so each one is pushed only after the program has read
          // those before it.
          if (!WaitIdle()) return false;
          AddKey(scan, true, pc::kHostTextFollows);
          Add({pc::kHostText, scan, 0, character, 0, 0});
          AddKey(scan, false);
          if (!Send()) return false;
        }
        return true;
      case Op::kMove:
        if (!Ready(c)) return false;
        AddMove(c.x, c.y);
        return Send();
      case Op::kClick:
        if (!Ready(c)) return false;
        // The move goes into the same group ahead of the button, so the click lands on its own
        // point.
        AddMove(c.x, c.y);
        AddButton(c.button, true);
        AddButton(c.button, false);
        return Send();
      case Op::kPress:
      case Op::kRelease:
        if (!Ready(c)) return false;
        AddButton(c.button, c.op == Op::kPress);
        return Send();
      case Op::kSleep:
        if (!WaitIdle()) return false;
        // Headless, no real time is slept: the machine's clock is moved on by the given
        // milliseconds. With a window the time really passes, in steps of at most 16 ms that keep
        // the window alive.
        if (m_.settings.headless) {
          pc::clock::Advance(m_, c.ms);
        } else {
          const auto end = Clock::now() + std::chrono::milliseconds(c.ms);
          while (Clock::now() < end) Pause(std::min(16, static_cast<int>(c.ms)));
        }
        return true;
      case Op::kShot: {
        // The picture shows the screen after the input before it was handled.
        if (!Exited() && !WaitIdle()) return false;
        // A program that found the keyboard empty while still drawing counts
        // as idle once: unless it is blocked waiting for input, the picture
        // waits for its next look at the input, when the drawing is done.
        if (!Exited() && pc::input::Load(q_.waiting) == 0 && !WaitIdle() && !Exited()) return false;
        const std::string stem = o_.run_folder + "/" + c.text;
        if (!pc::display::Screenshot(m_, stem)) return Fail("cannot write the screenshot " + stem + ".png");
        if (window_ != nullptr && !window_->Capture(stem + ".window.png"))
          return Fail("cannot capture the window into " + stem + ".window.png");
        return true;
      }
    }
    // Every operation returns inside the switch; only a value outside the enum gets here.
    return false;
  }

  const RunOptions& o_;
  pc::MachineBlock& m_;
  pc::InputQueue& q_;
  pc::Window* window_ = nullptr;
  std::vector<pc::HostEvent> group_;
  pid_t child_ = -1;
  bool exited_ = false;
  bool closed_ = false;
  int exit_code_ = 0;
  int line_ = 0;
};

}  // namespace

int Run(const RunOptions& o, const std::vector<Command>& script) {
  // The result is ignored because the folder may already exist. Parent folders are not created.
  mkdir(o.run_folder.c_str(), 0700);
  const std::string folder = o.run_folder;
  // Logs of an earlier run in the same folder are removed first; old screenshots and the printer
  // folder are left in place.
  for (const char* name : {"/exec.log", "/tones.log", "/printer.out", "/command.log"})
    std::remove((folder + name).c_str());
  pc::MachineOptions mo;
  mo.drive_root = o.drive_root;
  mo.program_folder = o.program_folder;
  mo.exec_log = folder + "/exec.log";
  mo.tone_log = folder + "/tones.log";
  mo.printer_file = folder + "/printer.out";
  mo.page_folder = folder + "/printer";
  mo.command_log = folder + "/command.log";
  mo.headless = !o.window;
  pc::MachineError error = pc::MachineError::kOk;
  auto machine = pc::Machine::Create(mo, &error);
  if (!machine) {
    std::fprintf(stderr, "pc-run: %s\n", pc::MachineErrorText(error));
    return kRunFailed;
  }
  // Taken before the move, which leaves the pointer null; the reference is to the machine itself.
  pc::Machine& m = *machine;
  pc::InstallMachine(std::move(machine));
  if (o.start_time >= 0) pc::clock::SetStartTime(m.block(), o.start_time);
  m.block().mouse.absent = o.no_mouse ? 1 : 0;
  pc::input::Store(m.block().input.presenter, 1);

  Runner runner(o, m);
  std::string why;
  if (!runner.Start(why)) {
    std::fprintf(stderr, "pc-run: %s\n", why.c_str());
    return kRunFailed;
  }
  // Opened after the fork, so the child inherits nothing of the window. The program is already
  // running by then, which is why a failure here has to call Stop.
  std::unique_ptr<pc::Window> window;
  if (o.window) {
    window = pc::Window::Open(m.block(), why);
    if (!window) {
      std::fprintf(stderr, "pc-run: no display available (%s); run without --window for a headless run\n", why.c_str());
      runner.Stop();
      return kRunFailed;
    }
    runner.SetWindow(window.get());
  }
  std::optional<int> code;
  // A failed script skips Finish and leaves code empty, which becomes kRunFailed at the end.
  if (runner.Play(script)) code = runner.Finish();
  // Runs on success as well, where it returns at once. It precedes the closing of the print job
  // and the tone so that the program can no longer add to them.
  runner.Stop();
  pc::printer::EndOpenJob();  // a job the program left open when it was stopped
  pc::speaker::EndTone(m.block(), pc::clock::Milliseconds());
  return code.value_or(kRunFailed);
}

}  // namespace pcrun
