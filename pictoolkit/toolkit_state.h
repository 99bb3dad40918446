// What the picture screen toolkit keeps for one program: the adapter and
// graphics library it draws with, the loaded font, the tables of the current
// text block, the program's message file, the button icons, the save-under
// levels, the lamp's counter, the shared path buffer, and the services that
// the drawing routines call (fonts, message texts, the status line, the
// error window) and that the program lends (its stamps, its fatal exit).
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "imaging/virtual_buffer.h"
#include "pc/input/poll.h"
#include "pc/machine/clock.h"
#include "pc/video/ega.h"
#include "pc/video/graph.h"
#include "pictoolkit/fonts.h"
#include "pictoolkit/message_text.h"

namespace pictoolkit {

inline constexpr int kIconCount = 30;

// Button icons 0-29 in kit buffers, filled by the program at start.
struct IconTables {
  std::array<imaging::KitBuffer, kIconCount> normal{};
  std::array<imaging::KitBuffer, kIconCount> pressed{};
};

// Icon numbers the toolkit draws itself.
enum Icon : int {
  kIconEsc = 10,
  kIconYes = 11,
  kIconNo = 12,
  kIconTitleEnter = 15,
  kIconTitleHistory = 16,
  kIconTitleEnd = 17,
  kIconTitleHome = 18,
  kIconArrowLeft = 22,
  kIconArrowRight = 23,
  kIconArrowDown = 24,
  kIconArrowUp = 25,
  kIconThumb = 28,
};

// One open save-under level: where the screen under it went.
struct SavedArea {
  int level = 0;
  bool in_file = false;
  int x = 0, y = 0, w = 0, h = 0;
  imaging::KitBuffer buffer = imaging::kNullBuffer;
};

// The services the drawing routines call. The toolkit's own fonts, message
// texts and status line fill them when the state is made; a program (or a
// test) may put others in their place, and one left empty leaves that part
// of the screen alone. The error window is the program's.
struct ProgramServices {
  // Draws message `number` of the program's message file at (x, y) in the
  // given style of the font text writer, in the current text colour.
  std::function<void(int x, int y, int number, int style)> draw_message;
  // Loads a bitmap font by name for the font text writer.
  std::function<void(const std::string& name)> load_font;
  // Draws a text in the loaded font at (x, y) in the given style.
  std::function<void(int x, int y, const std::string& text, int style)> draw_text;
  // Draws one glyph of the loaded font with its top-left at (x, y) in the colour.
  std::function<void(int x, int y, std::uint8_t code, int colour)> draw_glyph;
  // Sets the current text colour of the font text writer.
  std::function<void(int colour)> set_text_colour;
  // The status-line hint shown while a screen area is saved to a file.
  std::function<void()> show_wait_hint;
  std::function<void()> clear_status_line;
  // The line editor's help window (the program's text window) for a field
  // of that many cells, and the hint shown after it.
  std::function<void(int visible_length)> show_line_editor_help;
  std::function<void()> show_edit_key_hint;
  // The error window for a kit error code (the text window of kind 2).
  std::function<void(int code)> show_kit_error;
};

// The fills of the activity lamp's cycle, each step one call with colour
// 0; after the last the cycle takes one more step that keeps the fill
// colour last set, and starts again.
inline constexpr int kLampCycle[] = {6, 3, 7, 15, 14};

// How a style of the font text writer lays each glyph down: copies moved
// by (dx, dy), each in the text colour (colour -1) or a fixed colour. A
// style without copies is drawn pixel by pixel through the library.
struct GlyphCopy {
  int dx = 0, dy = 0, colour = -1;
};
struct TextStyleLayout {
  int copies = 0;
  std::array<GlyphCopy, 2> copy{};
};
// Styles 0, 1 and 2: the glyph alone; a white copy up and left drawn over
// it; the glyph over a white copy.
inline constexpr std::array<TextStyleLayout, 3> kToolkitTextStyles = {{
    {1, {{{0, 0, -1}}}},
    {2, {{{0, 0, -1}, {-1, -1, 15}}}},
    {2, {{{0, 0, 15}, {-1, -1, -1}}}},
}};

// Where the corner of an icon's black frame lies past its top-left corner:
// key buttons (icons 0-14) and the small icons.
struct IconFrames {
  bool framed_first = true;  // the frame drawn before the icon is put (else over it)
  int button_right = 65, button_bottom = 28;
  int small_right = 20, small_bottom = 12;
};

// The line editor's rules: the punctuation a field of class 3 (any class
// but 1 and 2) takes besides Latin letters and digits; whether a field is
// the n cells it shows from x and holds at most n characters (else n + 1
// cells from x - 2 and 200 characters); whether Esc empties the text.
inline constexpr std::string_view kEditablePunctuation = "\\:.!,;_&#@()\"+-%<> /*$";
struct LineEditorRules {
  std::string_view punctuation = kEditablePunctuation;
  bool field_is_shown_cells = false;
  bool escape_empties = false;
};

// What a program's edition of the toolkit changes; the defaults are the
// picture editor's.
struct ToolkitEdition {
  bool maps_code_22 = true;  // error code -22 reads message 5 (the viewer never passes it)
  std::array<TextStyleLayout, 3> text_styles = kToolkitTextStyles;
  bool stamp_style = true;  // style 4 draws the program's stamps
  int status_colour = 2;
  // The mouse pointer hidden while the save-under, the lamp, the icons, the
  // XOR bar and the scroll bars draw.
  bool hides_pointer = false;
  // Window boxes and title bars as plain 3-D bars, without bevels.
  bool plain_boxes = false;
  // The subtitle that stands for the four title-bar buttons, whether an
  // empty subtitle shows them too, and the one for their arrow forms
  // (empty: none); a window box with the buttons' subtitle is drawn
  // button_box_shorter pixels less high.
  std::string_view buttons_subtitle = "w";
  bool empty_subtitle_shows_buttons = false;
  std::string_view arrows_subtitle = "e";
  int button_box_shorter = 0;
  // The title-bar hit test's buttons 3 and 4 by its last argument: Home and
  // End for 2, PgUp and PgDn for 1, Up and Down otherwise (no arrow mode).
  bool title_buttons_by_type = false;
  std::span<const int> lamp_cycle = kLampCycle;
  bool lamp_keeps_cursor = true;  // the graphics cursor put back after the lamp
  IconFrames icon_frames;
  int thumb_icon = 28;  // the scroll thumb, drawn unframed
  // Width of a list's current-line bar for list types 1 to 4; other types 190.
  std::array<int, 4> list_bar_widths = {130, 130, 190, 130};
  LineEditorRules line_editor;
  // The text window's position line: a label longer than 79 characters is
  // cut to label_cut; drawn in the library's own font, or with a font
  // named in that font in the given style.
  int position_label_cut = 79;
  std::string_view position_font = {};
  int position_style = 1;
};

struct ToolkitState {
  ToolkitState(pc::Ega& adapter, pc::Graph& library);
  // The services refer to the state itself.
  ToolkitState(const ToolkitState&) = delete;
  ToolkitState& operator=(const ToolkitState&) = delete;

  pc::Ega& ega;
  pc::Graph& graph;
  ToolkitEdition edition;
  FontState font;
  TextTables text;
  // The program's message file and its message line buffer (hints and titles).
  std::string message_file;
  MessageLine message_line{};
  StampPainter* stamps = nullptr;
  // The program's fatal exit (code -300); it does not return in a program.
  std::function<void()> fatal_exit;
  ProgramServices services;
  IconTables icons;
  // The machine's timed delay in milliseconds (flashes, blinks).
  std::function<void(int)> delay = [](int ms) { pc::clock::Delay(static_cast<unsigned>(ms)); };
  // Waiting for the user: blocks until input arrives or at most ms pass,
  // so that a program waiting on an empty keyboard costs nothing.
  std::function<void(int)> wait_for_input = [](int ms) { pc::WaitForInput(ms); };

  int save_level = 0;                 // open saved windows
  std::vector<SavedArea> saved;       // one entry a level, innermost last
  std::vector<int> store_files_made;  // levels whose store_N.tmp was written
  int lamp_counter = 0;
  bool mouse_present = false;  // the program found a mouse driver
  int text_colour = 1;  // the message-line colour, carried from one line to the next
  // The text window's rows from the line being drawn down to its last, for
  // a line renderer whose pictures may reach over the rows below.
  int line_rows_left = 1;
  std::string path_buffer;  // filled by BuildConfigPath, read by its caller at once
};

}  // namespace pictoolkit
