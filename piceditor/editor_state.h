// The picture editor's run-time state: one record that the editor loop keeps
// and that every tool, file command and page-strip routine reads and sets.
#pragma once

#include <cstdint>

namespace piceditor {

// The picture programs' answer for yes, done or chosen, and their
// mouse-present flag.
inline constexpr int YES_CODE = 777;

// `Tool`: what a click in the drawing area does.
enum Tool : std::int16_t {
  TOOL_NONE = 0,  // after the catalogue, until a button is chosen
  TOOL_PEN = 1,
  TOOL_ELLIPSE = 2,
  TOOL_TEXT = 3,
  TOOL_AREA_BITS = 4,  // fat-bits editing of a piece of the drawing
  TOOL_PRINT = 5,      // only while printing
  TOOL_STAMP_EDIT = 6,  // fat-bits editing of the stamps of a set
  TOOL_FILL = 7,
  TOOL_SPAN_FILL = 8,
  TOOL_RECT = 9,
  TOOL_LINES = 10,
};
inline constexpr int kToolCount = 11;

// The two fat-bits tools, which take the keys for their grid.
inline constexpr bool IsFatBitsTool(int tool) { return tool == TOOL_AREA_BITS || tool == TOOL_STAMP_EDIT; }

// `EditMode`.
enum EditMode : std::int16_t {
  kModeNone = 0,
  kModeGridOpen = 1,      // a fat-bits grid is open
  kModeTyping = 2,        // typing text in 8 x 8 cells
  kModeOversize = 3,      // an oversize picture was just loaded (cleared at once)
  kModeSelecting = 5,     // selecting a block
  kModeStampTyping = 10,  // typing with stamps
};
inline constexpr bool IsTypingMode(int mode) { return mode == kModeTyping || mode == kModeStampTyping; }

// `PlaceMode`: what follows the cursor.
enum PlaceMode : std::int16_t {
  kPlaceNothing = 0,
  kPlaceBlock = 1,    // the block of the BlockBuffer
  kPlacePicture = 2,  // a .sim picture
};

// `PasteOperation` beyond the kit's put operations 0..3.
inline constexpr std::int16_t kPasteTransparent = 4;

// Start mode 7: the command line named a picture to open as the loop starts.
inline constexpr std::int16_t kStartOpenPicture = 7;

struct Point16 {
  std::int16_t x = 0, y = 0;
};

struct Size16 {
  std::int16_t width = 0, height = 0;
};

struct EditorState {
  std::int16_t tool = TOOL_PEN;
  std::int16_t edit_mode = kModeNone;
  std::int16_t place_mode = kPlaceNothing;
  std::int16_t block_copied = 0;  // 1 once block selection copied a block into the BlockBuffer
  Point16 cursor;                 // follows the mouse, or the keys without a mouse
  Size16 block;                   // ellipse, rectangle, block selection and placing
  Size16 saved_block;             // the block size remembered while it is reset
  Size16 buffered_block;          // the block held in the BlockBuffer
  Size16 cell;                    // typing cell and fat-bits block (8 x 8 text, the stamp size, 60 x 27 area bits)
  Size16 loaded;                  // the last loaded picture
  std::int16_t step = 10;         // cursor step of the keys and resize step, 1..25
  std::int16_t colour = 11;
  std::int16_t second_colour = 15;  // fill border, erase, transparent and right-button colour
  Point16 view;                     // into the hidden page, x 0..141, y 0..110
  std::int16_t first_strip = 0;     // strip shown in the top third of the hidden page
  std::int16_t strip_count = 0;     // strip reached by the last move down
  std::int16_t highest_strip = -1;  // highest strip file written, -1 for none
  std::int16_t paste_operation = 0;  // kit put operation 0..3, or kPasteTransparent
  std::int16_t current_stamp = 0;
  std::int16_t stamp_modified = 0;
  std::int16_t stamp_set_open = 0;    // 1 while a stamp set chosen in the catalogue is open
  std::int16_t stamp_set_chosen = 0;  // YES_CODE once a stamp set was chosen in the catalogue
  Point16 last_point{320, 170};       // start of the next connected line
  std::int16_t help_topic = 1;        // help page of F1
  std::int16_t start_mode = 0;        // kStartOpenPicture until the command line's picture is placed
  std::int16_t running = 1;           // 1 until the user confirms leaving
  // A key posted by a click on the right key column or a title-bar button.
  bool key_posted = false;
  std::uint8_t posted_character = 0, posted_scan = 0;
  // The key this pass of the loop took (posted or typed), 0 and 0 for none.
  std::uint8_t key_character = 0, key_scan = 0;
  // The mouse: its flag (YES_CODE when a driver answered) and its last buttons.
  std::int16_t mouse_present = 0;
  std::int16_t buttons = 0;
};

}  // namespace piceditor
