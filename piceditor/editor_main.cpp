// The editor's start and its exit.
#include "piceditor/editor_main.h"

#include <cstdlib>

#include "imaging/picture_kit.h"
#include "pc/dos/console.h"

namespace piceditor {

std::optional<StartRequest> ReadCommandLine(const std::vector<std::string>& args) {
  if (args.empty()) return StartRequest{};
  if (args.size() < 3 || args[0] != "swap") return std::nullopt;
  if (args[1] == "swap" && args[2] == "/m") return StartRequest{0, kVariantMenu, {}};
  if (args[1] == "swap" && args[2] == "/s") return StartRequest{0, kVariantStandard, "swap"};
  if (args[2] == "/e") return StartRequest{kStartOpenPicture, kVariantStandard, args[1]};
  return std::nullopt;
}

void EditorExit(Editor& e, int code, std::string_view why) {
  if (e.graphics_open) imaging::LeaveGraphicsMode(e.graph);
  e.graphics_open = false;
  e.config.Close();
  pc::ConsoleWrite(code == kExitOk && why.empty() ? std::string("\n\rZelvora Ver 4.0 - Ok!")
                                                  : "\n\rZelvora Ver 4.0 - " + std::string(why));
  e.terminate(code);
  std::exit(code);
}

int EditorMain(Editor& e, const std::vector<std::string>& args) {
  const auto request = ReadCommandLine(args);
  if (!request) {
    pc::ConsoleWrite("\n\r" + std::string(kEditorBanner));
    return kExitOk;
  }
  e.state.start_mode = request->start_mode;
  e.library_variant = request->library_variant;
  e.work_name = request->work_name;
  EditorExit(e);
}

}  // namespace piceditor
