// `EditorMain`: the editor's command lines, its start (the screen and its
// fixed furniture, the icons, the settings record, the work buffers, the
// mouse), the editor loop, and the exit.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "piceditor/editor.h"

namespace piceditor {

// What a command line asks for; none for a line the editor does not know,
// which prints the banner.
struct StartRequest {
  std::int16_t start_mode = 0;  // kStartOpenPicture: open work_name as the loop starts
  int library_variant = kVariantStandard;
  std::string work_name;
};
std::optional<StartRequest> ReadCommandLine(const std::vector<std::string>& args);

// The screen, the icons, the settings record, the buffers and the mouse,
// up to the first pass of the editor loop.
void StartUp(Editor& e);

// Deletes the page strips (strip_files.h), the save-under stores
// store_0.tmp to store_9.tmp and back.ems of the working directory.
void DeleteWorkFiles(Editor& e);

// The whole program; the exit code (a run ends through EditorExit).
int EditorMain(Editor& e, const std::vector<std::string>& args);

}  // namespace piceditor
