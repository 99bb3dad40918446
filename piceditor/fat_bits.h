// The two fat-bits editors on one screen: the area-bits tool, which edits a
// 60 x 27 piece of the drawing enlarged eight times, and the stamp editor,
// which edits the stamps of the set named in the settings. A grid cell is a
// 7 x 7 bar with black gaps between; colour 0 is shown as 8 so that the
// gaps stay the only black pixels.
#pragma once

#include <string>

#include "piceditor/editor.h"

namespace piceditor {

inline constexpr int kAreaCellWidth = 60;
inline constexpr int kAreaCellHeight = 27;

// k of the screen's places: 1 for the area-bits tool, 2 for the stamp editor.
int GridKind(const Editor& e);
// Top-left pixel of grid cell (i, j), and the point its colour is probed at.
inline int CellLeft(int k, int i) { return 40 + 96 * (k - 1) + 8 * i; }
inline int CellTop(int j) { return 40 + 8 * j; }
inline int PreviewLeft(int k) { return 518 + 12 * k; }
inline constexpr int kPreviewTop = 70;

// The path of the stamp editor's set: the stamp directory and, when the
// settings name one, that name with ".fon".
std::string EditedSetPath(Editor& e);

// The stamp-editor button: opens the set named in the settings, or offers
// to create it.
void ChooseStampEditor(Editor& e);
// The area-bits button (after the undo snapshot): the 60 x 27 piece.
void ChooseAreaBits(Editor& e);
// For any tool but the stamp editor the cell block becomes 60 x 27.
void SetAreaCellSize(Editor& e);

// A left click (or Enter) with a fat-bits tool: opens the grid at the
// cursor, or, with the grid open, paints or acts as a grid button.
void FatBitsClick(Editor& e);
// The right button in the open grid: paints with the second colour.
void FatBitsRightPaint(Editor& e);

// The cells shown from the actual-size preview, and the preview taken back
// from the cells (8 read as 0).
void ShowFatBits(Editor& e, int k, int colour);
void CopyGridToPreview(Editor& e);

// Stamp editor keys with the grid open.
void ShiftStampPattern(Editor& e, int dx, int dy);
void StepStamp(Editor& e, int delta);
// Esc picks another stamp to edit; F5 (copy) takes another stamp's pattern
// into the one being edited.
void StampNumberEntry(Editor& e, bool copy);
void ShowStampNumber(Editor& e);

}  // namespace piceditor
