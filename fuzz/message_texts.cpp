// The shell's message file t2.txt: whatever its lines hold, the shell lays
// out its windows from it, and its messages and labels drawn in the message
// window stay inside that window.
//
// Input: the message file, the file separator, then bytes that pick the
// message numbers shown.
#include "fuzz/support/shell_screen.h"
#include "shell/message_window.h"
#include "toolkit/save_under.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto parts = fuzz::SplitFiles(data, size, 2);
  static fuzz::ShellScreen screen_of_run;
  fuzz::ShellScreen* screen = &screen_of_run;
  shell::Shell& s = *screen->shell;
  fuzz::ClearDrive();
  fuzz::PutFile("t2.txt", parts[0]);
  shell::LoadMessageTexts(s);
  toolkit::ClearWindowStack(s.tk);
  const fuzz::ScreenGuard guard(*screen->state);
  std::vector<int> numbers = {8, 9};
  for (const std::uint8_t b : parts[1].first(std::min<std::size_t>(parts[1].size(), 3))) numbers.push_back(b % 80);
  for (const int number : numbers) {
    for (const char kind : {'<', ';'}) {
      shell::ShowMessageWindow(s, kind, 0, 'w', "C:\\SYSTEM\\TASK\\A_LONG_NAME.ID", number);
      FUZZ_CHECK(!screen->LeftWindow(guard, shell::kMessageWindow),
                 "message " + std::to_string(number) + " is drawn inside the message window");
      toolkit::PopWindow(s.tk);
      toolkit::RestoreUnderWindow(s.tk, shell::kMessageWindow);
    }
  }
  return 0;
}
