// The editor's start and its exit.
#include "piceditor/editor_main.h"

#include <cstdlib>
#include <string>

#include "imaging/picture_kit.h"
#include "pc/dos/console.h"
#include "pc/dos/dos.h"
#include "pc/dos/heap.h"
#include "pc/input/keyboard.h"
#include "pc/input/mouse.h"
#include "piceditor/blocks.h"
#include "piceditor/editor_messages.h"
#include "piceditor/editor_services.h"
#include "piceditor/picture_editor.h"
#include "piceditor/screen_furniture.h"
#include "piceditor/strip_files.h"
#include "piceditor/tall_picture.h"
#include "pictoolkit/boxes.h"
#include "pictoolkit/fonts.h"
#include "pictoolkit/icons.h"
#include "pictoolkit/message_text.h"
#include "pictoolkit/registers.h"
#include "pictoolkit/save_under.h"
#include "pictoolkit/screen_setup.h"
#include "pictoolkit/status_line.h"

namespace piceditor {
namespace {

// The text window's work buffers: four 16-byte records and four 4096-byte blocks.
constexpr int kWorkPanes = 4;
// 4 * (16 + 4096) = 16448 bytes. The claim and the release both use this figure, so they stay
// equal.
constexpr std::uint32_t kWorkBufferBytes = kWorkPanes * (16 + 4096);
void DrawMainFrame(Editor& e) {
  pictoolkit::MessageLine line{};
  pictoolkit::ReadMessageLine(e.kit, e.kit.message_file, kMainTitle, line);
  std::string title(line.data());
  pictoolkit::DrawWindowBox(e.kit, 5, 3, 630, 271, 1, 6, title, "");
  pictoolkit::SetUpScreen(e.kit, pictoolkit::kSixKeyColumn);
}

void OpenSettings(Editor& e) {
  if (e.config.Open() == pc::dos::kOk) return;
  // The message reader waits for a key at this code and ends the program.
  const auto fail = [&e] { EditorExit(e, kExitNoSettings, "zelvora.cfg can be neither opened nor made"); };
  // Replaces the general fatal exit, so that a message reader that ends the program here still
  // gives kExitNoSettings and its reason.
  e.kit.fatal_exit = fail;
  ShowEditorError(e, pictoolkit::kFatalErrorCode);
  // Ends the run as well when the error window returns instead of ending the program.
  fail();
}

void ClaimWorkBuffers(Editor& e) {
  if (!pc::HeapClaim(kWorkBufferBytes)) {
    ShowEditorError(e, -25, 120);
    EditorExit(e, kExitNoMemory, "not enough memory for the work buffers");
  }
  // Set only after the claim succeeded, so ReleaseBuffers does not give back memory that was
  // refused.
  e.work_buffers_claimed = true;
  e.panes.assign(kWorkPanes, pictoolkit::PaneState{});
}

void FindMouse(Editor& e) {
  if (pc::mouse::Reset()) {
    e.state.mouse_present = YES_CODE;
    e.kit.mouse_present = true;
    e.state.cursor = {320, 175};
    // Puts the pointer where the editor's cursor is, so both start at the same point.
    pc::mouse::SetPosition(320, 175);
  } else {
    e.state.mouse_present = 0;
    e.state.cursor = {320, 170};
  }
}

}  // namespace

std::optional<StartRequest> ReadCommandLine(const std::vector<std::string>& args) {
  if (args.empty()) return StartRequest{};
  // No arguments at all is a plain start, but a line with one or two, or with another first word,
  // is unknown.
  if (args.size() < 3 || args[0] != "swap") return std::nullopt;
  if (args[1] == "swap" && args[2] == "/m") return StartRequest{0, kVariantMenu, {}};
  if (args[1] == "swap" && args[2] == "/s") return StartRequest{0, kVariantStandard, "swap"};
  // The line "swap flower.pcx /e" opens flower.pcx as the loop starts. Arguments after the third
  // are ignored.
  if (args[2] == "/e") return StartRequest{kStartOpenPicture, kVariantStandard, args[1]};
  return std::nullopt;
}

void DeleteWorkFiles(Editor& e) {
  DeleteStripFiles(e);
  // Results are not looked at, since a store that was never written has nothing to delete.
  for (int n = 0; n <= 9; ++n) pc::dos::Delete(pictoolkit::StoreFileName(n));
  pc::dos::Delete(kHiddenCornerFile);
}

namespace {

// Frees the area buffers, the work buffers and the icons.
void ReleaseBuffers(Editor& e) {
  imaging::FreeBuffer(e.area_buffer);
  imaging::FreeBuffer(e.block_buffer);
  if (e.work_buffers_claimed) pc::HeapRelease(kWorkBufferBytes);
  // Clearing the flag keeps a second call, such as the destructor's after an exit, from releasing
  // the same claim twice.
  e.work_buffers_claimed = false;
  pictoolkit::FreeIconBuffers(e.kit);
}

}  // namespace

Editor::~Editor() { ReleaseBuffers(*this); }

void EditorExit(Editor& e, int code, std::string_view why) {
  DeleteWorkFiles(e);
  // The status line can be cleared only while graphics mode is still on, so this comes before
  // LeaveGraphicsMode. The closing text is written after it, on the text screen.
  if (e.graphics_open) pictoolkit::ClearStatusLine(e.kit);
  ReleaseBuffers(e);
  if (e.graphics_open) imaging::LeaveGraphicsMode(e.graph);
  e.graphics_open = false;
  pc::ConsoleWrite(code == kExitOk && why.empty() ? std::string("\n\rZelvora Ver 4.0 - Ok!")
                                                  : "\n\rZelvora Ver 4.0 - " + std::string(why));
  e.config.Close();
  e.terminate(code);
  // Reached when a replaced terminate returns. The function is declared noreturn, so control must
  // not go back to the caller.
  std::exit(code);
}

void StartUp(Editor& e) {
  // Comes first because it names the message file, from which DrawMainFrame reads the window
  // title.
  InstallToolkitServices(e);
  if (imaging::SelectDisplay(e.ega, imaging::kDisplayVgaEga) != imaging::kKitOk ||
      imaging::EnterGraphicsMode(e.graph) != imaging::kKitOk)
    EditorExit(e, kExitNoDisplay, "no EGA/VGA display");
  // Set only once both calls worked, so the exit for a missing display does not try to clear or
  // leave a graphics screen.
  e.graphics_open = true;
  pictoolkit::LoadFont(e.kit, pictoolkit::kNormalFont);
  pictoolkit::SetUpScreen(e.kit, pictoolkit::kLoadingScreen);

  pictoolkit::CreateIconBuffers(e.kit);
  ShowLibraryPicture(e, kButtonLibrary, 0, 0, "buttons.ima", false, kHiddenPage);
  // Both button sheets are shown at (0, 0) of the hidden page, so these icons must be grabbed
  // before the next sheet covers them.
  pictoolkit::GrabButtonIcons(e.kit);
  ShowLibraryPicture(e, kButtonLibrary, 0, 0, "buttonic.ima", false, kHiddenPage);
  pictoolkit::GrabSmallIcons(e.kit);
  DrawMainFrame(e);

  // What a run that ended without its exit left behind.
  DeleteWorkFiles(e);
  // Stands after the icons are made, because a failure here opens an error window that draws them.
  OpenSettings(e);
  ClaimWorkBuffers(e);
  pictoolkit::EnableAllPlanes(e.ega);
  pictoolkit::ClearStatusLine(e.kit);
  FindMouse(e);
  CreateAreaBuffers(e);
  // Needs the open settings record: the placing mode chosen last becomes the first paste
  // operation.
  e.state.paste_operation = static_cast<std::int16_t>(PasteOperationOfItem(e.config.ReadWord(kLastPlacingMode)));

  DrawBottomFurniture(e);
  DrawDrawingArea(e);
  DrawColourBoxes(e, 3, e.state.second_colour);
  e.state.tool = TOOL_PEN;
  ShowCurrentTool(e, 413, 300, 460, 325, kVisiblePage);
  // Drops keys pressed while the start was running, so they cannot answer the question about the
  // missing mouse.
  pc::keyboard::Flush();

  pictoolkit::ClearStatusLine(e.kit);
  e.kit.services.set_text_colour(4);
  ClearHiddenPage(e);

  if (!HasMouse(e) && !AskQuestion(e, kNoMouseQuestion, 100, 90))
    EditorExit(e, kExitNoMouse, "no mouse, and the editor was not to go on without one");
  ShowStatusMessage(e, kStartStatus, 200, e.kit.font.text_colour, pictoolkit::kStyleRaised);
  e.state.colour = 11;
}

int EditorMain(Editor& e, const std::vector<std::string>& args) {
  const auto request = ReadCommandLine(args);
  if (!request) {
    pc::ConsoleWrite("\n\r" + std::string(kEditorBanner));
    // Nothing has been claimed or opened yet, so this return needs no EditorExit.
    return kExitOk;
  }
  e.state.start_mode = request->start_mode;
  e.library_variant = request->library_variant;
  e.work_name = request->work_name;
  InstallEditorHooks(e.hooks);
  StartUp(e);
  PictureEditor(e);
  EditorExit(e);
}

}  // namespace piceditor
