// The shell's start-up and end.
#include "shell/shell_main.h"

#include "pc/dos/console.h"
#include "pc/dos/dos.h"
#include "pc/dos/dos_file.h"
#include "pc/dos/run_error.h"
#include "pc/input/input_queue.h"
#include "pc/input/poll.h"
#include "pc/video/program_screen.h"
#include "shell/field_table.h"
#include "shell/main_menu.h"
#include "shell/message_texts.h"
#include "shell/shell_frame.h"
#include "shell/task_data.h"
#include "toolkit/catalogue_lists.h"
#include "toolkit/event_sources.h"

#include <cstdlib>
#include <memory>

namespace shell {
namespace {

// The shell that runs, for the end of the program when the run is switched off.
Shell* running_shell = nullptr;

// Registered with std::atexit. After an ordinary end ShellMain has set running_shell back to null,
// so nothing is written then.
void KeepRunningShellsTask() {
  if (running_shell != nullptr) KeepTaskAtSwitchOff(*running_shell);
}

}  // namespace

void KeepTaskAtSwitchOff(Shell& s) {
  // TaskIsKept comes last because it encodes the task and may read its file from disk. A held
  // current.tmp is left as it is, even when the task has changes.
  if (!pc::input::SwitchedOff(pc::ThisMachine().block().input) || s.working_copy_held || TaskIsKept(s)) return;
  pc::dos::WriteFileReplacing(kWorkingCopy, formats::EncodeTaskFile(s.task, true));
}

int ShellMain() {
  pc::Graph& graph = pc::ThisGraph();
  // std::exit does not destroy the locals of ShellMain, so the shell is still there when the exit
  // handler reaches it through running_shell.
  auto shell = std::make_unique<Shell>(pc::ThisEga(), graph);
  Shell& s = *shell;
  graph.RegisterDriver();
  InitHandlerTables(s);
  running_shell = &s;
  // The static makes the registration happen once per process, however often ShellMain runs.
  static const bool registered = std::atexit(KeepRunningShellsTask) == 0;
  (void)registered;
  graph.Init(pc::graph::kDriverEga, pc::graph::kModeHigh);
  s.task_file_error = 0;
  toolkit::SetShellPalette(s.tk);
  s.tk.cursor.driver = &toolkit::PcMouseDriver();
  toolkit::ResetMouse(s.tk.cursor);

  s.dictionary = toolkit::LoadDictionaryOrStop();
  LoadMessageTexts(s);
  BuildFieldTable(s);
  InitKeyBar(s);
  ClearTask(s);
  toolkit::ClearWindowStack(s.tk);
  // A missing current.tmp leaves the task just cleared. A damaged one opens the message window, so
  // the texts and the window stack are set up before this call.
  LoadTask(s, true);
  toolkit::DrawKeyBar(s.tk);
  if (RestoreWindows(s)) {
    toolkit::DrawWindow(s.tk, toolkit::Window(s.tk, kMenuBackground));
    toolkit::DrawWindow(s.tk, toolkit::Window(s.tk, kMainMenu));
    toolkit::PushWindow(s.tk, kMainMenu);
    DrawMainMenu(s);
  }
  toolkit::InstallEventSources(s.tk.events, 127);
  s.quit = false;
  toolkit::ShowMouse(s.tk.cursor);
  RunEventLoop(s, [] { pc::WaitPoint(); });
  toolkit::RemoveEventSources();
  graph.Close();
  // Must happen before the return destroys the shell, or the exit handler would follow a dangling
  // pointer.
  running_shell = nullptr;
  DeleteWorkFiles(s.keep_working_copy || s.working_copy_held);
  return 0;
}

}  // namespace shell
