// The viewer's start, its normal run and its exit.
#include "viewer/viewer_main.h"

#include <cstdlib>

#include "imaging/picture_kit.h"
#include "pc/dos/console.h"
#include "pc/dos/heap.h"
#include "pictoolkit/icons.h"
#include "viewer/descriptions.h"
#include "viewer/load_solution.h"
#include "viewer/normal_run.h"
#include "viewer/screen_viewer.h"

namespace viewer {
namespace {

void ReleaseStartBuffers(Viewer& v) {
  if (v.buffers_claimed) pc::HeapRelease(kStartBufferBytes);
  // Cleared so that a second call does not give the same bytes back to the heap count twice.
  v.buffers_claimed = false;
  pictoolkit::FreeIconBuffers(v.kit);
  FreeSolution(v.results);
}

}  // namespace

RunKind ClassifyCommandLine(const std::vector<std::string>& args) {
  if (args.size() >= 2 && args[0] == "swap" && args[1] == "show") return RunKind::kShow;
  // All three words are needed: "swap swap" without "/m" falls through to the banner.
  if (args.size() >= 3 && args[0] == "swap" && args[1] == "swap" && args[2] == "/m") return RunKind::kNormal;
  return RunKind::kBanner;
}

void ViewerExit(Viewer& v, int code, std::string_view why) {
  ReleaseStartBuffers(v);
  if (v.graphics_open) imaging::LeaveGraphicsMode(v.graph);
  v.graphics_open = false;
  // Show mode leaves here, before the background word is written and the work files are deleted,
  // and ends with kExitOk whatever code was passed.
  if (v.show_mode) {
    v.config.Close();
    v.terminate(kExitOk);
    std::exit(kExitOk);
  }
  // Has to come before the Close below, since WriteWord needs the file open. The test skips it
  // when the start failed before the settings were opened.
  if (v.config.is_open()) v.config.WriteWord(kBackgroundWord, v.state.background_value);
  // The work files are closed first because DeleteWorkFiles removes them by name.
  CloseWorkFiles(v.work);
  v.config.Close();
  if (v.work_files_reached) DeleteWorkFiles(v.state.description_counter);
  pc::ConsoleWrite(code == kExitOk && why.empty() ? std::string("\n\rTaverlin Ver 3.0 - Ok!")
                                                  : "\n\rTaverlin Ver 3.0 - " + std::string(why));
  v.terminate(code);
  // Reached when a replaced `terminate` returns; the function is declared noreturn and must not
  // come back to its caller.
  std::exit(code);
}

int ViewerMain(Viewer& v, const std::vector<std::string>& args) {
  const RunKind kind = ClassifyCommandLine(args);
  if (kind == RunKind::kBanner) {
    pc::ConsoleWrite("\n\r" + std::string(kViewerBanner));
    return kExitOk;
  }
  v.show_mode = kind == RunKind::kShow;
  UseViewerEdition(v);
  if (imaging::SelectDisplay(v.ega, imaging::kDisplayVgaEga) != imaging::kKitOk ||
      imaging::EnterGraphicsMode(v.graph) != imaging::kKitOk)
    ViewerExit(v, kExitNoSettings, "no EGA/VGA display");
  // Set only after both calls succeeded, so that a failed start does not make ViewerExit leave a
  // graphics mode it never entered.
  v.graphics_open = true;
  if (v.config.Open() != pc::dos::kOk) {
    // The message reader waits for a key at this code and ends the program.
    const auto fail = [&v] {
      ViewerExit(v, kExitNoSettings, "the settings record taverlin.cfg can be neither opened nor made");
    };
    // Routes the toolkit's fatal exit through ViewerExit, so the graphics are closed on that path
    // too. The direct call after the window covers a return from it.
    v.kit.fatal_exit = fail;
    ShowErrorWindow(v, kSettingsErrorCode);
    fail();
  }
  // Read before either run starts because the exit writes this value back; without it the stored
  // colour would be replaced by the initial 0.
  v.state.background_value = v.config.ReadWord(kBackgroundWord);
  if (v.show_mode) {
    RunShowMode(v, args.size() > 2 ? std::string_view(args[2]) : kOpeningPicture);
    ViewerExit(v);
  }
  RunNormal(v);
}

}  // namespace viewer
