// The scripts of pc-run: one command a line, '#' starts a comment.
//   wait idle | key NAME | type "text" | move X Y | click X Y [left|right]
//   press [left|right] | release [left|right] | sleep MS | shot NAME
//   shot NAME    (once the program is idle again, or has ended: the screen
//                after the input before it)
//   wait end     (until the program has ended; later shots show its last screen)
//   ahead key NAME | ahead move X Y | ahead click ... | ahead press/release ...
//                (queued at once, without waiting for the program to be idle:
//                the program finds it at its next poll, its first one included)
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace pcrun {

enum class Op { kWaitIdle, kWaitEnd, kKey, kType, kMove, kClick, kPress, kRelease, kSleep, kShot };

struct Command {
  Op op = Op::kWaitIdle;
  int line = 0;
  std::string text;  // key name, typed text (code page 866) or shot name
  int x = 0, y = 0;
  int button = 0;    // 0 left, 1 right
  unsigned ms = 0;
  bool ahead = false;  // input queued without waiting for idle
};

// The commands of a script; false with "line N: ..." in error.
bool ParseScript(std::string_view text, std::vector<Command>& out, std::string& error);

}  // namespace pcrun
