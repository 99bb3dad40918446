// The editor's own picture files on the screen: a screen rectangle written
// as a banded picture (*.ima) or as raw planes (*.put), and such a file put
// back. A file is checked whole before anything is drawn; a writer replaces
// an old file only once the new one is whole.
#pragma once

#include <string_view>

#include "piceditor/editor.h"

namespace piceditor {

// The rectangle (x, y)-(x + w, y + h) of the active page in n bands (more
// when a band does not fit in memory, at most 100). 777 written, -1 failure.
int WriteImaFile(Editor& e, std::string_view name, int x, int y, int w, int h, int n);
// The picture with its top-left corner at (x, y) of the active page. 777
// shown; 0 for a file that is not a banded picture or is damaged (its
// message shown, nothing drawn); -1 when it cannot be read or no band fits
// in memory.
int ReadImaFile(Editor& e, std::string_view name, int x, int y);
// The picture's width and height extents. 777; -1 when the file cannot be
// read, or is no sound banded picture (its message shown).
int ReadImaSize(Editor& e, std::string_view name, int& w, int& h);

// The planes of page 0 under (x, y)-(x + w - 1, y + h - 1), x taken to its
// byte: all four with mode 1, plane 0 alone otherwise. 1 written, 0 not.
int WritePutFile(Editor& e, int x, int y, int w, int h, std::string_view name, int mode);
// The planes put back at (x, y) of page 0, at most 239 rows and 62 bytes a
// row; a one-plane file goes into plane 0. 1 shown; 0 when the file cannot
// be read or is damaged (its message shown, nothing drawn).
int ReadPutFile(Editor& e, int x, int y, std::string_view name);

}  // namespace piceditor
