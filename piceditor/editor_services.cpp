// The editor's services.
#include "piceditor/editor_services.h"

#include <memory>
#include <string>

#include "imaging/picture_library.h"
#include "imaging/virtual_buffer.h"
#include "pc/input/mouse.h"
#include "pictoolkit/text_window.h"

namespace piceditor {

// Connects the toolkit to the editor and gives the rest of the editor its windows, library
// pictures, buffers and mouse. Errors, questions and lists go through ShowEditorWindow, so
// replacing show_text_window catches them all. InstallToolkitServices must run before the toolkit
// is used, and its functions hold a reference to the editor, which has to outlive them. Without a
// mouse, the reading functions still answer, from the editor's cursor.
void InstallToolkitServices(Editor& e) {
  e.kit.message_file = "zelvora.err";
  e.kit.delay = [&e](int ms) { e.delay(ms); };
  e.kit.fatal_exit = [&e] { EditorExit(e, kExitFatal, "stopped by a fatal error"); };
  // The error window draws icons itself: a kit error while it is open, or
  // before the icons are made, is not shown in a window of its own, which
  // would fail the same way.
  e.kit.services.show_kit_error = [&e, open = std::make_shared<bool>(false)](int code) {
    // The flag is held by pointer, so copies of this function share it.
    if (*open || e.kit.icons.normal[pictoolkit::kIconEsc] == imaging::kNullBuffer) return;
    *open = true;
    ShowEditorError(e, code);
    *open = false;
  };
  e.text_window = pictoolkit::EditorTextWindowEdition(e.kit);
  // Points at the vector itself, not its elements, so ClaimWorkBuffers can fill it later.
  e.text_window.panes = &e.panes;
}

int ShowEditorWindow(Editor& e, int x, int y, int w, int h, int number, int kind) {
  if (e.show_text_window) return e.show_text_window(x, y, w, h, number, kind);
  pictoolkit::WindowText text;
  return pictoolkit::ShowTextWindow(e.kit, e.text_window, x, y, w, h, number, kind, pictoolkit::kFullWindow, text);
}

void ShowEditorError(Editor& e, int code, int y) {
  ShowEditorWindow(e, kWindowX, y, kWindowW, kWindowH, code, pictoolkit::kErrorMessage);
}

bool AskQuestion(Editor& e, int number, int x, int y) {
  // Any answer but YES_CODE counts as no.
  return ShowEditorWindow(e, x, y, kWindowW, kWindowH, number, pictoolkit::kQuestion) == YES_CODE;
}

int ChooseFromList(Editor& e, int number) {
  return ShowEditorWindow(e, kWindowX, kWindowY, kWindowW, kWindowH, number, pictoolkit::kChoiceList);
}

void ShowLibraryPicture(Editor& e, std::string_view library, int x, int y, std::string_view member, bool palette,
                        int page) {
  imaging::LibraryMember found;
  int r = imaging::FindLibraryMember(library, member, found);
  if (r == imaging::kKitOk && palette) {
    imaging::PcxHeader header;
    r = imaging::ReadLibraryPcxHeader(library, member, header);
    if (r == imaging::kKitOk) imaging::SetPaletteFromHeader(e.ega, header);
  }
  if (r == imaging::kKitOk) r = imaging::DisplayLibraryMember(e.ega, library, member, x, y, page);
  // r keeps the first failure and the later steps are skipped, so the exit text gives the error
  // that stopped the picture.
  if (r != imaging::kKitOk)
    EditorExit(e, kExitNoPictures,
               std::string(member) + " of " + std::string(library) + " cannot be shown (error " + std::to_string(r) +
                   ")");
}

void CreateAreaBuffers(Editor& e) {
  for (auto* buffer : {&e.area_buffer, &e.block_buffer}) {
    if (const int r = imaging::CreateBuffer(kAreaBufferWidth, kAreaBufferHeight, *buffer); r != imaging::kKitOk) {
      ShowEditorError(e, r);
      // If the second buffer is refused, the exit also frees the first.
      EditorExit(e, kExitNoMemory, "not enough memory for the drawing area's buffers");
    }
  }
}

bool HasMouse(const Editor& e) { return e.state.mouse_present == YES_CODE; }

pc::mouse::Status ReadMouse(Editor& e) {
  if (!HasMouse(e)) return {0, e.state.cursor.x, e.state.cursor.y};
  // The presses first and the position last: a move that comes in while
  // the presses are read is not lost to the caller setting the pointer to
  // the position it was given.
  const bool left = pc::mouse::PressInfo(pc::mouse::kLeft).count != 0;
  const bool right = pc::mouse::PressInfo(pc::mouse::kRight).count != 0;
  pc::mouse::Status m = pc::mouse::GetStatus();
  // The press count covers presses since the last query and is reset by it. A click already
  // released is therefore still reported, but only to one caller.
  if (left) m.buttons |= 1;
  if (right) m.buttons |= 2;
  return m;
}

int MouseButtons(Editor& e) { return ReadMouse(e).buttons; }

// Reads only the buttons held now and leaves the press counts for ReadMouse.
int ButtonsDown(Editor& e) { return HasMouse(e) ? pc::mouse::GetStatus().buttons : 0; }

void SetMousePosition(Editor& e, int x, int y) {
  if (HasMouse(e)) pc::mouse::SetPosition(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y));
}

void FlashCross(Editor& e, int x, int y) {
  const auto draw = [&] {
    e.graph.SetWriteMode(pc::graph::kXorMode);
    // XOR with 15 flips all four colour bits, so 5 shows as 10 and the second draw turns it back
    // to 5.
    e.graph.SetColour(15);
    e.graph.Line(x - 4, y, x + 4, y);
    e.graph.Line(x, y - 4, x, y + 4);
    e.graph.SetWriteMode(pc::graph::kCopyMode);
  };
  draw();
  e.delay(50);
  draw();
}

}  // namespace piceditor
