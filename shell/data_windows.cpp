// Drawing the task-entry windows.
#include "shell/data_windows.h"

#include "shell/data_window_events.h"
#include "shell/field_editor.h"
#include "shell/field_table.h"
#include "shell/shell_state.h"
#include "shell/task_data.h"

#include <string>

namespace shell {
namespace {

// Draws the contents of the task-entry windows: fixed texts, read-only lists and input fields. A
// draw procedure hides the mouse cursor, draws the title buttons, writes its texts through a
// Painter and, except for the optimal values, ends with EndWindow, which draws the fields and
// focuses one. The window must be on top of the stack beforehand, since its number is read from
// there. Coordinates are written out here and again in the field table, so a list and the fields
// beside it must be moved together.
constexpr std::uint8_t kInk = 0;
constexpr std::uint8_t kListPaper = 11;

struct Painter {
  Shell& s;

  void Text(int x, int y, std::string_view text, std::uint8_t ink = kInk) {
    s.tk.text.SetColours(ink, 15);
    s.tk.text.DrawTextTransparent(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), text);
  }
  void Opaque(int x, int y, std::string_view text, std::uint8_t paper) {
    s.tk.text.SetColours(kInk, paper);
    s.tk.text.DrawTextOpaque(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), text);
  }
  void List(int x, int y, std::string_view text) { Opaque(x, y, text, kListPaper); }
  std::string_view Message(int m) const { return s.texts.messages[static_cast<std::size_t>(m)].view(); }
  std::string_view Label(int l) const { return s.texts.labels[static_cast<std::size_t>(l)].view(); }
  // Messages first.. one under the other from y, step apart.
  void Messages(int first, int last, int x, int y, int step) {
    // Messages(23, 25, 6, 55, 14), for example, writes three lines at y 55, 69 and 83.
    for (int m = first; m <= last; ++m) Text(x, y + step * (m - first), Message(m));
  }
};

// The window's title buttons, then (after its texts) its fields, the
// current one focused. A current field of another window gives way to the
// window's first field, so that nothing is drawn outside the window.
void BeginWindow(Shell& s) { toolkit::DrawTitleButtons(s.tk); }

void EndWindow(Shell& s) {
  const std::uint8_t w = toolkit::CurrentWindow(s.tk);
  for (int i = 0; i < kFieldCount; ++i)
    if (Field(s, i).window == w) DrawField(s, i);
  // Checked after the plain drawing and before the focus, so the focused look is drawn last and
  // falls on a field of this window.
  if (Field(s, s.current_field).window != w) s.current_field = DataWindowFirstField(s, w);
  FocusField(s, s.current_field);
}

std::string_view Name(const Shell& s, int k) { return s.task.name_texts[static_cast<std::size_t>(k)].view(); }
// Entries 0..9 are the elements chosen for the parameters, 10..19 their optimal values.
std::string_view Parameter(const Shell& s, int k) { return s.task.parameter_table[static_cast<std::size_t>(k)].view(); }

}  // namespace

void DrawIndicatorsWindow(Shell& s) {
  toolkit::CursorHidden hidden(s.tk.cursor);
  BeginWindow(s);
  Painter p{s};
  p.Messages(23, 25, 6, 55, 14);
  // The gaps around this line, at y 97 and 125, are where the two title fields lie.
  p.Text(6, 111, p.Message(26));
  p.Messages(27, 28, 6, 139, 14);
  EndWindow(s);
}

void DrawGroupsWindow(Shell& s) {
  toolkit::CursorHidden hidden(s.tk.cursor);
  BeginWindow(s);
  Painter p{s};
  p.Messages(29, 33, 6, 53, 12);
  for (int g = 0; g < 7; ++g) {
    const std::string label = std::to_string(g + 1) + ")" + std::string(p.Label(g));
    // Four labels go in the left column and three in the right: g = 5 gives "6)" at x 159, y 125.
    if (g < 4) p.Text(6, 113 + 12 * g, label, 5);
    else p.Text(159, 113 + 12 * (g - 4), label, 5);
  }
  p.Text(6, 161, p.Message(34));
  p.Text(6, 173, p.Message(35));
  // Start 188 and step 13 match the rows of check boxes to the right.
  for (int r = 0; r < 10; ++r) p.List(6, 188 + 13 * r, Name(s, r));
  EndWindow(s);
}

void DrawDataWindow(Shell& s) {
  toolkit::CursorHidden hidden(s.tk.cursor);
  // Windows 45..51 give g = 1..7, while the labels count from 0, hence g - 1 below.
  const int g = toolkit::CurrentWindow(s.tk) - 44;
  BeginWindow(s);
  Painter p{s};
  p.Messages(36, 41, 6, 53, 12);
  p.Text(145, 53, p.Label(g - 1), 4);
  p.Text(105, 113, p.Label(g - 1), 4);
  // Numbers 1..3 and 4..6 stand before the two columns of phase-name fields, which use the same y
  // 125 and step 12.
  for (int k = 0; k < 3; ++k) {
    p.Text(6, 125 + 12 * k, std::to_string(k + 1));
    p.Text(161, 125 + 12 * k, std::to_string(k + 4));
  }
  p.Text(6, 161, p.Message(42));
  p.Text(6, 173, p.Message(43));
  const int n = CountFilled(s, 0);
  // Entry 10 * g + r is the box ticked in the groups window: in window 47, g is 3 and row 4 reads
  // entry 34. An unticked indicator leaves its row empty rather than closing the gap, so the names
  // stay level with their check boxes.
  for (int r = 0; r < n; ++r)
    if (s.task.check_table[static_cast<std::size_t>(10 * g + r)] != 0) p.List(6, 188 + 13 * r, Name(s, r));
  EndWindow(s);
}

void DrawParametersWindow(Shell& s) {
  toolkit::CursorHidden hidden(s.tk.cursor);
  BeginWindow(s);
  Painter p{s};
  p.Messages(44, 46, 6, 51, 10);
  for (int k = 0; k < 10; ++k) {
    p.Text(14, 81 + 11 * k, std::to_string(k + 1));
    p.List(31, 81 + 11 * k, Name(s, k));
  }
  p.Text(6, 191, p.Message(47));
  p.Text(6, 201, p.Message(48));
  EndWindow(s);
}

void DrawElementsWindow(Shell& s) {
  toolkit::CursorHidden hidden(s.tk.cursor);
  BeginWindow(s);
  Painter p{s};
  p.Messages(49, 59, 6, 53, 12);
  // Level with the eleventh check box of the window, at 185 + 12 * 10, one row below the parameter
  // list.
  p.Text(6, 305, p.Message(60));
  for (int r = 0; r < 10; ++r) p.List(6, 185 + 12 * r, Name(s, 10 + r));
  EndWindow(s);
}

void DrawElementNamesWindow(Shell& s) {
  toolkit::CursorHidden hidden(s.tk.cursor);
  // Set outright, so a redraw also puts the focus back on the first element name.
  s.current_field = 615;
  BeginWindow(s);
  Painter p{s};
  p.Text(6, 56, p.Message(61));
  p.Text(6, 71, p.Message(62));
  p.Text(6, 116, p.Message(63));
  // Each element stands level with the field that takes its name, 15 pixels a row.
  for (int r = 0; r < 10; ++r) p.List(14, 131 + 15 * r, Parameter(s, r));
  EndWindow(s);
}

// Read only: the parameters with their elements and optimal values, and the
// indicators; its check boxes are kept with the task but not shown.
void DrawOptimalValuesWindow(Shell& s) {
  toolkit::CursorHidden hidden(s.tk.cursor);
  BeginWindow(s);
  Painter p{s};
  p.Text(6, 53, std::string(p.Message(67)) + std::string(p.Message(68)));
  p.Text(6, 185, p.Message(69));
  for (int k = 0; k < 7; ++k) p.Opaque(311, 197 + 12 * k, p.Message(73 + k), 15);
  for (int r = 0; r < 10; ++r) {
    p.List(30, 65 + 12 * r, Name(s, 10 + r));
    p.List(239, 65 + 12 * r, Parameter(s, r));
    p.List(335, 65 + 12 * r, Parameter(s, 10 + r));
    p.List(30, 197 + 12 * r, Name(s, r));
  }
  // EndWindow is not called, so no field is drawn or focused; the current field is still set to
  // one belonging to this window.
  s.current_field = 635;
}

}  // namespace shell
