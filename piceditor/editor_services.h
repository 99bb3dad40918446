// The small services of the editor program: its text windows (errors,
// questions, help, choice lists), library pictures, the two area buffers,
// the mouse calls and the keyboard cursor, and what it lends the picture
// toolkit (its fatal exit, its error window, its mouse flag).
#pragma once

#include <string_view>

#include "pc/input/mouse.h"
#include "piceditor/editor.h"

namespace piceditor {

inline constexpr std::string_view kButtonLibrary = "taverlin.lib";  // the buttons, shared with the viewer
inline constexpr std::string_view kEditorLibrary = "taverli.lib";   // the editor's own pictures
inline constexpr int kVisiblePage = 0;
inline constexpr int kHiddenPage = 1;
inline constexpr int kAreaBufferWidth = 510, kAreaBufferHeight = 250;

// The places of the text windows.
inline constexpr int kWindowX = 100, kWindowY = 80, kWindowW = 445, kWindowH = 175;

// Lends the toolkit the editor's services and sets up its text window.
void InstallToolkitServices(Editor& e);

// The text window of the given kind (pictoolkit::TextKind) at (x, y).
int ShowEditorWindow(Editor& e, int x, int y, int w, int h, int number, int kind);
// A kit or editor error code (or a message number) in the error window at (100, y).
void ShowEditorError(Editor& e, int code, int y = kWindowY);
// A question; true when answered yes.
bool AskQuestion(Editor& e, int number, int x, int y);
// A choice list; the chosen item, 0 after Esc.
int ChooseFromList(Editor& e, int number);

// A member of a picture library at (x, y) of a page, with its palette when
// asked. A kit error ends the program: the editor cannot work without it.
void ShowLibraryPicture(Editor& e, std::string_view library, int x, int y, std::string_view member, bool palette,
                        int page);

// The 510 x 250 AreaBuffer and BlockBuffer; a kit error is shown and ends the program.
void CreateAreaBuffers(Editor& e);

// The mouse: its position and buttons, a button counting as down when it
// is down now or was pressed since the last reading, so that a click
// shorter than the time between two readings is not lost. Buttons 0
// without a mouse.
pc::mouse::Status ReadMouse(Editor& e);
int MouseButtons(Editor& e);
// The buttons down now, leaving the presses since the last reading counted.
int ButtonsDown(Editor& e);
void SetMousePosition(Editor& e, int x, int y);
bool HasMouse(const Editor& e);

// The keyboard cursor: an XOR cross in white of 4 pixels each way, shown
// for 50 ms and taken away again.
void FlashCross(Editor& e, int x, int y);

}  // namespace piceditor
