// One loop pass of the drawing tools: what a click (or Enter, or the
// cursor without a mouse) does with the chosen tool, block selection, the
// outline previews, and placing a block: its preview, the right-button
// put, the right-button resize and the drop.
#pragma once

#include "piceditor/editor.h"

namespace piceditor {

// The cursor lies where a tool acts: inside the drawing area with the
// block, and left of its right edge with it when a fat-bits tool has no
// grid open or a typing or selection mode is on.
bool ToolClickFits(const EditorState& s);

// After the button bar: the ellipse, the tool clicks, block selection and
// the previews.
void ToolActions(Editor& e);
// The placing steps: the preview and the right-button put of a block, the
// right-button resize when nothing is placed, and the drop.
void Placing(Editor& e);

// Drops the placed block at the cursor when a left click, Enter or the
// start mode asks for it and the block fits.
void DropBlock(Editor& e);

// Copies the block under the cursor, or runs the chosen block transform.
void SelectBlock(Editor& e);

}  // namespace piceditor
