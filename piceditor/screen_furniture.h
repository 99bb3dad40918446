// The editor's fixed screen below and around the drawing area: the size and
// position fields, the palette row, the button bar, the colour boxes, the
// current-tool box, the drawing area's frame and the status texts.
#pragma once

#include "piceditor/editor.h"

namespace piceditor {

// The drawing area: its frame and the view of the hidden page inside it.
inline constexpr int kAreaLeft = 31, kAreaTop = 31, kAreaWidth = 499, kAreaHeight = 239;

// The palette row: swatch i at (303 + 19i, 280)-(318 + 19i, 295).
inline constexpr int SwatchLeft(int i) { return 303 + 19 * i; }
inline constexpr int kSwatchTop = 280, kSwatchBottom = 295;

// The row of the button bar's picture, and where it is drawn by variant.
inline constexpr int kButtonBarTop = 300;

// A 3-D bar without depth in the fill colour, outlined in the border colour.
void DrawFlatBar(Editor& e, int x1, int y1, int x2, int y2, int fill, int border);

// The fields' bar, the palette row and the button bar.
void DrawBottomFurniture(Editor& e);
// The white drawing area inside its black frame.
void DrawDrawingArea(Editor& e);
// The current and the second colour in their boxes.
void DrawColourBoxes(Editor& e, int current, int second);
// The drawing area's frame in the current colour, outlined in the second.
void DrawAreaFrame(Editor& e);
// The tool's button (x1, y1)-(x2, y2) of the page copied into the
// current-tool box, with its label.
void ShowCurrentTool(Editor& e, int x1, int y1, int x2, int y2, int page);

// The position field (the cursor in picture coordinates) and the block-size field.
void ShowPositionField(Editor& e, int x, int y);
void ShowBlockSizeField(Editor& e, int width, int height);
// What the position field shows for the cursor: the cursor plus the view
// offset, less the drawing area's 30 pixels of margin.
Point16 PicturePosition(const EditorState& s);

// A message of zelvora.err in the status line at (x, 338) in the colour.
void ShowStatusMessage(Editor& e, int number, int x, int colour, int style = 0);

}  // namespace piceditor
