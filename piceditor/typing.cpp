// Typed characters and stamps.
#include "piceditor/typing.h"

#include "pc/input/keyboard.h"
#include "piceditor/drawing_area.h"
#include "piceditor/editor_services.h"
#include "piceditor/picture_names.h"
#include "piceditor/screen_furniture.h"
#include "piceditor/tool_dialogs.h"
#include "pictoolkit/block_transform.h"
#include "pictoolkit/boxes.h"
#include "pictoolkit/fonts.h"
#include "pictoolkit/status_line.h"

namespace piceditor {

namespace {

constexpr std::uint8_t kBackspace = 8;
constexpr std::uint8_t kScrollLock = 0x10, kNumLock = 0x20;
constexpr int kMessageNotStampSet = 32;

void MovePointerToCursor(Editor& e) { SetMousePosition(e, e.state.cursor.x, e.state.cursor.y); }

}  // namespace

// Backspace is handled before the fit test, so it still works where no further cell fits. A
// character is drawn first and the cursor moved after it; there is no wrap to a next row.
void TypeKey(Editor& e) {
  EditorState& s = e.state;
  if (!IsTypingMode(s.edit_mode)) return;
  const std::uint8_t c = s.key_character;
  const int x = s.cursor.x, y = s.cursor.y, cw = s.cell.width, ch = s.cell.height;
  pc::Graph& g = e.graph;
  if (c == kBackspace) {
    if (x <= 40) return;
    s.cursor.x = static_cast<std::int16_t>(x - cw);
    g.SetFillStyle(pc::graph::kSolidFill, s.second_colour);
    // Bar includes its far corner, hence the - 1: with 8-pixel cells and the cursor at 100,
    // columns 92 to 99 are erased.
    g.Bar(s.cursor.x, y, s.cursor.x + cw - 1, y + ch - 1);
    MovePointerToCursor(e);
    return;
  }
  // Character 0 draws nothing. With 8-pixel cells the last x accepted is 521; a character beyond
  // the limits is dropped and the cursor stays.
  if (c == 0 || x <= 30 || y <= 30 || x >= 530 - cw || y >= 270 - ch) return;
  g.SetColour(s.colour);
  if (s.edit_mode == kModeTyping) {
    g.OutTextXY(x, y, std::string(1, static_cast<char>(c)));
  } else {
    e.tools.typing_set.DrawStamp(x, y, 1, 1, s.colour, c);
    // The lock keys change the stamp just drawn: Scroll Lock turns it, Num Lock flips it, and
    // Scroll Lock wins when both are on. The sizes are one less than the cell because the turn
    // writes up to x + width inclusive.
    const std::uint8_t flags = pc::keyboard::ShiftFlags();
    if ((flags & kScrollLock) != 0)
      pictoolkit::TransformBlock(e.kit, x, y, cw - 1, ch - 1, pictoolkit::kTurnInBuffer);
    else if ((flags & kNumLock) != 0)
      pictoolkit::TransformBlock(e.kit, x, y, cw - 1, ch - 1, pictoolkit::kFlipInBuffer);
  }
  s.cursor.x = static_cast<std::int16_t>(x + cw);
  MovePointerToCursor(e);
}

// Draws the cell twice with XOR around a delay, which leaves the picture unchanged, and skips the
// flash near the right and bottom edges.
void FlashTypingCell(Editor& e) {
  EditorState& s = e.state;
  if (!IsTypingMode(s.edit_mode)) return;
  const int x = s.cursor.x, y = s.cursor.y;
  if (y + s.block.height >= 270 - s.cell.height || x + s.block.width >= 530 - s.cell.width) return;
  // XOR with colour 0 would change no pixel and the cell would not flash, so colour 3 stands in
  // for it; the chosen colour is set again at the end.
  e.graph.SetColour(s.colour == 0 ? 3 : s.colour);
  pictoolkit::XorBar(e.kit, x, y, s.cell.width, s.cell.height + 1);
  e.delay(50);
  pictoolkit::XorBar(e.kit, x, y, s.cell.width, s.cell.height + 1);
  e.graph.SetColour(s.colour);
}

// Typing is switched off and the old set closed before the new one is opened, so a set that fails
// to open leaves no typing mode on.
void StartStampTyping(Editor& e, const std::string& name) {
  EditorState& s = e.state;
  s.edit_mode = kModeNone;
  StampSet& set = e.tools.typing_set;
  set.Close();
  s.stamp_set_open = 0;
  if (set.Open(JoinPath(StampDirectory(e), name)) != StampSetOpen::kOpened) {
    ShowLamp(e, 6);
    ShowEditorError(e, kMessageNotStampSet);
    pictoolkit::ClearStatusLine(e.kit);
    return;
  }
  s.stamp_set_open = 1;
  s.stamp_set_chosen = YES_CODE;
  // TypeKey and FlashTypingCell step and test by this cell, so it must match the set before the
  // mode is turned on.
  s.cell = {static_cast<std::int16_t>(set.width()), static_cast<std::int16_t>(set.height())};
  s.edit_mode = kModeStampTyping;
  if (e.kit.services.load_font) e.kit.services.load_font(std::string(pictoolkit::kHintFont));
  ShowStatusLineMessage(e, 1002, 30, 5);
  ShowStatusString(e, std::to_string(set.width()), 90, 5);
  ShowStatusString(e, std::to_string(set.height()), 130, 5);
  ShowStatusMessage(e, 1003, 160, 1);
  ShowStatusString(e, name, 280, 4);
  s.help_topic = 20;
  // Keys still waiting from before the choice are thrown away, or they would be typed as stamps.
  pc::keyboard::Flush();
}

}  // namespace piceditor
