// The tall picture: 640 pixels wide and many strips high. Three
// consecutive strips live in the hidden page (page 1) at rows 0, 117 and
// 234, the drawing area shows a 499 x 239 view of it at (31, 31) of page 0,
// and the strips above and below wait in their files (strip_files.h).
#pragma once

#include "piceditor/editor.h"
#include "piceditor/editor_hooks.h"

namespace piceditor {

inline constexpr int kViewX = 31, kViewY = 31;          // the view's place on page 0
inline constexpr int kViewWidth = 499, kViewHeight = 239;
inline constexpr int kMaxViewX = 141, kMaxViewY = 110;  // the view's offsets into the hidden page

// The drawing area of page 0 into the area buffer, and from it to (x, y)
// of the hidden page: how drawing reaches the tall picture.
void StoreViewToPage(Editor& e, int x, int y);
// The view at offset (x, y) of the hidden page through the area buffer to
// the drawing area; an operation above 0 first fills the area in the colour.
void ShowPageView(Editor& e, int x, int y, int operation, int colour);
// Rows a .. a + 117 of the hidden page to row b.
void MovePageRows(Editor& e, int a, int b);
// The picture one strip down: the top slot saved as strip FirstStrip when
// `save` (strips and FirstStrip stay when that fails: -1), the two lower
// slots moved up, the next strip shown in the bottom slot (white when it
// has no file). 1 when moved.
int ScrollPageDown(Editor& e, bool save);
// The picture one strip up: the bottom slot saved as its strip, the two
// upper slots moved down, the strip above shown in the top slot. The kit's
// code of the save; nothing moves when it fails.
int ScrollPageUp(Editor& e);
// The three slots of the hidden page white, with the bottom slot's last
// rows below the screen's 350.
void ClearHiddenPage(Editor& e);
// Strips n, n + 1, n + 2 into the three slots; a strip without a whole
// file leaves its slot as it was.
void LoadPageStrips(Editor& e, int n);

// A view move of the keys: the drawing area stored, the offset changed,
// the picture moved a strip where the view passes its top or bottom, the
// view shown.
void MoveView(Editor& e, ViewMove move);

}  // namespace piceditor
