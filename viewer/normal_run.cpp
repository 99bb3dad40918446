// The normal run.
#include "viewer/normal_run.h"

#include <string>

#include "imaging/picture_library.h"
#include "pc/dos/heap.h"
#include "pc/input/keyboard.h"
#include "pc/input/key_table.h"
#include "pc/input/mouse.h"
#include "pictoolkit/icons.h"
#include "pictoolkit/registers.h"
#include "viewer/archives.h"
#include "pictoolkit/icons.h"
#include "viewer/button_panel.h"
#include "viewer/dispatch.h"
#include "viewer/library_picture.h"
#include "viewer/load_solution.h"
#include "viewer/screen_viewer.h"
#include "viewer/screen_windows.h"
#include "viewer/status_hints.h"
#include "viewer/text_window_viewer.h"
#include "viewer/transition.h"

namespace viewer {
namespace {

// Waits for a key or a click; a click on the panel is flashed and becomes its key.
void WaitForCommand(Viewer& v, int mode) {
  ViewerState& s = v.state;
  // Keys typed while the last command was running are dropped, and the old key and click are
  // zeroed, so what this wait leaves in the state belongs to it alone.
  pc::keyboard::Flush();
  s.key_character = s.key_scan = 0;
  s.clicked = 0;
  if (s.mouse_present == YES_CODE) pc::mouse::ShowCursor();
  std::uint16_t key = 0;
  while (true) {
    // The mouse is read in mode 1 alone. In a mode other than 1 and kFirstPass, `clicked` stays 0
    // and a key is what ends the wait.
    if (s.mouse_present == YES_CODE && mode == 1) {
      pc::mouse::Status m = pc::mouse::GetStatus();
      pc::mouse::SetPosition(m.x, m.y);
      // A click pressed and released between two polls is still a click,
      // where it was pressed.
      if (m.buttons == 0)
        if (const pc::mouse::ButtonInfo press = pc::mouse::PressInfo(0); press.count != 0) m = {1, press.x, press.y};
      s.mouse_x = m.x;
      s.mouse_y = m.y;
      s.clicked = static_cast<std::int16_t>(m.buttons);
    }
    if (mode == kFirstPass) {
      s.clicked = 1;
      s.mouse_x = 600;
      s.mouse_y = 270;
    }
    if (s.clicked != 0) {
      // A click that hits no button still ends the wait: the key stays 0/0, and `clicked`,
      // `mouse_x` and `mouse_y` tell the dispatcher where it fell. After a hit `clicked` stays set
      // beside the key.
      if (const auto b = PanelButtonAt(s.mouse_x, s.mouse_y)) {
        if (mode != kFirstPass) pictoolkit::FlashIcon(v.kit, kPanelIconX, b->icon_y, b->icon);
        s.key_character = b->character;
        s.key_scan = b->scan;
      }
      break;
    }
    if (pc::keyboard::KeyWaiting(key)) {
      // The low byte is the character and the high byte the scan code: F1 arrives as 3B00h and
      // gives character 0, scan 3Bh.
      s.key_character = static_cast<std::uint8_t>(key & 0xFF);
      s.key_scan = static_cast<std::uint8_t>(key >> 8);
      break;
    }
    // One lamp step for each idle turn, so the delay below sets both the pace of the blink and how
    // often mouse and keyboard are polled.
    StepPaneLamp(v);
    v.delay(70);
  }
  s.scroll_lock = (pc::keyboard::ShiftFlags() & pc::keys::kScrollLockOn) ? 1 : 0;
  // Repeats of a held key are dropped here, before a window opened by the command could take them
  // as its own input.
  pc::keyboard::Flush();
  if (s.mouse_present == YES_CODE) pc::mouse::HideCursor();
}

}  // namespace

void ShowErrorWindow(Viewer& v, int code) {
  pictoolkit::WindowText text;
  ShowTextWindowViewer(v, 100, 120, 445, 175, code, pictoolkit::kErrorMessage, pictoolkit::kFullWindow, text);
}

int GrabIcons(Viewer& v) {
  if (const int r = ShowLibraryPictureViewer(v, kViewerLibrary, 0, 0, "buttons.ima", false, kHiddenPage, 0);
      r != imaging::kKitOk)
    return r;
  // The buttons have to be grabbed before the next picture is shown, since that one goes to the
  // same corner of the same hidden page.
  pictoolkit::GrabButtonIcons(v.kit);
  if (const int r = ShowLibraryPictureViewer(v, kViewerLibrary, 0, 0, "buttonic.ima", false, kHiddenPage, 0);
      r != imaging::kKitOk)
    return r;
  pictoolkit::GrabSmallIcons(v.kit);
  return imaging::kKitOk;
}

int MainLoopPass(Viewer& v, ViewWindows& windows, int mode) {
  WaitForCommand(v, mode);
  // The F10 button clicked for the user leaves the first pass behind.
  if (mode == kFirstPass) mode = 1;
  return DispatchCommand(v, windows, mode);
}

void RunNormal(Viewer& v) {
  TransitionTarget target{v.ega, v.graph, v.delay};
  SetUpScreenViewer(v, kScreenMainFrame);
  pictoolkit::CreateIconBuffers(v.kit);
  // The failure leaves through an exit text and not the error window, because that window draws
  // icons and they are not there yet.
  if (const int r = GrabIcons(v); r != imaging::kKitOk)
    ViewerExit(v, kExitNoPictures, "the buttons of taverlin.lib cannot be shown (error " + std::to_string(r) + ")");
  SetUpScreenViewer(v, kScreenButtonPanel);
  if (!pc::HeapClaim(kStartBufferBytes)) {
    ShowErrorWindow(v, kNoMemoryCode);
    ViewerExit(v, kExitNoMemory, "not enough memory for the viewer's buffers");
  }
  v.buffers_claimed = true;
  // A newly made PaneText is 4096 zero bytes without an end mark, which IndexLines would count as
  // 4096 empty lines. Clear puts the end mark first, so each text starts with no lines.
  for (auto& pane : v.panes) pane.Clear();
  v.information.Clear();
  if (ShowLibraryPictureViewer(v, kViewerLibrary, 0, 0, "myadd.ima", false, kHiddenPage, 0) != imaging::kKitOk ||
      PlayTransition(target, kToTheMiddle, 0, 27, 0, 530, 295) != imaging::kKitOk)
    ViewerExit(v, kExitNoPictures, "the start-up picture of taverlin.lib cannot be shown");
  v.state.pane_width = 253;
  v.state.pane_height = 160;
  pictoolkit::EnableAllPlanes(v.ega);
  ClearStatusLineViewer(v);
  // The state keeps the mouse as YES_CODE or 0 and the kit as a bool; the two are set together and
  // have to agree.
  v.state.mouse_present = pc::mouse::Reset() ? YES_CODE : 0;
  v.kit.mouse_present = v.state.mouse_present == YES_CODE;

  // Set before the work files are opened, so an exit taken inside that call already finds it set.
  v.work_files_reached = true;
  v.state.open_mode = kFreshResults;
  OpenWorkFilesOrArchive(v);
  const LoadOutcome loaded = LoadSolution(v.work, v.state, v.results);
  if (!loaded.ok) {
    ShowErrorWindow(v, kDamagedResultsMessage);
    ViewerExit(v, kExitDamagedResults, "the results are damaged: " + loaded.file + ", " + loaded.what);
  }
  // One kind of solution is enough to go on; the viewer stops here when both counts are zero.
  if (v.results.summary.contradiction_count == 0 && v.results.summary.standard_count == 0) {
    ShowErrorWindow(v, kNoSolutionsMessage);
    ViewerExit(v);
  }
  if (v.state.mouse_present == YES_CODE) {
    pc::mouse::SetPosition(320, 170);
    pc::mouse::ShowCursor();
  }
  v.state.second_page = 1;
  ShowStatusMessage(v, 170, "The system is ready to view solutions", 4);
  // The slots hold references to `v` and are built once for the whole run.
  ViewWindows windows = ScreenViewWindows(v);
  // The mode a pass returns is the one the next pass waits and dispatches in. The loop has no end
  // of its own, as [[noreturn]] requires.
  int mode = kFirstPass;
  while (true) mode = MainLoopPass(v, windows, mode);
}

}  // namespace viewer
