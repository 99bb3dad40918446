// The field table and the record forms.
#include "kbedit/forms.h"

#include "pc/dos/run_error.h"
#include "pc/input/key_table.h"

#include <algorithm>

namespace kbedit {
namespace {

namespace keys = pc::keys;


// How a link of a block's field k is formed.
enum class Link : std::uint8_t { kSelf, kStep, kTo };
// One arrow link of a field, turned into a field number by LinkOf when the table is built. The
// default links a field to itself, so that direction leads nowhere, and last = -1 matches no
// field, so a step without an edge applies to the whole block.
struct Neighbour {
  Link link = Link::kSelf;
  int value = 0;   // kStep: k + value; kTo: the field value
  int last = -1;   // the block's last field (kStep forward) or first (backward) links to `end`
  int end = 0;
};

constexpr Neighbour kSelf{};
constexpr Neighbour To(int field) { return {Link::kTo, field}; }
constexpr Neighbour Step(int step, int edge = -1, int end = 0) { return {Link::kStep, step, edge, end}; }

// A block of fields first..last: field k at (x + dx i, y + dy i) with
// i = k - first, or in rows of `per_row` fields (x + dx c, y + dy r).
struct FieldBlock {
  int first, last;
  std::uint8_t window;
  KbBuffer buffer;  // kNone: check boxes
  int slot;         // buffer slot or check index of the first field
  std::uint8_t length;
  std::uint8_t paper;
  int x, dx, y, dy;
  int per_row;  // 0: one column
  Neighbour up, down, left, right;
};

constexpr Neighbour kToZero = To(0);
constexpr Neighbour kDownTo17 = To(17);

// The blocks cover fields 0..94 once each. Slots tie fields together: code slots 0..7 serve both
// 1..8 and 9..16, and slots 18..27 both 46..55 and 56..65, so a text set through one field is the
// other's too, which then only needs drawing. Fields 0 and 78 share number slot 0 in the same way.
// The index arithmetic in ClearActiveField, KbAppendToField and ClearBaseForm relies on these
// field numbers and slots, so they must change together.
constexpr FieldBlock kBlocks[] = {
    {0, 0, kElcForm, KbBuffer::kNumber, 0, 6, 14, 130, 0, 32, 0, 0, kToZero, kDownTo17, kToZero, kToZero},
    {1, 8, kElcForm, KbBuffer::kCode, 0, 4, 10, 0, 40, 54, 0, 0, kToZero, kDownTo17, kToZero, kToZero},
    {9, 16, kElcForm, KbBuffer::kCode, 0, 4, 10, 37, 0, 91, 26, 0, kToZero, kDownTo17, kToZero, kToZero},
    {17, 24, kElcForm, KbBuffer::kName, 0, 25, 14, 77, 0, 91, 26, 0, Step(-1, 17, 0), Step(1, 24, 24), kSelf, kSelf},
    {25, 25, kElcBrowse, KbBuffer::kNone, 0, 3, 14, 182, 0, 102, 0, 0, kSelf, kSelf, kSelf, To(26)},
    {26, 27, kElcBrowse, KbBuffer::kNumber, 1, 6, 14, 182, 0, 117, 15, 0, kSelf, kSelf, Step(-1), Step(1)},
    {28, 35, kElcBrowse, KbBuffer::kNone, 1, 3, 14, 182, 0, 162, 15, 0, kSelf, kSelf, Step(-1), Step(1, 35, 35)},
    {36, 45, kNoFieldWindow, KbBuffer::kCode, 8, 4, 10, 21, 56, 52, 20, 5, kToZero, kDownTo17, kToZero, kToZero},
    {46, 55, kNoFieldWindow, KbBuffer::kCode, 18, 2, 11, 53, 56, 52, 20, 5, kToZero, kDownTo17, kToZero, kToZero},
    {56, 65, kStdForm, KbBuffer::kCode, 18, 2, 14, 21, 0, 102, 20, 0, Step(-1, 56, 76), Step(1, 65, 66), kSelf, Step(10)},
    {66, 75, kStdForm, KbBuffer::kName, 9, 25, 14, 62, 0, 102, 20, 0, Step(-1, 66, 65), Step(1, 75, 76), Step(-10), kSelf},
    {76, 76, kStdForm, KbBuffer::kNumber, 3, 6, 14, 125, 0, 30, 0, 0, To(75), To(66), To(56), To(76)},
    {77, 77, kLibraryWindow, KbBuffer::kName, 8, 25, 14, 60, 0, 175, 0, 0, kSelf, kSelf, kSelf, kSelf},
    {78, 78, kStoreWindow, KbBuffer::kNumber, 0, 6, 14, 150, 0, 150, 0, 0, kSelf, kSelf, kSelf, kSelf},
    {79, 79, kStdBrowse, KbBuffer::kNone, 9, 3, 14, 182, 0, 102, 0, 0, kSelf, kSelf, kSelf, To(80)},
    {80, 81, kStdBrowse, KbBuffer::kNumber, 4, 6, 14, 182, 0, 117, 15, 0, kSelf, kSelf, Step(-1), Step(1)},
    {82, 91, kStdBrowse, KbBuffer::kNone, 10, 3, 14, 182, 0, 162, 12, 0, kSelf, kSelf, Step(-1), Step(1, 91, 91)},
    {92, 92, kEntryWindow, KbBuffer::kEntryName, 0, 40, 14, 25, 0, 45, 0, 0, kSelf, To(93), kSelf, kSelf},
    {93, 93, kEntryWindow, KbBuffer::kCode, 29, 4, 14, 25, 0, 71, 0, 0, To(92), To(94), kSelf, kSelf},
    {94, 94, kEntryWindow, KbBuffer::kCode, 30, 4, 14, 25, 0, 97, 0, 0, To(93), To(94), kSelf, kSelf},
};

int LinkOf(const Neighbour& n, int k) {
  switch (n.link) {
    case Link::kSelf: return k;
    case Link::kTo: return n.value;
    // Down from field 23 gives 24 by the step, down from 24 stays at 24, its edge, and up from 56
    // goes to 76.
    case Link::kStep: return k == n.last ? n.end : k + n.value;
  }
  return k;
}

// The code row (fields 1..8) and the code column (9..16) both start at
// slot 0: they edit the same eight strings.
int SlotOf(const FieldBlock& b, int k) { return b.slot + (k - b.first); }

// Hands fn the string behind a field. A generic fn takes the string itself, so the buffers need
// not hold the same string type. A check box has no string and fn is not called; the entry name is
// a single string, so its slot is not used.
template <typename Fn>
void WithString(WorkBuffers& b, const KbFieldRecord& f, Fn&& fn) {
  const std::size_t i = f.slot;
  switch (f.buffer) {
    case KbBuffer::kNumber: fn(b.number_texts.at(i)); break;
    case KbBuffer::kCode: fn(b.code_texts.at(i)); break;
    case KbBuffer::kName: fn(b.name_texts.at(i)); break;
    case KbBuffer::kEntryName: fn(b.entry_name); break;
    case KbBuffer::kNone: break;
  }
}

template <typename Strings>
void Blank(Strings& strings, int first, int last, std::size_t length) {
  for (int i = first; i <= last; ++i) strings.at(static_cast<std::size_t>(i)) = std::string(length, ' ');
}

bool IsKey(const toolkit::CurrentEvent& e) {
  return e.kind == toolkit::kEventCharacter || e.kind == toolkit::kEventExtended;
}

bool IsExtended(const toolkit::CurrentEvent& e, std::initializer_list<std::uint8_t> codes) {
  return e.kind == toolkit::kEventExtended && std::find(codes.begin(), codes.end(), e.code) != codes.end();
}

void DrawMessage(KbEdit& s, const toolkit::WindowRecord& r, int x, int y, std::string_view text) {
  s.tk.text.SetColours(0, r.fill_colour);
  s.tk.text.DrawTextTransparent(static_cast<std::int16_t>(r.x1 + x), static_cast<std::int16_t>(r.y1 + y), text);
}

// The form's title buttons, labels and fields; the active field (unfocused
// first when the form replaces a browse or store window) becomes `first`.
void OpenForm(KbEdit& s, int first_field, int last_field, int focus, std::uint8_t browse) {
  toolkit::CursorHidden hidden(s.tk.cursor);
  toolkit::DrawTitleButtons(s.tk);
  for (int k = first_field; k <= last_field; ++k) DrawField(s, k);
  const std::uint8_t under = toolkit::WindowBelowTop(s.tk);
  // The old active field must lose its focus before active_field is overwritten, or nothing would
  // tell which field to repaint.
  if (under == kLibraryWindow || under == browse || under == kStoreWindow) UnfocusField(s, s.active_field);
  s.active_field = focus;
  FocusField(s, focus);
}

// The shared part of the two form handlers: Esc or the close box return to
// the base menu `menu`, title button 1 clears the active field, a held
// press goes to the fields that take clicks. True when the event is done.
bool FormFrameEvent(KbEdit& s, std::uint8_t menu, std::initializer_list<int> clickable) {
  const toolkit::CurrentEvent& e = s.tk.events.current;
  const std::uint8_t hit = toolkit::TitleBarHit(s.tk);
  if (hit == 0 || hit == 1) toolkit::AnimateTitleButton(s.tk, hit);
  if (hit == 0) {
    // The base menu takes the form's place: its frame is painted over the form, the form leaves
    // the stack, and the menu is pushed before its own draw handler fills it.
    toolkit::DrawWindow(s.tk, toolkit::Window(s.tk, menu));
    toolkit::PopWindow(s.tk);
    toolkit::PushWindow(s.tk, menu);
    s.tk.text.state().foreground = 0;
    toolkit::DrawWindowTitle(s.tk, toolkit::Window(s.tk, menu));
    s.tk.windows.draw_table[menu]();
    return true;
  }
  if (hit == 1) {
    ClearActiveField(s);
    return true;
  }
  if (e.state == toolkit::kStateLeftPress) {
    for (const int k : clickable) EditField(s, k);
    return true;
  }
  return false;
}

}  // namespace

void BuildFormTable(KbEdit& s) {
  for (const FieldBlock& b : kBlocks) {
    // Fields 36..55 belong to no window but are placed from the standard form's frame; with
    // kNoFieldWindow they are passed over when FirstFieldOfWindow looks for that form, which
    // yields 56. The places are absolute, so the windows must have their frames before this runs.
    const toolkit::WindowRecord& owner = toolkit::Window(s.tk, b.window == kNoFieldWindow ? kStdForm : b.window);
    for (int k = b.first; k <= b.last; ++k) {
      KbFieldRecord& f = Field(s, k);
      f = KbFieldRecord{};
      const int i = k - b.first;
      // For field 43, i = 7 in rows of 5 gives column 2, row 1: x1 + 21 + 112 and y1 + 52 + 20.
      // Without rows, i counts along both x and y, and a zero dx or dy makes the block a column or
      // a line.
      const int column = b.per_row ? i % b.per_row : 0, row = b.per_row ? i / b.per_row : i;
      f.x = static_cast<std::int16_t>(owner.x1 + b.x + b.dx * (b.per_row ? column : i));
      f.y = static_cast<std::int16_t>(owner.y1 + b.y + b.dy * row);
      f.window = b.window;
      f.ink_colour = 0;
      f.paper_colour = b.paper;
      f.focus_paper_colour = 12;
      f.max_length = b.length;
      f.up = static_cast<std::int16_t>(LinkOf(b.up, k));
      f.down = static_cast<std::int16_t>(LinkOf(b.down, k));
      f.left = static_cast<std::int16_t>(LinkOf(b.left, k));
      f.right = static_cast<std::int16_t>(LinkOf(b.right, k));
      f.buffer = b.buffer;
      if (b.buffer == KbBuffer::kNone) {
        f.is_check_box = 1;
        f.check_index = static_cast<std::int16_t>(SlotOf(b, k));
      } else {
        f.slot = static_cast<std::uint8_t>(SlotOf(b, k));
      }
    }
  }
  // Storing each text again fits it to its field's max_length; this needs the finished table,
  // which tells the buffer and slot.
  for (int k = 0; k < kFieldCount; ++k)
    if (!Field(s, k).is_check_box) SetFieldText(s, k, FieldText(s, k));
}

KbFieldRecord& Field(KbEdit& s, int n) {
  pc::CheckRange(n, kFieldCount);
  return s.fields[static_cast<std::size_t>(n)];
}

std::string FieldText(KbEdit& s, int n) {
  const KbFieldRecord& f = Field(s, n);
  if (f.is_check_box) return {};
  std::string text;
  WithString(s.buffers, f, [&](const auto& str) { text = str.str(); });
  return toolkit::FitText(text, f.max_length);
}

// Changes the buffer only: the caller draws the field and any other that shares its slot. On a
// check box nothing is stored.
void SetFieldText(KbEdit& s, int n, std::string_view text) {
  const KbFieldRecord& f = Field(s, n);
  const std::string fitted = toolkit::FitText(text, f.max_length);
  WithString(s.buffers, f, [&](auto& str) { str = fitted; });
}

toolkit::FieldRecord& KbFieldHost::Field(int n) { return kbedit::Field(s_, n); }
std::string KbFieldHost::Text(int n) { return FieldText(s_, n); }
void KbFieldHost::StoreEdit(int n, const std::string& before, const std::string& after) {
  if (before != after) SetFieldText(s_, n, after);
}
std::uint8_t& KbFieldHost::Check(int index) {
  pc::CheckRange(index, kCheckCount);
  return s_.buffers.checks[static_cast<std::size_t>(index)];
}
int& KbFieldHost::CurrentField() { return s_.active_field; }

void DrawField(KbEdit& s, int n) { toolkit::DrawField(s.tk, s.field_host, n); }
void FocusField(KbEdit& s, int n) { toolkit::FocusField(s.tk, s.field_host, n); }
void UnfocusField(KbEdit& s, int n) { toolkit::UnfocusField(s.tk, s.field_host, n); }
void EditField(KbEdit& s, int n) { toolkit::EditField(s.tk, s.field_host, n); }

int FirstFieldOfWindow(KbEdit& s, std::uint8_t w) {
  // Stops at 91, so the entry window's fields 92..94 are not found and that window gives -1. The
  // lowest number wins: 0 for the element form, 56 for the standard one.
  for (int k = 0; k <= 91; ++k)
    if (Field(s, k).window == w) return k;
  return -1;
}

void DrawElcFormWindow(KbEdit& s) {
  const toolkit::WindowRecord& r = toolkit::Window(s.tk, kElcForm);
  {
    toolkit::CursorHidden hidden(s.tk.cursor);
    DrawMessage(s, r, 10, 32, GetMessageText(s, 0));
    DrawMessage(s, r, 10, 78, GetMessageText(s, 1));
    DrawMessage(s, r, 10, 104, GetMessageText(s, 2));
    for (int i = 1; i <= 6; ++i)
      DrawMessage(s, r, 10, 130 + 26 * (i - 1), std::string(GetMessageText(s, 3)) + toolkit::FormatNumber(i, 2));
  }
  OpenForm(s, 0, 24, 0, kElcBrowse);
}

void HandleElcFormWindow(KbEdit& s) {
  const toolkit::CurrentEvent& e = s.tk.events.current;
  if (e.code == 0) return;
  // The code fields 1..16 take no clicks: KbAppendToField fills them together with the name.
  if (FormFrameEvent(s, kElcMenu, {0, 17, 18, 19, 20, 21, 22, 23, 24})) return;
  if (!IsKey(e)) return;
  // The names are filled by picking, not by typing.
  if (s.active_field == 0) EditField(s, 0);
  else if (IsExtended(e, {keys::kScanUp, keys::kScanDown}))
    EditField(s, s.active_field >= 1 && s.active_field <= 24 ? s.active_field : 0);
}

void DrawStdFormWindow(KbEdit& s) {
  const toolkit::WindowRecord& r = toolkit::Window(s.tk, kStdForm);
  {
    toolkit::CursorHidden hidden(s.tk.cursor);
    DrawMessage(s, r, 10, 32, GetMessageText(s, 0));
    DrawMessage(s, r, 10, 88, GetMessageText(s, 79));
  }
  OpenForm(s, 36, 76, 56, kStdBrowse);
}

void HandleStdFormWindow(KbEdit& s) {
  const toolkit::CurrentEvent& e = s.tk.events.current;
  if (e.code == 0) return;
  if (FormFrameEvent(s, kStdMenu, {76, 56, 57, 58, 59, 60, 61, 62, 63, 64, 65, 66, 67, 68, 69, 70, 71, 72, 73, 74, 75}))
    return;
  if (!IsKey(e)) return;
  // Kept before EditField, which may move the active field; the mirror drawn below must belong to
  // the field that was edited.
  const int k = s.active_field;
  const bool typed = (k >= 56 && k <= 65) || k == 76;
  if (!typed && !IsExtended(e, {keys::kScanUp, keys::kScanLeft, keys::kScanRight, keys::kScanDown})) return;
  EditField(s, k);
  if (k >= 56 && k <= 65) DrawField(s, k - 10);  // the number's mirror in the list of items
}

// Empties the active field and what hangs on it. A check box is left as it is. For a name the
// catalogue entry is forgotten (-1) and its code blanked, so that no code outlives its name.
void ClearActiveField(KbEdit& s) {
  const int k = s.active_field;
  KbFieldRecord& f = Field(s, k);
  if (f.is_check_box) return;
  SetFieldText(s, k, "");
  f.caret_column = 0;
  FocusField(s, k);
  // Name 20 owns catalogue code 3 and code slot 3, seen in fields 4 and 12; one store is enough,
  // but both are drawn.
  if (k >= 17 && k <= 24) {
    s.buffers.catalogue_codes[static_cast<std::size_t>(k - 17)] = -1;
    SetFieldText(s, k - 16, "");
    DrawField(s, k - 16);
    DrawField(s, k - 8);
  } else if (k >= 66 && k <= 75) {
    // Name 71 owns catalogue code 15 and code field 41; the standard form's codes start at 10,
    // after those of the element form.
    s.buffers.catalogue_codes[static_cast<std::size_t>(k - 56)] = -1;
    SetFieldText(s, k - 30, "");
    DrawField(s, k - 30);
  } else if (k >= 56 && k <= 65) {
    DrawField(s, k - 10);
  }
}

// Puts a picked catalogue entry into the active name field and moves on along its down link. It
// expects a form just below the top window, and does nothing in other cases, when the active field
// is not a name, or when the entry is out of range.
void KbAppendToField(KbEdit& s, std::string_view item, int entry) {
  const int k = s.active_field;
  KbFieldRecord& f = Field(s, k);
  const std::uint8_t form = toolkit::WindowBelowTop(s.tk);
  if (f.is_check_box || (form != kElcForm && form != kStdForm)) return;
  int code_slot = -1, code_field = -1, mirror = -1;
  if (k >= 17 && k <= 24) {
    code_slot = k - 17;
    code_field = k - 16;
    mirror = k - 8;
  } else if (k >= 66 && k <= 75) {
    code_slot = k - 56;
    code_field = k - 30;
  } else {
    return;
  }
  if (entry < 0 || static_cast<std::size_t>(entry) >= s.dictionary.entries.size()) return;
  UnfocusField(s, k);
  s.buffers.catalogue_codes[static_cast<std::size_t>(code_slot)] = static_cast<std::int16_t>(entry);
  SetFieldText(s, code_field, s.dictionary.entries[static_cast<std::size_t>(entry)].code.view());
  DrawField(s, code_field);
  if (mirror >= 0) DrawField(s, mirror);
  SetFieldText(s, k, item);
  f.caret_column = static_cast<std::uint8_t>(toolkit::TextEndColumn(FieldText(s, k)));
  FocusField(s, k);
  UnfocusField(s, k);
  // Down from 75 leads to number field 76, and down from 24 to 24 itself, which is therefore
  // focused again.
  const int below = f.down;
  s.active_field = below;
  // A caret at column 20 in name 75 becomes 6 in field 76, whose length is 6.
  Field(s, below).caret_column = std::min(f.caret_column, Field(s, below).max_length);
  FocusField(s, below);
}

namespace {

// The form buffers of one base: its catalogue codes, the codes, numbers
// (the browse numbers stay while the base's browse window is open), names
// and text lines.
void ClearBaseForm(KbEdit& s, int first_code, int last_code, std::uint8_t browse) {
  // The strings are shared by both bases, so clearing one form blanks the other's too; only the
  // range of catalogue codes and the browse window to test differ. Nothing is drawn here.
  WorkBuffers& b = s.buffers;
  std::fill(b.catalogue_codes.begin() + first_code, b.catalogue_codes.begin() + last_code + 1, std::int16_t{-1});
  // The lengths follow the field table: 4 for the codes in 0..17, 2 for the numbers in 18..27, 4
  // for the entry window's two texts.
  Blank(b.code_texts, 0, 17, 4);
  Blank(b.code_texts, 18, 28, 2);
  Blank(b.code_texts, 29, 30, 4);
  if (toolkit::IsWindowOpen(s.tk, browse)) {
    // Slots 1, 2, 4 and 5 belong to the browse windows and are kept; 0 and 3 are the number fields
    // of the two forms.
    Blank(b.number_texts, 0, 0, 6);
    Blank(b.number_texts, 3, 3, 6);
  } else {
    Blank(b.number_texts, 0, 5, 6);
  }
  Blank(b.name_texts, 0, 20, 25);
  BlankTextLines(s, 0, kTextLineCount - 1);
}

}  // namespace

void ClearElcForm(KbEdit& s) { ClearBaseForm(s, 0, 9, kElcBrowse); }
void ClearStdForm(KbEdit& s) { ClearBaseForm(s, 10, 19, kStdBrowse); }

void ClearForms(KbEdit& s) {
  ClearElcForm(s);
  ClearStdForm(s);
  BlankTextLines(s, 0, kTextLineCount - 1);
}

// A line is 40 characters long, and both first and last are blanked.
void BlankTextLines(KbEdit& s, int first, int last) { Blank(s.buffers.text_lines, first, last, 40); }

}  // namespace kbedit
