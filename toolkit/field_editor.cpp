// The field editor.
#include "toolkit/field_editor.h"

#include "pc/input/key_table.h"
#include "toolkit/toolkit.h"

#include <algorithm>

namespace toolkit {
namespace {

namespace keys = pc::keys;

constexpr std::uint16_t kStatePlus = kEventCharacter * 256 + '+';
constexpr std::uint16_t kStateMinus = kEventCharacter * 256 + '-';
constexpr std::uint16_t kStateSpace = kEventCharacter * 256 + ' ';

// Compares the whole state word, so an entry that also carries a release or a right-button bit
// does not count.
bool ButtonHeld(const CurrentEvent& e) { return e.state == kStateMouseDrag || e.state == kStateLeftPress; }

// Both ends are included: a width of 80 accepts 81 columns, and the height 11 rows.
bool EventInside(Toolkit& tk, const FieldRecord& f, int width) {
  return MouseInRect(tk.events, f.x, static_cast<std::int16_t>(f.x + width), f.y, static_cast<std::int16_t>(f.y + 10));
}

// The editor's edition leaves a field alone while its window is closed.
bool Shown(Toolkit& tk, const FieldRecord& f) {
  return !tk.profile->focus_skips_closed_windows || IsWindowOpen(tk, f.window);
}

void WriteText(Toolkit& tk, FieldHost& host, int n, std::uint8_t paper) {
  FieldRecord& f = host.Field(n);
  CursorHidden hidden(tk.cursor);
  tk.text.SetColours(f.ink_colour, paper);
  tk.text.DrawTextOpaque(f.x, f.y, host.Text(n));
}

void Caret(Toolkit& tk, const FieldRecord& f, bool on) { DrawFieldCaret(tk, f.x + 8 * f.caret_column, f.y, on); }

// Clears focused as well, so drawing a text field in its normal colours also takes it out of
// focus; the caret is not handled here.
void DrawTextField(Toolkit& tk, FieldHost& host, int n) {
  WriteText(tk, host, n, host.Field(n).paper_colour);
  host.Field(n).focused = 0;
}

void FocusTextField(Toolkit& tk, FieldHost& host, int n) {
  FieldRecord& f = host.Field(n);
  // The text goes first because the caret is drawn over its cells.
  WriteText(tk, host, n, f.focus_paper_colour);
  f.focused = 1;
  Caret(tk, f, true);
}

void UnfocusTextField(Toolkit& tk, FieldHost& host, int n) {
  FieldRecord& f = host.Field(n);
  // In the XOR style drawing a caret that is not there would put one on the screen, hence the
  // test.
  if (f.focused) Caret(tk, f, false);  // only a focused field shows its caret
  DrawTextField(tk, host, n);
}

// Records the focus as well as showing it; SetCheckBox refuses to change a box whose flag is not
// set.
void DrawCheckBoxLook(Toolkit& tk, FieldHost& host, int n, bool focused) {
  FieldRecord& f = host.Field(n);
  const bool set = host.Check(f.check_index) != 0;
  CursorHidden hidden(tk.cursor);
  tk.text.SetColours(f.ink_colour, focused ? f.focus_paper_colour : f.paper_colour);
  tk.text.DrawGlyphOpaque(static_cast<std::int16_t>(f.x + 8), f.y, set ? kGlyphCheckedLeft : kGlyphUncheckedLeft);
  tk.text.DrawGlyphOpaque(static_cast<std::int16_t>(f.x + 16), f.y, set ? kGlyphCheckedRight : kGlyphUncheckedRight);
  f.focused = focused ? 1 : 0;
}

// Codes from 32 up are always text. Of the control characters a profile can admit 18 to 25 and 28
// to 31; 27 stays out because it is Esc, and 17 because it is kQuitCode.
bool Typed(const Profile& p, std::uint8_t code) {
  if (code >= 32) return true;
  return p.types_control_characters && ((code >= 18 && code <= 25) || code >= 28);
}

void ClickCaret(Toolkit& tk, FieldHost& host, int n) {
  FieldRecord& f = host.Field(n);
  const Profile& p = *tk.profile;
  // For a field at x 40 with a click offset of 8, a click at 75 gives 27 / 8 = column 3. Clicks
  // further left than the offset give column 0.
  const int offset = tk.events.current.x - f.x - p.caret_click_offset;
  int col = offset < 0 ? 0 : offset / 8;
  if (p.caret_click_stops_at_text_end) col = std::min(col, TextEndColumn(host.Text(n)));
  // The old caret has to go before the column changes, since Caret derives its place from
  // caret_column.
  Caret(tk, f, false);
  f.caret_column = static_cast<std::uint8_t>(std::clamp(col, 0, static_cast<int>(f.max_length)));
  Caret(tk, f, true);
}

// Expects the text padded with blanks to max_length. Each edit keeps that length: a removal
// appends a blank and an insertion drops the last character. The caret runs from 0 to max_length,
// one past the last character.
void EditTextField(Toolkit& tk, FieldHost& host, int n) {
  const CurrentEvent& e = tk.events.current;
  if (e.code == 0) return;
  FieldRecord& f = host.Field(n);
  const int len = f.max_length;
  int col = f.caret_column;
  if (e.kind == kEventMouse) {
    if (!ButtonHeld(e) || !EventInside(tk, f, 8 * len)) return;
    // The first click only focuses the field; the caret follows the mouse from the next event on.
    if (!f.focused) SetFocusField(tk, host, n);
    else ClickCaret(tk, host, n);
    return;
  }
  // A copy, because StoreEdit receives the text both before and after the edit.
  const std::string before = host.Text(n);
  std::string text = before;
  if (e.kind == kEventCharacter) {
    if (e.code == keys::kCharBackspace) {
      if (col > 0) {
        // "ABCD" with the caret at column 2 becomes "ACD " with the caret at 1.
        text.erase(static_cast<std::size_t>(col - 1), 1);
        text.push_back(' ');
        --col;
      }
    } else if (Typed(*tk.profile, e.code)) {
      // At the end of the field typing has no effect. Elsewhere the tail shifts right: X typed at
      // column 1 of "ABCD" gives "AXBC".
      if (col < len) {
        text.insert(static_cast<std::size_t>(col), 1, static_cast<char>(e.code));
        text.pop_back();
        ++col;
      }
    }
    // Called for every character event, including Enter or Tab, for which both texts are equal. It
    // comes before MoveFieldCaret, which redraws the text from the host.
    host.StoreEdit(n, before, text);
    MoveFieldCaret(tk, host, n, col);
    return;
  }
  if (e.kind != kEventExtended) return;
  switch (e.code) {
    case keys::kScanLeft:
      // At either end of the field the arrow goes on to the neighbouring field.
      if (col > 0) MoveFieldCaret(tk, host, n, col - 1);
      else SetFocusField(tk, host, f.left);
      break;
    case keys::kScanRight:
      if (col < len) MoveFieldCaret(tk, host, n, col + 1);
      else SetFocusField(tk, host, f.right);
      break;
    case keys::kScanHome: MoveFieldCaret(tk, host, n, 0); break;
    case keys::kScanEnd: MoveFieldCaret(tk, host, n, TextEndColumn(text)); break;
    case keys::kScanUp: SetFocusField(tk, host, f.up); break;
    case keys::kScanDown: SetFocusField(tk, host, f.down); break;
    case keys::kScanDel:
      if (col < len) {
        text.erase(static_cast<std::size_t>(col), 1);
        text.push_back(' ');
        host.StoreEdit(n, before, text);
      }
      // The column stays the same; the call is needed to redraw the shortened text.
      MoveFieldCaret(tk, host, n, col);
      break;
    default: break;
  }
}

void EditCheckBox(Toolkit& tk, FieldHost& host, int n) {
  const CurrentEvent& e = tk.events.current;
  if (e.code == 0) return;
  const FieldRecord& f = host.Field(n);
  if (e.kind == kEventMouse && ButtonHeld(e) && EventInside(tk, f, tk.profile->check_box_hit_width)) {
    // As with text fields, the first click only focuses; a further one toggles.
    if (f.focused) ToggleCheckBox(tk, host, n);
    else SetFocusField(tk, host, n);
  }
  if (e.kind == kEventExtended) {
    switch (e.code) {
      case keys::kScanLeft: SetFocusField(tk, host, f.left); break;
      case keys::kScanRight: SetFocusField(tk, host, f.right); break;
      case keys::kScanUp: SetFocusField(tk, host, f.up); break;
      case keys::kScanDown: SetFocusField(tk, host, f.down); break;
      default: break;
    }
  }
  // These states are all of the character kind, so a mouse or extended event handled above cannot
  // match them.
  if (e.state == kStatePlus) SetCheckBox(tk, host, n, 1);
  else if (e.state == kStateMinus) SetCheckBox(tk, host, n, 0);
  else if (e.state == kStateSpace) ToggleCheckBox(tk, host, n);
}

}  // namespace

void DrawField(Toolkit& tk, FieldHost& host, int n) {
  if (host.Field(n).is_check_box) DrawCheckBoxLook(tk, host, n, false);
  else DrawTextField(tk, host, n);
}

void FocusField(Toolkit& tk, FieldHost& host, int n) {
  if (!Shown(tk, host.Field(n))) return;
  if (host.Field(n).is_check_box) DrawCheckBoxLook(tk, host, n, true);
  else FocusTextField(tk, host, n);
}

void UnfocusField(Toolkit& tk, FieldHost& host, int n) {
  if (!Shown(tk, host.Field(n))) return;
  if (host.Field(n).is_check_box) DrawCheckBoxLook(tk, host, n, false);
  else UnfocusTextField(tk, host, n);
}

void EditField(Toolkit& tk, FieldHost& host, int n) {
  if (host.Field(n).is_check_box) EditCheckBox(tk, host, n);
  else EditTextField(tk, host, n);
}

// CurrentField returns a reference into the host, so the assignment below changes the host's
// state. The old field is released first. The new one becomes current even when FocusField skips
// it because its window is closed; its focused flag then stays as it was.
void SetFocusField(Toolkit& tk, FieldHost& host, int n) {
  int& current = host.CurrentField();
  if (n == current) return;
  UnfocusField(tk, host, current);
  current = n;
  FocusField(tk, host, n);
}

void ActivateWindowField(Toolkit& tk, FieldHost& host, std::uint8_t w, int first) {
  RaiseWindow(tk, w);
  int& current = host.CurrentField();
  // The window is raised in any case, but the focus stays when it is already in w, or when a
  // negative first offers no field.
  if (host.Field(current).window == w || first < 0) return;
  UnfocusField(tk, host, current);
  current = first;
  FocusField(tk, host, first);
}

void MoveFieldCaret(Toolkit& tk, FieldHost& host, int n, int col) {
  FieldRecord& f = host.Field(n);
  col = std::clamp(col, 0, static_cast<int>(f.max_length));
  if (f.is_check_box) return;
  // A field can be current without being shown focused, when its window was closed as it got the
  // focus.
  if (!f.focused) {  // nothing of it is shown focused: only the column changes
    f.caret_column = static_cast<std::uint8_t>(col);
    return;
  }
  // The XOR caret reaches one row below the text cell, which rewriting the text may not cover, so
  // it is taken off explicitly and at the old column.
  Caret(tk, f, false);
  WriteText(tk, host, n, f.focus_paper_colour);
  f.caret_column = static_cast<std::uint8_t>(col);
  Caret(tk, f, true);
}

void DrawFieldCaret(Toolkit& tk, int x, int y, bool on) {
  CursorHidden hidden(tk.cursor);
  pc::Graph& g = tk.graph;
  // The mask rounds down to a multiple of 8 and keeps values below 1024; the caret then lies one
  // cell further right: x 75 gives 72 + 8 = 80.
  const int left = (x & 0x3F8) + 8;
  g.SetLineStyle(pc::graph::kSolidLine, 0, pc::graph::kNormalWidth);
  if (tk.profile->caret == CaretStyle::kLine) {
    g.SetWriteMode(pc::graph::kCopyMode);
    // This style removes the line by painting it in colour 15, so it may be switched off
    // repeatedly.
    g.SetColour(on ? 0 : 15);
    g.Line(left, y + kGlyphHeight, left + 8, y + kGlyphHeight);
    return;
  }
  const int h = tk.text.state().height;
  // In this style on is not consulted: the same call draws the caret and erases it, so callers
  // must alternate strictly.
  g.SetWriteMode(pc::graph::kXorMode);
  g.SetColour(15);
  for (int row = y + h - 1; row <= y + h; ++row) g.Line(left, row, left + 8, row);
  // Put back so that later drawing with this graphics object does not come out in XOR.
  g.SetWriteMode(pc::graph::kCopyMode);
}

// Changes the value only while the box is focused, so a toggle or a typed sign has no effect on a
// box that is not.
void SetCheckBox(Toolkit& tk, FieldHost& host, int n, std::uint8_t v) {
  const FieldRecord& f = host.Field(n);
  if (!f.is_check_box || !f.focused) return;
  host.Check(f.check_index) = v;
  DrawCheckBoxLook(tk, host, n, true);
}

void ToggleCheckBox(Toolkit& tk, FieldHost& host, int n) {
  const FieldRecord& f = host.Field(n);
  if (!f.is_check_box) return;
  // Any nonzero value counts as set and becomes 0.
  SetCheckBox(tk, host, n, host.Check(f.check_index) == 0 ? 1 : 0);
}

// Never shortens: a string already longer than length stays as it is. FitText cuts first and then
// pads.
void PadField(std::size_t length, std::string& s) {
  if (s.size() < length) s.append(length - s.size(), ' ');
}

void MakeBlankString(std::size_t n, std::string& s) { s.assign(n, ' '); }

void TrimTrailingBlanks(std::string& s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
}

// The column just after the last nonblank character: "AB C  " gives 4, an empty or blank text 0.
// Inner blanks count.
int TextEndColumn(std::string_view text) {
  std::size_t col = text.size();
  while (col > 0 && text[col - 1] == ' ') --col;
  return static_cast<int>(col);
}

// To length 5, "ABCDEFG" becomes "ABCDE" and "AB" gets three blanks, the fixed width that
// EditTextField needs.
std::string FitText(std::string_view s, std::size_t length) {
  std::string text(s.substr(0, length));
  PadField(length, text);
  return text;
}

bool IsBlankText(std::string_view s) { return TextEndColumn(s) == 0; }

// Drops every blank and raises Latin and Cyrillic letters of code page 866: "Ab c" becomes "ABC".
// Other bytes pass unchanged.
std::string SqueezeUpperCase(std::string_view s) {
  std::string out;
  for (const char c : s) {
    // Taken as unsigned because char may be signed, and bytes from 0x80 up would then fail the
    // range tests below.
    auto b = static_cast<std::uint8_t>(c);
    if (b == ' ') continue;
    if (b >= 'a' && b <= 'z') b = static_cast<std::uint8_t>(b - 32);
    else if (b >= 0xA0 && b <= 0xAF) b = static_cast<std::uint8_t>(b - 0x20);  // а..п
    else if (b >= 0xE0 && b <= 0xEF) b = static_cast<std::uint8_t>(b - 0x50);  // р..я
    else if (b == 0xF1) b = 0xF0;                                              // ё
    out.push_back(static_cast<char>(b));
  }
  return out;
}

}  // namespace toolkit
