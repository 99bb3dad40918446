// The editor loop.
#include "piceditor/picture_editor.h"

#include <array>
#include <functional>
#include <string>

#include "pc/input/key_table.h"
#include "pc/input/keyboard.h"
#include "pc/input/mouse.h"
#include "piceditor/blocks.h"
#include "piceditor/drawing_area.h"
#include "piceditor/editor_config.h"
#include "piceditor/editor_messages.h"
#include "piceditor/editor_services.h"
#include "piceditor/file_catalogue.h"
#include "piceditor/screen_furniture.h"
#include "pictoolkit/activity_lamp.h"
#include "pictoolkit/boxes.h"
#include "pictoolkit/icons.h"
#include "pictoolkit/status_line.h"
#include "pictoolkit/text_window.h"
#include "pictoolkit/window_buttons.h"

namespace piceditor {
namespace {

namespace keys = pc::keys;

// Runs the editor as repeated passes over one shared Editor: PictureEditor takes a snapshot, then
// calls EditorPass until state.running is 0. A pass puts the pointer into state.cursor and e.loop,
// lets a click on the key column or the title bar post a key, and hands the key to the first
// matching row of KeyTable. That row acts before or after the typing hook, as its flag says. The
// button bar, the tool hook and the palette come last, because Chooses needs the Enter flag that
// the key step sets.
constexpr int kLampX = 580, kLampY = 20;
constexpr int kGridLampX = 545, kGridLampY = 240;
constexpr int kMaxViewX = 141, kMaxViewY = 110;
constexpr int kRightButton = 2;

bool GridOpen(const Editor& e) { return e.state.edit_mode == kModeGridOpen; }
bool FatBits(const Editor& e) { return IsFatBitsTool(e.state.tool); }
bool StampGrid(const Editor& e) { return e.state.tool == TOOL_STAMP_EDIT && GridOpen(e); }
bool Typing(const Editor& e) { return IsTypingMode(e.state.edit_mode); }

// The lamp has two places, and the edit mode at the time of the call picks one: beside the open
// grid, or near the top right.
void Lamp(Editor& e, int colour) {
  if (GridOpen(e))
    pictoolkit::DrawActivityLamp(e.kit, kGridLampX, kGridLampY, colour);
  else
    pictoolkit::DrawActivityLamp(e.kit, kLampX, kLampY, colour);
}

// Flushing drops keys struck while the command ran, which would otherwise run as commands in the
// next pass.
void FinishCommand(Editor& e) {
  pictoolkit::ClearStatusLine(e.kit);
  pc::keyboard::Flush();
}

// --- The key table -------------------------------------------------------

struct KeyContext {
  // Both halves of one 16-bit key. Function keys carry character 0, which the F1, F2, F5 and F10
  // command rows test for.
  std::uint8_t scan, character;
  bool scroll_lock;
};

bool Is(const KeyContext& k, std::uint8_t scan) { return k.scan == scan; }
// Tests the character and not the scan code, so a posted Esc must carry its character too.
bool IsEsc(const KeyContext& k) { return k.character == keys::kCharEsc; }

// Moves the cursor one cell (typing modes) or one step.
void MoveCursor(Editor& e, int dx, int dy) {
  // Nothing is clamped here. The rows that call this test the limit before the move, so from x =
  // 41 a step of 25 to the left ends at 16.
  EditorState& s = e.state;
  const int step_x = Typing(e) ? s.cell.width : s.step;
  const int step_y = Typing(e) ? s.cell.height : s.step;
  s.cursor.x = static_cast<std::int16_t>(s.cursor.x + dx * step_x);
  s.cursor.y = static_cast<std::int16_t>(s.cursor.y + dy * step_y);
}

// Clearing running does not leave at once: the rest of the pass still runs, and PictureEditor's
// loop stops after it.
void AskToLeave(Editor& e) {
  pictoolkit::DrawActivityLamp(e.kit, kLampX, kLampY, 6);
  if (AskQuestion(e, kQuitQuestion, kWindowX, kWindowY)) e.state.running = 0;
}

// The hidden page until a key or a mouse button; the key stays waiting.
void ShowHiddenPage(Editor& e) {
  e.graph.SetVisualPage(kHiddenPage);
  // Only the fact that a key waits matters here; its value is not used, and the next pass takes it
  // as an ordinary key.
  std::uint16_t key = 0;
  while (!pc::keyboard::KeyWaiting(key) && MouseButtons(e) == 0) e.kit.wait_for_input(50);
  while (MouseButtons(e) != 0) e.kit.wait_for_input(20);
  // The button is up again by now, so the press that ended the view is not taken as a click on
  // whatever lies under the cursor.
  e.graph.SetVisualPage(kVisiblePage);
}

void TakeSnapshot(Editor& e) {
  e.state.help_topic = 8;
  ShowStatusMessage(e, kSnapshotStatus, 100, e.kit.font.text_colour);
  SnapshotDrawingArea(e);
  FinishCommand(e);
}

// Brings back the last snapshot. PictureEditor takes one before the first pass, so there is
// something to restore even when F2 was never pressed.
void Undo(Editor& e) {
  ShowStatusMessage(e, kUndoStatus, 100, 4);
  e.state.help_topic = 8;
  RestoreDrawingArea(e);
  FinishCommand(e);
}

// Does not go through Lamp, since the colour differs with the place: 7 beside the grid, 6
// elsewhere. The page shown follows help_topic, which the last command or button left behind.
void ShowHelp(Editor& e) {
  if (GridOpen(e))
    pictoolkit::DrawActivityLamp(e.kit, kGridLampX, kGridLampY, 7);
  else
    pictoolkit::DrawActivityLamp(e.kit, kLampX, kLampY, 6);
  ShowEditorWindow(e, kWindowX, 70, kWindowW, kWindowH, e.state.help_topic, pictoolkit::kContextHelp);
}

// An empty std::function throws when called, so a row must have tested the hook in its condition
// before its action comes here.
void MoveView(Editor& e, ViewMove move) { e.hooks.move_view(e, move); }

struct KeyRow {
  std::function<bool(const Editor&, const KeyContext&)> applies;
  // Runs only after applies was true for the same key, so it may call a hook that applies has
  // tested.
  std::function<void(Editor&, const KeyContext&)> action;
  bool after_typing = false;  // run once the typing modes had the key
};

// The first row that applies wins. A row whose command the editor is not
// built with does not apply, so that the key acts as it would without it.
const std::vector<KeyRow>& KeyTable() {
  // Built once, on the first call. The order settles keys that several rows share: Up with Scroll
  // Lock on meets the view row first, while without Scroll Lock it falls through to the cursor row
  // further down.
  static const std::vector<KeyRow> table = {
      {[](const Editor& e, const KeyContext& k) { return IsEsc(k) && !FatBits(e); },
       [](Editor& e, const KeyContext&) { AskToLeave(e); }},
      {[](const Editor&, const KeyContext& k) { return Is(k, keys::kScanF4); },
       [](Editor& e, const KeyContext&) { ShowHiddenPage(e); }},
      {[](const Editor& e, const KeyContext& k) {
         // Stands ahead of the frame capture row, so on the stamp grid F5 opens the number entry
         // instead.
         return (IsEsc(k) || Is(k, keys::kScanF5)) && StampGrid(e) && e.hooks.stamp_number_entry;
       },
       [](Editor& e, const KeyContext&) { e.hooks.stamp_number_entry(e); }},
      // View moves.
      {[](const Editor& e, const KeyContext& k) {
         // Page Up moves the view whatever Scroll Lock says; Up and Ctrl+Home need it on, because
         // plain Up belongs to the cursor.
         return !FatBits(e) && e.hooks.move_view &&
                (Is(k, keys::kScanPgUp) || (k.scroll_lock && (Is(k, keys::kScanUp) || Is(k, keys::kScanCtrlHome))));
       },
       [](Editor& e, const KeyContext& k) {
         // The condition let in three keys, so what is neither Page Up nor Up must be Ctrl+Home.
         MoveView(e, Is(k, keys::kScanPgUp) ? ViewMove::kPageUp : Is(k, keys::kScanUp) ? ViewMove::kStepUp : ViewMove::kTop);
       }},
      {[](const Editor& e, const KeyContext& k) {
         return !FatBits(e) && e.hooks.move_view && k.scroll_lock && Is(k, keys::kScanRight);
       },
       [](Editor& e, const KeyContext&) { MoveView(e, ViewMove::kStepRight); }},
      {[](const Editor& e, const KeyContext& k) {
         return !FatBits(e) && e.hooks.move_view && k.scroll_lock && Is(k, keys::kScanLeft);
       },
       [](Editor& e, const KeyContext&) { MoveView(e, ViewMove::kStepLeft); }},
      {[](const Editor& e, const KeyContext& k) {
         return !FatBits(e) && e.hooks.move_view &&
                (Is(k, keys::kScanPgDn) || (k.scroll_lock && (Is(k, keys::kScanDown) || Is(k, keys::kScanCtrlEnd))));
       },
       [](Editor& e, const KeyContext& k) {
         MoveView(e, Is(k, keys::kScanPgDn) ? ViewMove::kPageDown
                     : Is(k, keys::kScanDown) ? ViewMove::kStepDown
                                              : ViewMove::kBottom);
       }},
      {[](const Editor& e, const KeyContext& k) {
         // Without Scroll Lock, Home goes on to the row that makes the step smaller; End below is
         // split in the same way.
         return !FatBits(e) && e.hooks.move_view && k.scroll_lock && Is(k, keys::kScanHome);
       },
       [](Editor& e, const KeyContext&) { MoveView(e, ViewMove::kHome); }},
      {[](const Editor& e, const KeyContext& k) {
         return !FatBits(e) && e.hooks.move_view && k.scroll_lock && Is(k, keys::kScanEnd);
       },
       [](Editor& e, const KeyContext&) { MoveView(e, ViewMove::kEnd); }},
      // The stamp editor's grid.
      {[](const Editor& e, const KeyContext& k) {
         return StampGrid(e) && e.hooks.shift_stamp && k.scroll_lock &&
                (Is(k, keys::kScanUp) || Is(k, keys::kScanDown) || Is(k, keys::kScanLeft) || Is(k, keys::kScanRight));
       },
       [](Editor& e, const KeyContext& k) {
         // One scan code can match only one direction, so one of the two offsets is 0: Left gives
         // (-1, 0), Down gives (0, 1).
         e.hooks.shift_stamp(e, Is(k, keys::kScanLeft) ? -1 : Is(k, keys::kScanRight) ? 1 : 0,
                             Is(k, keys::kScanUp) ? -1 : Is(k, keys::kScanDown) ? 1 : 0);
       }},
      {[](const Editor& e, const KeyContext& k) {
         // Page Up and Page Down get this far only when the view rows above declined them, for a
         // fat-bits tool or without the move_view hook.
         return StampGrid(e) && e.hooks.step_stamp && (Is(k, keys::kScanPgUp) || Is(k, keys::kScanPgDn));
       },
       [](Editor& e, const KeyContext& k) { e.hooks.step_stamp(e, Is(k, keys::kScanPgUp) ? -1 : 1); }},
      // The cursor and the step.
      {[](const Editor& e, const KeyContext& k) { return Is(k, keys::kScanLeft) && e.state.cursor.x > 40; },
       [](Editor& e, const KeyContext&) { MoveCursor(e, -1, 0); }},
      {[](const Editor& e, const KeyContext& k) { return Is(k, keys::kScanUp) && e.state.cursor.y > 40; },
       [](Editor& e, const KeyContext&) { MoveCursor(e, 0, -1); }},
      {[](const Editor& e, const KeyContext& k) { return Is(k, keys::kScanRight) && e.state.cursor.x < 620; },
       [](Editor& e, const KeyContext&) { MoveCursor(e, 1, 0); }},
      {[](const Editor& e, const KeyContext& k) { return Is(k, keys::kScanDown) && e.state.cursor.y < 320; },
       [](Editor& e, const KeyContext&) { MoveCursor(e, 0, 1); }},
      {[](const Editor& e, const KeyContext& k) { return Is(k, keys::kScanHome) && e.state.step > 1; },
       [](Editor& e, const KeyContext&) {
         // The condition stops at 1, so the step never reaches 0, where the arrow keys would no
         // longer move the cursor.
         --e.state.step;
         e.delay(10);
       }},
      {[](const Editor& e, const KeyContext& k) { return Is(k, keys::kScanEnd) && e.state.step < 25; },
       [](Editor& e, const KeyContext&) {
         // The largest step is 25. Typing modes move by the cell size and ignore this value.
         ++e.state.step;
         e.delay(10);
       }},
      // Commands, once the typing modes had the key.
      {[](const Editor& e, const KeyContext& k) {
         return Is(k, keys::kScanF5) && k.character == 0 && !FatBits(e) && e.hooks.capture_frame;
       },
       [](Editor& e, const KeyContext&) { e.hooks.capture_frame(e); }, true},
      {[](const Editor& e, const KeyContext& k) { return Is(k, keys::kScanF2) && k.character == 0 && !FatBits(e); },
       [](Editor& e, const KeyContext&) { TakeSnapshot(e); }, true},
      {[](const Editor& e, const KeyContext& k) { return Is(k, keys::kScanAltF2) && !FatBits(e); },
       [](Editor& e, const KeyContext&) { Undo(e); }, true},
      {[](const Editor&, const KeyContext& k) { return Is(k, keys::kScanF1) && k.character == 0; },
       [](Editor& e, const KeyContext&) { ShowHelp(e); }, true},
      {[](const Editor& e, const KeyContext& k) {
         // While the start mode is set, this row applies even without a key: EditorPass then looks
         // up scan 0 and character 0, which the rows above do not match, and RunCatalogue opens
         // the command line's picture.
         return (Is(k, keys::kScanF10) && k.character == 0 && !FatBits(e)) || e.state.start_mode == kStartOpenPicture;
       },
       [](Editor& e, const KeyContext&) { RunCatalogue(e); }, true},
  };
  return table;
}

// The pointer leads into the static table and stays valid. Null means that no row wants the key;
// the placing and typing hooks still get to see it.
const KeyRow* FindKeyRow(const Editor& e, const KeyContext& k) {
  for (const KeyRow& row : KeyTable())
    if (row.applies(e, k)) return &row;
  return nullptr;
}

// --- The button bar and the palette --------------------------------------

constexpr std::array<BarButton, 11> kBarButtons = {{
    {80, 127, TOOL_AREA_BITS, 4},
    {127, 174, TOOL_PRINT, 5},
    {174, 223, TOOL_STAMP_EDIT, 6},
    {223, 271, TOOL_TEXT, 7},
    {271, 317, TOOL_NONE, 8},
    {317, 365, TOOL_FILL, 9},
    {365, 413, TOOL_SPAN_FILL, 10},
    {413, 460, TOOL_PEN, 11},
    {460, 508, TOOL_RECT, 12},
    {508, 557, TOOL_LINES, 13},
    {557, 603, TOOL_ELLIPSE, 14},
}};

// Whether a click (a button down, Enter, or without a mouse the cursor
// coming to rest there) chooses at the cursor this pass.
bool Chooses(Editor& e) {
  // With a mouse this is true on every pass while a button is held, so an action that must run
  // once has to wait for the release.
  if (HasMouse(e)) return e.loop.buttons != 0 || e.loop.enter;
  if (e.loop.enter) return true;
  // Without a mouse each new position counts once: arriving at (100, 310) chooses, and the next
  // pass there does not until Enter is pressed. The call itself records the position, so callers
  // put it last, after their own range tests.
  const Point16 at = e.state.cursor;
  if (at.x == e.loop.rest.x && at.y == e.loop.rest.y) return false;
  e.loop.rest = at;
  return true;
}

// Keeps one press from running the same button again on the next pass.
void WaitForRelease(Editor& e) {
  while (MouseButtons(e) != 0) e.kit.wait_for_input(20);
}

// What every button does before its own action.
void PutAsideBeforeButton(Editor& e) {
  EditorState& s = e.state;
  // Kept before the lines below overwrite them, because the undo button puts both back in
  // ButtonAction.
  e.loop.aside_block = s.block;
  e.loop.aside_place_mode = s.place_mode;
  s.block = s.saved_block;
  s.place_mode = kPlaceNothing;
  pictoolkit::ClearStatusLine(e.kit);
  // Ends typing and selecting, so that the new tool does not start inside the old mode. In other
  // modes edit_mode and block_copied are left as they are.
  if (s.edit_mode == kModeTyping || s.edit_mode == kModeSelecting || s.edit_mode == kModeStampTyping) {
    s.edit_mode = kModeNone;
    s.block_copied = 0;
  }
}

// Needs PutAsideBeforeButton to have run just before, and ButtonOffered to have been true, since
// the hooks are called here without a test.
void ButtonAction(Editor& e, const BarButton& b) {
  EditorState& s = e.state;
  s.help_topic = b.help_topic;
  // Undo is no tool: the block and placing mode come back, and the current tool stays chosen.
  if (b.tool == TOOL_NONE) {
    s.block = e.loop.aside_block;
    s.place_mode = e.loop.aside_place_mode;
    RestoreDrawingArea(e);
    return;
  }
  s.tool = b.tool;
  ShowCurrentTool(e, b.left, kButtonBarTop, b.right, 325, kVisiblePage);
  switch (b.tool) {
    case TOOL_AREA_BITS:
      // Taken before the hook can draw, so that a later undo returns to the picture as it was.
      SnapshotDrawingArea(e);
      e.hooks.open_area_bits(e);
      break;
    case TOOL_PRINT:
      e.hooks.print_dialog(e);
      break;
    case TOOL_STAMP_EDIT:
      e.hooks.open_stamp_editor(e);
      break;
    case TOOL_TEXT:
      s.edit_mode = kModeTyping;
      // MoveCursor steps by this cell in typing modes, so an arrow key now moves 8 pixels.
      s.cell = {8, 8};
      ShowStatusMessage(e, kTypingStatus, 30, e.kit.font.text_colour);
      // Keys struck before the mode began must not end up as typed text.
      pc::keyboard::Flush();
      break;
    case TOOL_LINES:
      s.last_point = {295, 145};
      break;
    default:
      break;
  }
}

void HandleButtonBar(Editor& e) {
  const Point16 at = e.state.cursor;
  // All bounds are exclusive: y from 301 to 324 and x from 31 to 629. The bar is dead while the
  // grid is open.
  if (!(300 < at.y && at.y < 325 && 30 < at.x && at.x < 630) || GridOpen(e)) return;
  const BarButton* b = BarButtonAt(at.x);
  if (!b || !ButtonOffered(e, *b) || !Chooses(e)) return;
  PutAsideBeforeButton(e);
  ButtonAction(e, *b);
  WaitForRelease(e);
}

void HandlePalette(Editor& e) {
  EditorState& s = e.state;
  const Point16 at = s.cursor;
  // Chooses stands last because it records the resting place; asked outside the row, it would use
  // up a position that belongs to another test.
  if (!(303 < at.x && at.x < 603 && 280 < at.y && at.y < 295) || !Chooses(e)) return;
  // A click between two swatches leaves both colours as they were and still redraws the boxes.
  if (const auto colour = SwatchAt(at.x)) {
    // The right button sets the second colour, also when it is held together with another; the
    // left button or Enter alone sets the first.
    if (e.loop.buttons & kRightButton)
      s.second_colour = static_cast<std::int16_t>(*colour);
    else
      s.colour = static_cast<std::int16_t>(*colour);
  }
  s.stamp_modified = 1;
  DrawColourBoxes(e, s.colour, s.second_colour);
  if (!FatBits(e)) DrawAreaFrame(e);
}

// --- One pass -------------------------------------------------------------

void ReadPointer(Editor& e) {
  if (!HasMouse(e)) {
    e.loop.buttons = 0;
    FlashCross(e, e.state.cursor.x, e.state.cursor.y);
    return;
  }
  const pc::mouse::Status m = ReadMouse(e);
  e.loop.buttons = m.buttons;
  // With the right button alone the cursor stays where it was, so a right click acts at the last
  // cursor position and not at the pointer.
  if (m.buttons != kRightButton) {
    e.state.cursor = {m.x, m.y};
    pc::mouse::SetPosition(m.x, m.y);
  }
}

void Post(Editor& e, std::uint16_t key) {
  // The key lives in the state and not in the keyboard buffer, and EditorPass clears the flag at
  // its start, so a posted key lasts one pass. For 0x011B the character is 0x1B and the scan code
  // 0x01.
  e.state.key_posted = true;
  e.state.posted_character = static_cast<std::uint8_t>(key & 0xFF);
  e.state.posted_scan = static_cast<std::uint8_t>(key >> 8);
}

void RefreshFields(Editor& e) {
  const EditorState& s = e.state;
  // Drawn only on a change, since this runs on every idle pass. Only the width and height are
  // compared, so a block that merely moves does not redraw the field.
  if (s.block.width != e.loop.shown_block.width || s.block.height != e.loop.shown_block.height) {
    ShowBlockSizeField(e, s.block.width, s.block.height);
    e.loop.shown_block = s.block;
  }
  const Point16 p = PicturePosition(s);
  if (p.x != e.loop.shown_position.x || p.y != e.loop.shown_position.y) {
    ShowPositionField(e, p.x, p.y);
    e.loop.shown_position = p;
  }
}

// Step 9: nothing to take. True when a title-bar button posted a key.
bool IdlePass(Editor& e) {
  EditorState& s = e.state;
  if (Typing(e) && e.hooks.typing_cell) e.hooks.typing_cell(e);
  // The mouse read again for the title bar only: a press since the pass's
  // first reading is left to the next pass, which takes the cursor to it.
  const pc::mouse::Status m =
      HasMouse(e) ? pc::mouse::GetStatus() : pc::mouse::Status{0, s.cursor.x, s.cursor.y};
  Lamp(e, 0);
  if (!GridOpen(e)) RefreshFields(e);
  FlashCross(e, s.cursor.x, s.cursor.y);
  if (m.buttons != 0) {
    if (const int scan = pictoolkit::HitTitleBarButton(e.kit, m.x, m.y, 5, -17, 630, 0, 1)) {
      // The pass takes this key straight away, because the true result sends it on to TakeKey.
      Post(e, KeyOf(static_cast<std::uint8_t>(scan), 0));
      return true;
    }
  }
  return false;
}

bool TakeKey(Editor& e, KeyContext& k) {
  EditorState& s = e.state;
  std::uint16_t key = 0;
  // A posted key goes before a waiting one.
  if (s.key_posted) {
    key = KeyOf(s.posted_scan, s.posted_character);
  } else if (!pc::keyboard::KeyWaiting(key)) {
    // k keeps what the caller put in it, which is scan 0 and character 0 in EditorPass.
    return false;
  }
  // KeyWaiting only looks, so the key has to be removed here. The flush drops everything behind it
  // as well, and a held key cannot pile up moves that run on after its release.
  pc::keyboard::Flush();
  k.scan = static_cast<std::uint8_t>(key >> 8);
  k.character = static_cast<std::uint8_t>(key & 0xFF);
  // The hooks receive only the Editor, so they read the key from the state.
  s.key_scan = k.scan;
  s.key_character = k.character;
  return true;
}

}  // namespace

std::optional<std::uint16_t> HitKeyColumn(Editor& e, int x, int y) {
  struct ColumnKey {
    int top, icon;
    std::uint16_t key;
  };
  // Esc carries its character because IsEsc looks at that; the others carry 0, as their rows
  // expect.
  static constexpr ColumnKey kColumn[] = {
      {51, 0, KeyOf(keys::kScanF1, 0)},     {87, 2, KeyOf(keys::kScanF5, 0)},
      {123, 3, KeyOf(keys::kScanPgUp, 0)},  {159, 4, KeyOf(keys::kScanPgDn, 0)},
      {195, 9, KeyOf(keys::kScanF10, 0)},   {241, 10, KeyOf(keys::kScanEsc, keys::kCharEsc)},
  };
  if (!(565 < x && x < 630 && 50 < y && y < 320)) return std::nullopt;
  for (const ColumnKey& c : kColumn) {
    // Each icon answers to 28 lines: the one at 51 takes y from 52 to 79, and the gap down to the
    // next top at 87 gives no key.
    if (c.top < y && y < c.top + 29) {
      pictoolkit::FlashIcon(e.kit, 565, c.top, c.icon);
      return c.key;
    }
  }
  return std::nullopt;
}

// A shared edge belongs to neither button: x = 127 is not below the first one's right edge nor
// above the second one's left edge, so the result is null.
const BarButton* BarButtonAt(int x) {
  for (const BarButton& b : kBarButtons)
    if (b.left < x && x < b.right) return &b;
  return nullptr;
}

bool ButtonOffered(const Editor& e, const BarButton& b) {
  switch (b.tool) {
    case TOOL_NONE:
      return true;
    case TOOL_AREA_BITS:
      return static_cast<bool>(e.hooks.open_area_bits);
    case TOOL_PRINT:
      return static_cast<bool>(e.hooks.print_dialog);
    case TOOL_STAMP_EDIT:
      return static_cast<bool>(e.hooks.open_stamp_editor);
    case TOOL_TEXT:
      // Typing needs two hooks: typing_key for the keys, and tool_actions as for the drawing
      // tools.
      return e.hooks.tool_actions && e.hooks.typing_key;
    default:
      return static_cast<bool>(e.hooks.tool_actions);
  }
}

std::optional<int> SwatchAt(int x) {
  if (x <= 303 || x >= 603) return std::nullopt;
  if (x < 318) return 0;
  // Swatch 0 was settled above with x from 304 to 317; each later one covers the 14 columns after
  // its left edge.
  for (int i = 1; i < 16; ++i)
    if (SwatchLeft(i) < x && x < SwatchLeft(i) + 15) return i;
  return std::nullopt;
}

void RunCatalogue(Editor& e) {
  EditorState& s = e.state;
  // Put back below, so that moving about in the catalogue does not shift the drawing position.
  const Point16 cursor = s.cursor;
  std::string name;
  int code = 0;
  if (s.start_mode == kStartOpenPicture) {
    code = kCodePcxPicture;
    name = e.work_name;
  } else {
    FileCatalogue(e, name, code);
  }
  s.cursor = cursor;
  s.help_topic = static_cast<std::int16_t>(CatalogueHelpTopic(code));
  // Reset on every route, so even code 0, which does nothing more, leaves no tool chosen.
  s.tool = TOOL_NONE;
  pc::keyboard::Flush();
  pictoolkit::ClearStatusLine(e.kit);
  // Only these three codes have an item to look up, and it is read back from the configuration.
  const int item = code == kCodeBlockOperation || code == kCodePlacingMode || code == kCodeCommand
                       ? e.config.ReadWord(LastItemWord(code))
                       : 0;
  switch (code) {
    case kCodeBlockOperation:
      s.block_copied = 0;
      s.edit_mode = kModeSelecting;
      // Inverting needs no selected block, so it acts at once and leaves the selecting mode again.
      // Doing it twice in the same colour restores the picture.
      if (item == kInvertArea) {
        e.graph.SetColour(s.colour);
        pictoolkit::XorBar(e.kit, 31, 31, 499, 239);
        s.edit_mode = kModeNone;
      }
      break;
    case kCodePlacingMode:
      s.paste_operation = static_cast<std::int16_t>(PasteOperationOfItem(item));
      break;
    case kCodeCommand:
      if (item == kSavePicture && e.hooks.save_picture) e.hooks.save_picture(e);
      break;
    case kCodeStampSet:
      if (e.hooks.stamp_typing) e.hooks.stamp_typing(e, name);
      break;
    case 0:
      break;
    default:
      // Every code without a case of its own goes to the load hook together with the name.
      if (e.hooks.load_picture) e.hooks.load_picture(e, code, name);
      break;
  }
  // Without the placing that drops the command line's picture, its start ends here.
  if (!e.hooks.placing) s.start_mode = 0;
}

void EditorPass(Editor& e) {
  EditorState& s = e.state;
  s.key_posted = false;
  s.key_character = s.key_scan = 0;
  e.loop.enter = false;
  ReadPointer(e);
  e.loop.scroll_lock = (pc::keyboard::ShiftFlags() & keys::kScrollLockOn) != 0;
  // A block outlives the pass only while a placing, a selection or one of these three tools may
  // still use it.
  if (s.place_mode != kPlaceBlock && s.place_mode != kPlacePicture && s.edit_mode != kModeSelecting &&
      s.tool != TOOL_ELLIPSE && s.tool != TOOL_TEXT && s.tool != TOOL_RECT) {
    s.block = {};
    s.saved_block = {};
  }
  if (GridOpen(e) && e.hooks.grid_paint) e.hooks.grid_paint(e);
  if (e.hooks.placing) e.hooks.placing(e);
  FlashCross(e, s.cursor.x, s.cursor.y);
  if (e.loop.buttons != 0 && !GridOpen(e)) {
    e.loop.pointer = s.cursor;
    if (const auto key = HitKeyColumn(e, s.cursor.x, s.cursor.y)) Post(e, *key);
  }
  std::uint16_t waiting = 0;
  // The posted key and the start mode are tested first, so the keyboard is not even looked at when
  // either holds.
  bool have_key = s.key_posted || s.start_mode == kStartOpenPicture || pc::keyboard::KeyWaiting(waiting);
  if (!have_key) have_key = IdlePass(e);
  if (have_key) {
    // TakeKey may find nothing in start mode, and these zeros then stand for no key.
    KeyContext k{0, 0, e.loop.scroll_lock};
    TakeKey(e, k);
    e.loop.enter = k.character == keys::kCharEnter;
    // Chosen before the hooks run, so a change of mode by a hook does not alter which row acts.
    const KeyRow* row = FindKeyRow(e, k);
    if (row && !row->after_typing) row->action(e, k);
    // Takes the mouse along after a cursor key; otherwise ReadPointer would pull the cursor back
    // to the old place on the next pass. With the right button down it does not follow the mouse,
    // so this is left out.
    if (HasMouse(e) && !(ButtonsDown(e) & kRightButton)) SetMousePosition(e, s.cursor.x, s.cursor.y);
    if (s.place_mode != kPlaceNothing && e.hooks.place_after_key) e.hooks.place_after_key(e);
    // Asked again here, since the row's action may have begun or ended a typing mode.
    if (Typing(e) && e.hooks.typing_key) e.hooks.typing_key(e);
    if (row && row->after_typing) row->action(e, k);
  }
  HandleButtonBar(e);
  if (e.hooks.tool_actions) e.hooks.tool_actions(e);
  HandlePalette(e);
}

int PictureEditor(Editor& e) {
  SnapshotDrawingArea(e);
  while (e.state.running) EditorPass(e);
  return 0;
}

}  // namespace piceditor
