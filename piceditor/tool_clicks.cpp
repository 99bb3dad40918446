// Tool clicks, previews and placing in one loop pass.
#include "piceditor/tool_clicks.h"

#include <algorithm>

#include "pc/input/mouse.h"
#include "pc/machine/clock.h"
#include "pc/machine/speaker.h"
#include "piceditor/blocks.h"
#include "piceditor/drawing_area.h"
#include "piceditor/drawing_tools.h"
#include "piceditor/editor_services.h"
#include "piceditor/fat_bits.h"
#include "piceditor/tall_picture.h"

namespace piceditor {

namespace {

// A preview is drawn, held for this delay and then erased, so the loop pass stands still that
// long.
constexpr int kPreviewMs = 50;
constexpr int kCellPreviewMs = 60;
constexpr int kPlacingPreviewMs = 40;

// Bit 0 of the buttons is the left one and bit 1 the right one; tests for buttons == 0 elsewhere
// mean that no button at all is down.
bool LeftDown(const Editor& e) { return (e.loop.buttons & 1) != 0; }
bool RightDown(const Editor& e) { return (e.loop.buttons & 2) != 0; }
bool EnterTaken(const Editor& e) { return e.loop.enter; }
// Enter counts as one click: once a step has used it, later tests of EnterTaken in the same pass
// find nothing.
void ConsumeEnter(Editor& e) { e.loop.enter = false; }

// The block lies wholly inside the drawing area at the cursor.
bool BlockFits(const EditorState& s) {
  // Both far limits are exclusive. A block 100 wide fits with the cursor at x = 429, since 529 <
  // 530, but not at 430.
  return s.cursor.x > 30 && s.cursor.y > 30 && s.cursor.y + s.block.height < 270 && s.cursor.x + s.block.width < 530;
}

// True after SelectBlock has copied a block as well as when a place mode is set; the right button
// then puts the block instead of resizing it.
bool SomethingPlaced(const EditorState& s) { return s.block_copied == 1 || s.place_mode != kPlaceNothing; }

void Flash(Editor& e, int ms) { e.delay(ms); }

// The second XOR with the same corners and colour brings back the pixels under the outline, so
// nothing may draw there or change the colour between the two.
void OutlinePreview(Editor& e, int x1, int y1, int x2, int y2, int ms) {
  XorOutline(e.graph, x1, y1, x2, y2, e.state.colour);
  Flash(e, ms);
  XorOutline(e.graph, x1, y1, x2, y2, e.state.colour);
}

void LinePreview(Editor& e, int x1, int y1, int x2, int y2) {
  XorLine(e.graph, x1, y1, x2, y2, e.state.colour);
  Flash(e, kPreviewMs);
  XorLine(e.graph, x1, y1, x2, y2, e.state.colour);
}

// Runs only with the left button up and the block inside the area. The tests are independent, so
// one pass can show several previews, one after the other, and their delays add up.
void Previews(Editor& e) {
  EditorState& s = e.state;
  const int x = s.cursor.x, y = s.cursor.y, w = s.block.width, h = s.block.height;
  if (LeftDown(e) || !BlockFits(s)) return;
  if (s.tool == TOOL_RECT || SomethingPlaced(s) || s.edit_mode == kModeSelecting) OutlinePreview(e, x, y, x + w, y + h, kPreviewMs);
  if (IsFatBitsTool(s.tool) && s.edit_mode != kModeGridOpen && y + s.cell.height < 270 && x + s.cell.width < 530) {
    // The cell outline moves right by 12 pixels for each grid kind above 1: kind 1 starts at x,
    // kind 2 at x + 12.
    const int left = x + 12 * (GridKind(e) - 1);
    OutlinePreview(e, left, y, left + s.cell.width, y + s.cell.height, kCellPreviewMs);
  }
  if (s.tool == TOOL_LINES) {
    // The right button sets the start of the next line without drawing. With no button down, the
    // line from that start to the cursor flashes, unless the start lies at x = 530 or beyond.
    if (RightDown(e)) {
      s.last_point = s.cursor;
    } else if (e.loop.buttons == 0 && s.last_point.x < 530) {
      e.graph.MoveTo(s.last_point.x, s.last_point.y);
      LinePreview(e, s.last_point.x, s.last_point.y, x, y);
    }
  }
  // The ellipse shows as a cross of its two axes, centred on the cursor. Halves are whole numbers,
  // so a width of 41 reaches from x - 20 to x + 20. Both axes are drawn before the delay and both
  // erased after it.
  if (s.tool == TOOL_ELLIPSE && s.edit_mode != kModeTyping) {
    XorLine(e.graph, x - w / 2, y, x + w / 2, y, s.colour);
    XorLine(e.graph, x, y - h / 2, x, y + h / 2, s.colour);
    Flash(e, kPreviewMs);
    XorLine(e.graph, x - w / 2, y, x + w / 2, y, s.colour);
    XorLine(e.graph, x, y - h / 2, x, y + h / 2, s.colour);
  }
}

// What the chosen tool draws on a click.
void ToolStroke(Editor& e, Point16 previous_point) {
  // ToolClickFits can let a cursor right of the drawing area through, for example x = 540 with a
  // block 50 wide (590 < 630), so the tools that draw straight into the area test against 530
  // again here.
  EditorState& s = e.state;
  const int x = s.cursor.x, y = s.cursor.y, w = s.block.width, h = s.block.height;
  switch (s.tool) {
    case TOOL_PEN:
      if (x < 530) DrawPenPoint(e.graph, x, y, s.colour);
      break;
    case TOOL_FILL:
      if (x < 530) FillFromPoint(e.graph, x, y, s.colour, s.second_colour);
      break;
    case TOOL_SPAN_FILL:
      if (x < 530) SpanFillFromPoint(e.kit, x, y, s.colour);
      break;
    case TOOL_RECT:
      if (y + h < 270 && x + w < 530) DrawBoxOutline(e.graph, x, y, w, h, s.colour);
      break;
    case TOOL_LINES:
      if (x < 530) {
        // The caller has already set last_point to the cursor, so the line has to start from the
        // point handed in, which is the one before this click.
        e.graph.MoveTo(previous_point.x, previous_point.y);
        DrawLineFromLastPoint(e.graph, x, y, s.colour);
      }
      break;
    case TOOL_AREA_BITS:
    case TOOL_STAMP_EDIT:
      // No test against 530 here: while a grid is open, clicks right of the drawing area reach
      // FatBitsClick too.
      FatBitsClick(e);
      break;
    default:
      break;
  }
}

}  // namespace

// Two right limits apply: x + w below 630 in general, and at most 529 in the narrow cases. With w
// = 40 and x = 500 the sum is 540, which passes for the pen but not while selecting.
bool ToolClickFits(const EditorState& s) {
  const int x = s.cursor.x, y = s.cursor.y, w = s.block.width, h = s.block.height;
  if (!(x > 30 && y > 30 && y + h < 270 && x + w < 630)) return false;
  const bool narrow = (IsFatBitsTool(s.tool) && s.edit_mode != kModeGridOpen) || IsTypingMode(s.edit_mode) ||
                      s.edit_mode == kModeSelecting;
  return !narrow || x + w <= 529;
}

// The operation is a word of the configuration: 1 copies the block to the block buffer, an item
// that TransformOfItem knows transforms it on the screen, and other values do nothing.
void SelectBlock(Editor& e) {
  EditorState& s = e.state;
  const int x = s.cursor.x, y = s.cursor.y, w = s.block.width, h = s.block.height;
  if (y + h >= 270 || x + w >= 530) return;
  const int item = e.config.ReadWord(kLastBlockOperation);
  if (item == 1) {
    pc::speaker::Sound(1000);
    pc::clock::Delay(5);
    pc::speaker::NoSound();
    // The size and the copied flag change only after a successful copy. Placing compares the
    // current block with buffered_block, so the two must describe what the buffer holds.
    if (CopyBlock(e.kit, e.block_buffer, x, y, w, h) == imaging::kKitOk) {
      s.buffered_block = s.block;
      s.block_copied = 1;
    }
  } else if (TransformOfItem(item) != 0) {
    TransformSelection(e.kit, x, y, w, h, item);
    ConsumeEnter(e);
  }
}

// The ellipse is tried first. If it does not fit, a click still falls through to the second
// branch, which moves last_point and flashes the cross, but ToolStroke has no case for the
// ellipse. The previews come last, after whatever was drawn.
void ToolActions(Editor& e) {
  EditorState& s = e.state;
  const bool click = LeftDown(e) || EnterTaken(e);
  // Without a mouse the ellipse is drawn wherever the cursor rests.
  if (s.tool == TOOL_ELLIPSE && s.edit_mode != kModeTyping && (click || !HasMouse(e)) && ToolClickFits(s) &&
      EllipseFits(s.cursor.x, s.cursor.y, s.block.width, s.block.height)) {
    ConsumeEnter(e);
    DrawFullEllipse(e.graph, s.cursor.x, s.cursor.y, s.block.width, s.block.height, s.colour);
  } else if (click && ToolClickFits(s)) {
    ConsumeEnter(e);
    // With nothing placed, the block goes back to the size last set with the right button, before
    // ToolStroke or SelectBlock reads it.
    if (!SomethingPlaced(s)) s.block = s.saved_block;
    e.graph.SetLineStyle(pc::graph::kSolidLine, 0, pc::graph::kNormalWidth);
    FlashCross(e, s.cursor.x, s.cursor.y);
    // The old point must be kept before the next line overwrites it; ToolStroke starts its line
    // there.
    const Point16 previous = s.last_point;
    s.last_point = s.cursor;
    if (s.edit_mode == kModeSelecting)
      SelectBlock(e);
    else
      ToolStroke(e, previous);
  }
  Previews(e);
}

// Handles a placed block first, then resizing, then the drop. The right button has two meanings,
// kept apart by SomethingPlaced: it puts the block when there is one and resizes the outline when
// there is none.
void Placing(Editor& e) {
  EditorState& s = e.state;
  const int x = s.cursor.x, y = s.cursor.y;
  // Values below the plain copy are raised to it, so the put gets a valid lower bound.
  const int operation = std::max<int>(s.paste_operation, imaging::kPutCopy);
  // The current size must equal that of the buffered block; after a change of size there is
  // neither a preview nor a right-button put until they match again.
  if (SomethingPlaced(s) && s.tool != TOOL_ELLIPSE && !LeftDown(e) && BlockFits(s) &&
      s.block.width == s.buffered_block.width && s.block.height == s.buffered_block.height) {
    if (RightDown(e)) {
      PlaceBlock(e.kit, e.block_buffer, x, y, s.block.width, s.block.height, operation, s.second_colour);
    } else if (e.loop.buttons == 0) {
      // Putting the same image twice with XOR shows it for a moment and then restores the picture.
      imaging::PutBuffer(e.ega, e.block_buffer, 0, x, y, imaging::kPutXor);
      e.delay(kPlacingPreviewMs);
      imaging::PutBuffer(e.ega, e.block_buffer, 0, x, y, imaging::kPutXor);
    }
  }
  if (RightDown(e) && !SomethingPlaced(s) && HasMouse(e)) {
    std::int16_t dx = 0, dy = 0;
    pc::mouse::ReadMotion(dx, dy);
    const BlockSize size = ResizeByMotion({s.block.width, s.block.height}, dx, dy, s.step);
    s.block = {static_cast<std::int16_t>(size.width), static_cast<std::int16_t>(size.height)};
    // Saved as well, because the next tool click sets the block from saved_block and would
    // otherwise undo the resize.
    s.saved_block = s.block;
    // The pointer goes back to the cursor, so the motion just read changes the size and not the
    // position.
    pc::mouse::SetPosition(s.cursor.x, s.cursor.y);
  }
  if (LeftDown(e)) DropBlock(e);
}

// Works only in the two place modes and leaves the mode as it is, so the same block can be dropped
// again at another spot.
void DropBlock(Editor& e) {
  EditorState& s = e.state;
  if (s.place_mode != kPlaceBlock && s.place_mode != kPlacePicture) return;
  if (!(LeftDown(e) || EnterTaken(e) || s.start_mode == kStartOpenPicture) || !BlockFits(s)) return;
  ConsumeEnter(e);
  // Cleared so that the start mode triggers the drop only once; later drops need a click or Enter.
  s.start_mode = 0;
  // The drawing area is stored before the block is put, so the hidden page receives the picture as
  // it was without the block.
  StoreViewToPage(e, s.view.x, s.view.y);
  const int operation = std::max<int>(s.paste_operation, imaging::kPutCopy);
  PlaceBlock(e.kit, e.block_buffer, s.cursor.x, s.cursor.y, s.block.width, s.block.height, operation, s.second_colour);
}

}  // namespace piceditor
