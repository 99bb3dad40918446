// The field editor.
#include "shell/field_editor.h"

#include "pc/input/key_table.h"
#include "shell/field_table.h"
#include "shell/shell_state.h"

#include <algorithm>

namespace shell {
namespace {

using pc::keys::kScanDel, pc::keys::kScanDown, pc::keys::kScanEnd, pc::keys::kScanHome, pc::keys::kScanLeft,
    pc::keys::kScanRight, pc::keys::kScanUp;
constexpr std::uint16_t kStatePlus = 2 * 256 + '+';
constexpr std::uint16_t kStateMinus = 2 * 256 + '-';
constexpr std::uint16_t kStateSpace = 2 * 256 + ' ';

bool ButtonHeld(const toolkit::CurrentEvent& e) {
  return e.state == toolkit::kStateMouseDrag || e.state == toolkit::kStateLeftPress;
}

bool EventInside(Shell& s, const FieldRecord& f, int width) {
  return toolkit::MouseInRect(s.tk.events, f.x, static_cast<std::int16_t>(f.x + width), f.y,
                              static_cast<std::int16_t>(f.y + 10));
}

void WriteText(Shell& s, int n, std::uint8_t paper) {
  FieldRecord& f = Field(s, n);
  toolkit::CursorHidden hidden(s.tk.cursor);
  s.tk.text.SetColours(f.ink_colour, paper);
  s.tk.text.DrawTextOpaque(f.x, f.y, FieldText(s, n));
}

void Caret(Shell& s, const FieldRecord& f) { DrawFieldCaret(s, f.x + 8 * f.caret_column, f.y, 1, 15); }

void DrawTextField(Shell& s, int n) {
  WriteText(s, n, Field(s, n).paper_colour);
  Field(s, n).focused = 0;
}

void FocusTextField(Shell& s, int n) {
  FieldRecord& f = Field(s, n);
  WriteText(s, n, f.focus_paper_colour);
  f.focused = 1;
  Caret(s, f);
}

void UnfocusTextField(Shell& s, int n) {
  FieldRecord& f = Field(s, n);
  if (f.focused) Caret(s, f);  // only a focused field shows its caret
  DrawTextField(s, n);
}

void DrawCheckBoxLook(Shell& s, int n, bool focused) {
  FieldRecord& f = Field(s, n);
  const bool set = s.task.check_table.at(static_cast<std::size_t>(f.check_index)) != 0;
  toolkit::CursorHidden hidden(s.tk.cursor);
  s.tk.text.SetColours(f.ink_colour, focused ? f.focus_paper_colour : f.paper_colour);
  s.tk.text.DrawGlyphOpaque(static_cast<std::int16_t>(f.x + 8), f.y,
                            set ? toolkit::kGlyphCheckedLeft : toolkit::kGlyphUncheckedLeft);
  s.tk.text.DrawGlyphOpaque(static_cast<std::int16_t>(f.x + 16), f.y,
                            set ? toolkit::kGlyphCheckedRight : toolkit::kGlyphUncheckedRight);
  f.focused = focused ? 1 : 0;
}

// Stores an edited text; a name typed over by hand no longer stands for a
// catalogue entry.
void StoreEdit(Shell& s, int n, const std::string& before, const std::string& after) {
  if (before == after) return;
  SetFieldText(s, n, after);
  const int code = CatalogueCodeIndex(n);
  if (code >= 0) s.task.catalogue_codes[static_cast<std::size_t>(code)] = -1;
}

void EditTextField(Shell& s, int n) {
  const toolkit::CurrentEvent& e = s.tk.events.current;
  if (e.code == 0) return;
  FieldRecord& f = Field(s, n);
  const int len = f.max_length;
  int col = f.caret_column;
  if (e.kind == toolkit::kEventMouse) {
    if (!ButtonHeld(e) || !EventInside(s, f, 8 * len)) return;
    if (!f.focused) {
      SetFocusField(s, n);
      return;
    }
    Caret(s, f);
    const int clicked = (e.x - f.x) / 8;
    f.caret_column = static_cast<std::uint8_t>(std::clamp(std::min(clicked, TextEndColumn(FieldText(s, n))), 0, len));
    Caret(s, f);
    return;
  }
  const std::string before = FieldText(s, n);
  std::string text = before;
  if (e.kind == toolkit::kEventCharacter) {
    if (e.code == pc::keys::kCharBackspace) {
      if (col > 0) {
        text.erase(static_cast<std::size_t>(col - 1), 1);
        text.push_back(' ');
        --col;
      }
    } else if ((e.code >= 18 && e.code <= 25) || e.code >= 28) {
      if (col < len) {
        text.insert(static_cast<std::size_t>(col), 1, static_cast<char>(e.code));
        text.pop_back();
        ++col;
      }
    }
    StoreEdit(s, n, before, text);
    MoveFieldCaret(s, n, col);
    return;
  }
  if (e.kind != toolkit::kEventExtended) return;
  switch (e.code) {
    case kScanLeft:
      if (col > 0) MoveFieldCaret(s, n, col - 1);
      else SetFocusField(s, f.left);
      break;
    case kScanRight:
      if (col < len) MoveFieldCaret(s, n, col + 1);
      else SetFocusField(s, f.right);
      break;
    case kScanHome: MoveFieldCaret(s, n, 0); break;
    case kScanEnd: MoveFieldCaret(s, n, TextEndColumn(text)); break;
    case kScanUp: SetFocusField(s, f.up); break;
    case kScanDown: SetFocusField(s, f.down); break;
    case kScanDel:
      if (col < len) {
        text.erase(static_cast<std::size_t>(col), 1);
        text.push_back(' ');
        StoreEdit(s, n, before, text);
      }
      MoveFieldCaret(s, n, col);
      break;
    default: break;
  }
}

void EditCheckBox(Shell& s, int n) {
  const toolkit::CurrentEvent& e = s.tk.events.current;
  if (e.code == 0) return;
  const FieldRecord& f = Field(s, n);
  if (e.kind == toolkit::kEventMouse && ButtonHeld(e) && EventInside(s, f, 16)) {
    if (f.focused) ToggleCheckBox(s, n);
    else SetFocusField(s, n);
  }
  if (e.kind == toolkit::kEventExtended) {
    switch (e.code) {
      case kScanLeft: SetFocusField(s, f.left); break;
      case kScanRight: SetFocusField(s, f.right); break;
      case kScanUp: SetFocusField(s, f.up); break;
      case kScanDown: SetFocusField(s, f.down); break;
      default: break;
    }
  }
  if (e.state == kStatePlus) SetCheckBox(s, n, 1);
  else if (e.state == kStateMinus) SetCheckBox(s, n, 0);
  else if (e.state == kStateSpace) ToggleCheckBox(s, n);
}

}  // namespace

void DrawField(Shell& s, int n) {
  if (Field(s, n).is_check_box) DrawCheckBoxLook(s, n, false);
  else DrawTextField(s, n);
}

void FocusField(Shell& s, int n) {
  if (Field(s, n).is_check_box) DrawCheckBoxLook(s, n, true);
  else FocusTextField(s, n);
}

void UnfocusField(Shell& s, int n) {
  if (Field(s, n).is_check_box) DrawCheckBoxLook(s, n, false);
  else UnfocusTextField(s, n);
}

void EditField(Shell& s, int n) {
  if (Field(s, n).is_check_box) EditCheckBox(s, n);
  else EditTextField(s, n);
}

void SetFocusField(Shell& s, int n) {
  if (n == s.current_field) return;
  UnfocusField(s, s.current_field);
  s.current_field = n;
  FocusField(s, n);
}

void MoveFieldCaret(Shell& s, int n, int col) {
  FieldRecord& f = Field(s, n);
  col = std::clamp(col, 0, static_cast<int>(f.max_length));
  if (f.is_check_box) return;
  if (!f.focused) {  // nothing of it is shown focused: only the column changes
    f.caret_column = static_cast<std::uint8_t>(col);
    return;
  }
  Caret(s, f);
  WriteText(s, n, f.focus_paper_colour);
  f.caret_column = static_cast<std::uint8_t>(col);
  Caret(s, f);
}

void DrawFieldCaret(Shell& s, int x, int y, int rows, std::uint8_t /*colour*/) {
  toolkit::CursorHidden hidden(s.tk.cursor);
  pc::Graph& g = s.tk.graph;
  const int left = (x & 0x3F8) + 8;
  const int h = s.tk.text.state().height;
  g.SetWriteMode(pc::graph::kXorMode);
  g.SetLineStyle(pc::graph::kSolidLine, 0, pc::graph::kNormalWidth);
  g.SetColour(15);
  for (int row = y + h - rows; row <= y + h; ++row) g.Line(left, row, left + 8, row);
  g.SetWriteMode(pc::graph::kCopyMode);
}

void SetCheckBox(Shell& s, int n, std::uint8_t v) {
  const FieldRecord& f = Field(s, n);
  if (!f.is_check_box || !f.focused) return;
  s.task.check_table.at(static_cast<std::size_t>(f.check_index)) = v;
  DrawCheckBoxLook(s, n, true);
}

void ToggleCheckBox(Shell& s, int n) {
  const FieldRecord& f = Field(s, n);
  if (!f.is_check_box) return;
  SetCheckBox(s, n, s.task.check_table.at(static_cast<std::size_t>(f.check_index)) == 0 ? 1 : 0);
}

}  // namespace shell
