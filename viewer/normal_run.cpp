// The normal run.
#include "viewer/normal_run.h"

#include <string>

#include "imaging/picture_library.h"
#include "pc/dos/heap.h"
#include "pc/input/keyboard.h"
#include "pc/input/key_table.h"
#include "pc/input/mouse.h"
#include "pictoolkit/registers.h"
#include "viewer/archives.h"
#include "viewer/button_panel.h"
#include "viewer/library_picture.h"
#include "viewer/load_solution.h"
#include "viewer/screen_viewer.h"
#include "viewer/status_hints.h"
#include "viewer/text_window_viewer.h"
#include "viewer/transition.h"

namespace viewer {
namespace {

constexpr int kButtonIcons = 15;

int GrabIcon(Viewer& v, int n, int x1, int y1, int x2, int y2, bool pressed) {
  auto& icon = (pressed ? v.kit.icons.pressed : v.kit.icons.normal)[static_cast<std::size_t>(n)];
  return icon == imaging::kNullBuffer ? imaging::kKitBadBuffer
                                      : imaging::FillBuffer(v.ega, icon, kHiddenPage, x1, y1, x2, y2);
}

void CreateIconBuffers(Viewer& v) {
  for (int n = 0; n < kIconCount; ++n) {
    const bool button = n < kButtonIcons;
    for (auto* icons : {&v.kit.icons.normal, &v.kit.icons.pressed}) {
      const int r = imaging::CreateBuffer(button ? 70 : 30, button ? 30 : 20, (*icons)[static_cast<std::size_t>(n)]);
      if (r != imaging::kKitOk) ShowErrorWindow(v, r);
    }
  }
}

// Waits for a key or a click; a click on the panel is flashed and becomes its key.
void WaitForCommand(Viewer& v, int mode) {
  ViewerState& s = v.state;
  pc::keyboard::Flush();
  s.key_character = s.key_scan = 0;
  s.clicked = 0;
  if (s.mouse_present == YES_CODE) pc::mouse::ShowCursor();
  std::uint16_t key = 0;
  while (true) {
    if (s.mouse_present == YES_CODE && mode == 1) {
      const pc::mouse::Status m = pc::mouse::GetStatus();
      s.mouse_x = m.x;
      s.mouse_y = m.y;
      s.clicked = static_cast<std::int16_t>(m.buttons);
      pc::mouse::SetPosition(m.x, m.y);
    }
    if (mode == kFirstPass) {
      s.clicked = 1;
      s.mouse_x = 600;
      s.mouse_y = 270;
    }
    if (s.clicked != 0) {
      if (const auto b = PanelButtonAt(s.mouse_x, s.mouse_y)) {
        s.key_character = b->character;
        s.key_scan = b->scan;
      }
      break;
    }
    if (pc::keyboard::KeyWaiting(key)) {
      s.key_character = static_cast<std::uint8_t>(key & 0xFF);
      s.key_scan = static_cast<std::uint8_t>(key >> 8);
      break;
    }
    v.delay(70);
  }
  s.scroll_lock = (pc::keyboard::ShiftFlags() & pc::keys::kScrollLockOn) ? 1 : 0;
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
  for (int g = 0; g < kButtonIcons; ++g) {
    const int top = 30 * (g < 8 ? g : g - 8), left = g < 8 ? 0 : 80;
    for (const bool pressed : {false, true}) {
      const int x = left + (pressed ? 160 : 0);
      if (const int r = GrabIcon(v, g, x, top, x + 65, top + 28, pressed); r != imaging::kKitOk) ShowErrorWindow(v, r);
    }
  }
  if (const int r = ShowLibraryPictureViewer(v, kViewerLibrary, 0, 0, "buttonic.ima", false, kHiddenPage, 0);
      r != imaging::kKitOk)
    return r;
  for (int n = 0; n < kIconCount - kButtonIcons; ++n)
    for (const bool pressed : {false, true}) {
      const int top = pressed ? 16 : 0;
      if (const int r = GrabIcon(v, kButtonIcons + n, 21 * n, top, 21 * n + 20, top + 12, pressed);
          r != imaging::kKitOk)
        ShowErrorWindow(v, r);
    }
  return imaging::kKitOk;
}

int DispatchCommand(Viewer& v, int mode) {
  if (v.state.key_character == pc::keys::kCharEsc) {
    if (AskQuestion(v, kQuitQuestionCode)) ViewerExit(v);
    return 1;
  }
  if (mode == kFirstPass) return 1;
  return mode;
}

int MainLoopPass(Viewer& v, int mode) {
  WaitForCommand(v, mode);
  return DispatchCommand(v, mode);
}

void RunNormal(Viewer& v) {
  TransitionTarget target{v.ega, v.graph, v.delay};
  SetUpScreenViewer(v, kScreenMainFrame);
  CreateIconBuffers(v);
  if (const int r = GrabIcons(v); r != imaging::kKitOk)
    ViewerExit(v, kExitNoPictures, "the buttons of taverlin.lib cannot be shown (error " + std::to_string(r) + ")");
  SetUpScreenViewer(v, kScreenButtonPanel);
  if (!pc::HeapClaim(kStartBufferBytes)) {
    ShowErrorWindow(v, kNoMemoryCode);
    ViewerExit(v, kExitNoMemory, "not enough memory for the viewer's buffers");
  }
  v.buffers_claimed = true;
  for (auto& pane : v.panes) pane.Clear();
  v.information.Clear();
  if (ShowLibraryPictureViewer(v, kViewerLibrary, 0, 0, "myadd.ima", false, kHiddenPage, 0) != imaging::kKitOk ||
      PlayTransition(target, kToTheMiddle, 0, 27, 0, 530, 295) != imaging::kKitOk)
    ViewerExit(v, kExitNoPictures, "the start-up picture of taverlin.lib cannot be shown");
  v.state.pane_width = 253;
  v.state.pane_height = 160;
  pictoolkit::EnableAllPlanes(v.ega);
  ClearStatusLineViewer(v);
  v.state.mouse_present = pc::mouse::Reset() ? YES_CODE : 0;
  v.kit.mouse_present = v.state.mouse_present == YES_CODE;

  v.work_files_reached = true;
  v.state.open_mode = kFreshResults;
  OpenWorkFilesOrArchive(v);
  const LoadOutcome loaded = LoadSolution(v.work, v.state, v.results);
  if (!loaded.ok) {
    ShowErrorWindow(v, kDamagedFileCode);
    ViewerExit(v, kExitDamagedResults, "the results are damaged: " + loaded.file + ", " + loaded.what);
  }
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
  int mode = kFirstPass;
  while (true) mode = MainLoopPass(v, mode);
}

}  // namespace viewer
