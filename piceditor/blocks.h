// Blocks of the drawing area: copied into the block buffer, rebuilt by the
// toolkit's transforms, and placed with a put operation or transparently.
// The transforms and transparent placing draw in the top-left corner of the
// hidden page, which is kept meanwhile in "back.ems" and shown back after.
#pragma once

#include <string_view>

#include "imaging/virtual_buffer.h"
#include "piceditor/editor_state.h"
#include "pictoolkit/toolkit_state.h"

namespace piceditor {

inline constexpr std::string_view kHiddenCornerFile = "back.ems";

// A kit error shown by its code (the program's error window), then the
// status line cleared; the code is handed back.
int ReportKitError(pictoolkit::ToolkitState& kit, int code);

// The operation of a placing item 1..5; any other item, the catalogue's
// 0 before a placing mode was ever chosen among them, places by copying.
int PasteOperationOfItem(int item);

// Keeps (0, 0)-(width, height) of page 1 in back.ems. A kit error is shown
// and the status line cleared; then nothing may draw there.
int SaveHiddenCorner(pictoolkit::ToolkitState& kit, int width, int height);
// Shows back.ems at (0, 0) of page 1 again.
int RestoreHiddenCorner(pictoolkit::ToolkitState& kit);

// Takes (x, y)-(x + width, y + height) of page 0 into the buffer; a kit
// error is shown and the status line cleared.
int CopyBlock(pictoolkit::ToolkitState& kit, imaging::KitBuffer buffer, int x, int y, int width, int height);

// The transform types of the block operations 3..8 (double size, double
// width, double height, transpose, turn, flip); 0 for other items.
int TransformOfItem(int item);
// Block operation `item` 3..8 on (x, y), width x height of page 0, the
// hidden page's corner kept around it. Nothing changes when the corner
// cannot be kept. The kit's code.
int TransformSelection(pictoolkit::ToolkitState& kit, int x, int y, int width, int height, int item);

// Places the buffer at (x, y) of page 0 leaving out the pixels of the
// second colour; width x height of it. Nothing is placed when the hidden
// page's corner cannot be kept. Three short beeps when done.
int PasteTransparent(pictoolkit::ToolkitState& kit, imaging::KitBuffer buffer, int x, int y, int width, int height,
                     int second_colour);
// Places the buffer at (x, y) of page 0 with the operation (kit's 0..3 or transparent).
int PlaceBlock(pictoolkit::ToolkitState& kit, imaging::KitBuffer buffer, int x, int y, int width, int height,
               int operation, int second_colour);

}  // namespace piceditor
