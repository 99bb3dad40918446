// The browse windows.
#include "kbedit/browse_windows.h"

#include "kbedit/forms.h"
#include "kbedit/menus.h"
#include "kbedit/message_window.h"
#include "kbedit/sounds.h"
#include "kbedit/text_windows.h"
#include "toolkit/buttons.h"
#include "toolkit/windows.h"

#include <algorithm>

namespace kbedit {

namespace {

// What differs between the two browse windows.
struct BrowseSpec {
  std::uint8_t window;
  int first_field;      // the direction check box
  int number_field;     // the record found
  int next_field;       // where the next search starts
  int last_field;
  int direction_check;  // set: forward
  int first_choice;     // messages of the four choices
  int question_kind;    // the message window's kind for the delete question
  int empty_message;    // line 57 of a found empty record
};

constexpr BrowseSpec kElcBrowseSpec{kElcBrowse, 25, 26, 27, 35, 0, 63, 1, 13};
constexpr BrowseSpec kStdBrowseSpec{kStdBrowse, 79, 80, 81, 91, 9, 85, 2, 90};

constexpr int kChoiceHeight = 15;
constexpr int kChoiceOffset = 17;
constexpr int kNoFitMessage = 14;
constexpr int kMessageLine = 57;
// Slots of the element form's list items and of the standard form's.
constexpr std::size_t kElcFormItems = kElcListSlots[1] - kElcListSlots[0];
constexpr std::size_t kStdFormItems = kStdListSlots[1] - kStdListSlots[0];
// List positions the element browse has tests for.
constexpr std::size_t kElcTestedItems = 6;
// The numbers of standard items have two characters in the form.
constexpr std::uint16_t kStdNumberLimit = 99;

bool Elements(const BrowseSpec& b) { return b.window == kElcBrowse; }
formats::RecordBase& BaseOf(KbEdit& s, const BrowseSpec& b) { return Elements(b) ? s.elc_base : s.std_base; }

void Write(KbEdit& s, std::uint8_t w, int x, int y, std::string_view text) {
  const toolkit::WindowRecord& r = toolkit::Window(s.tk, w);
  s.tk.text.SetColours(0, r.fill_colour);
  s.tk.text.DrawTextTransparent(static_cast<std::int16_t>(r.x1 + x), static_cast<std::int16_t>(r.y1 + y), text);
}

void DrawBrowseWindow(KbEdit& s, const BrowseSpec& b, int item_label, int item_count, int item_y, int item_step,
                      std::size_t item_width) {
  {
    toolkit::CursorHidden hidden(s.tk.cursor);
    toolkit::DrawTitleButtons(s.tk);
    for (int k = 0; k < 4; ++k) Write(s, b.window, 10, 32 + 15 * k, GetMessageText(s, b.first_choice + k));
    const int labels[] = {5, 0, 4, 67, 1, 2};
    const int label_count = Elements(b) ? 6 : 4;
    for (int k = 0; k < label_count; ++k) Write(s, b.window, 50, 102 + 15 * k, GetMessageText(s, labels[k]));
    for (int k = 0; k < item_count; ++k)
      Write(s, b.window, 50, item_y + item_step * k,
            std::string(GetMessageText(s, item_label)) + toolkit::FormatNumber(k + 1, static_cast<int>(item_width)));
  }
  for (int k = b.first_field; k <= b.last_field; ++k) DrawField(s, k);
  s.active_field = b.next_field;
  FocusField(s, b.next_field);
  InvertMenuBar(s, kChoiceHeight, kChoiceOffset, b.window);
}

// The entry of a slot as the form shows it: its name and its code.
void ShowEntry(KbEdit& s, int name_field, int code_field, std::int16_t entry) {
  if (entry < 0) {
    SetFieldText(s, name_field, "");
    SetFieldText(s, code_field, "");
    return;
  }
  const auto& entries = s.dictionary.entries;
  if (static_cast<std::size_t>(entry) < entries.size()) {
    SetFieldText(s, name_field, entries[static_cast<std::size_t>(entry)].name.view());
    SetFieldText(s, code_field, entries[static_cast<std::size_t>(entry)].code.view());
  } else {  // an entry the dictionary does not hold keeps its number
    SetFieldText(s, name_field, "#" + std::to_string(entry));
    SetFieldText(s, code_field, "");
  }
}

// Raises w when it is open and draws it again with its contents.
void Redraw(KbEdit& s, std::uint8_t w) {
  if (!toolkit::IsWindowOpen(s.tk, w)) return;
  toolkit::RaiseWindow(s.tk, w);
  toolkit::DrawWindow(s.tk, toolkit::Window(s.tk, w));
  s.tk.windows.draw_table[w]();
}

bool RecordIsEmpty(KbEdit& s, const BrowseSpec& b) {
  return Elements(b) ? s.elc_record.index.list_count == 0 : s.std_record.index.list_count == 0;
}

// The found record's text into the second text and the second-text
// windows in place of the windows under the browse window.
void ShowFoundText(KbEdit& s, const BrowseSpec& b, bool fits) {
  BlankTextLines(s, 50, 99);
  auto& lines = s.buffers.text_lines;
  if (!fits) {
    lines[kMessageLine] = std::string(GetMessageText(s, kNoFitMessage));
  } else if (RecordIsEmpty(s, b)) {
    lines[kMessageLine] = std::string(GetMessageText(s, b.empty_message));
  } else if (Elements(b)) {
    s.elc_record_whole = TextToLines(lines, kElcSecondText, s.elc_record.text) &&
                         s.elc_record.list.size() <= kElcFormItems;
  } else {
    bool whole = s.std_record.list.size() <= kStdFormItems;
    for (int t = 0; t < 2; ++t) whole = TextToLines(lines, kStdSecondTexts[t], s.std_record.texts[t]) && whole;
    for (const auto& item : s.std_record.list) whole = whole && item.number <= kStdNumberLimit;
    s.std_record_whole = whole;
  }
  auto& stack = s.tk.windows.stack;
  toolkit::PopWindow(s.tk);
  std::vector<std::uint8_t> shown;
  if (Elements(b)) {
    if (toolkit::CurrentWindow(s.tk) != kSecondText) {
      if (stack.depth == 0) toolkit::PushWindow(s.tk, kSecondText);
      else stack.entries[stack.depth] = kSecondText;
      toolkit::DrawWindow(s.tk, toolkit::Window(s.tk, kSecondText));
    }
    shown = {kSecondText};
  } else {
    const bool pair_on_top = stack.depth >= 2 && stack.entries[stack.depth - 1] == kSecondTextUpper &&
                             stack.entries[stack.depth] == kSecondTextLower;
    if (!pair_on_top) {
      if (stack.depth <= 1) {
        stack.depth = 1;
        stack.entries[1] = kSecondTextUpper;
        toolkit::PushWindow(s.tk, kSecondTextLower);
      } else {
        stack.entries[1] = kSecondTextUpper;
        stack.entries[2] = kSecondTextLower;
      }
      toolkit::DrawWindow(s.tk, toolkit::Window(s.tk, kSecondTextUpper));
      toolkit::DrawWindow(s.tk, toolkit::Window(s.tk, kSecondTextLower));
    }
    shown = {kSecondTextUpper, kSecondTextLower};
  }
  for (const std::uint8_t w : shown) {
    toolkit::RaiseWindow(s.tk, w);
    s.tk.lists[w].top_item = 0;
    DrawEditorText(s, w);
  }
  toolkit::PushWindow(s.tk, b.window);
}

// Reads record n into the editor's memory record and tells whether it fits.
formats::BaseStatus ReadAndMatch(KbEdit& s, const BrowseSpec& b, std::uint32_t n, bool& fits) {
  const auto& codes = s.buffers.catalogue_codes;
  const auto& checks = s.buffers.checks;
  if (Elements(b)) {
    const auto status = formats::KbReadElcRecord(s.elc_base, n, s.elc_record);
    fits = status == formats::BaseStatus::kOk && ElcRecordMatches(s.elc_record, codes, checks);
    return status;
  }
  const auto status = formats::KbReadStdRecord(s.std_base, n, s.std_record);
  fits = status == formats::BaseStatus::kOk && StdRecordMatches(s.std_record, codes, checks);
  return status;
}

// From the number in the next field on, in the chosen direction, the first
// record that fits, or the last one looked at when none does.
void Find(KbEdit& s, const BrowseSpec& b) {
  const std::uint32_t count = BaseOf(s, b).count();
  if (count == 0) {
    ShowTextUntilEsc(s, StoreResultText({StoreOutcome::kBaseEmpty}));
    return;
  }
  const bool forward = s.buffers.checks[static_cast<std::size_t>(b.direction_check)] != 0;
  bool fits = false;
  for (;;) {
    int typed = 0, error = 0;
    ParseDigitsOnly(FieldText(s, b.next_field), typed, error, 1);
    // No record 0 is ever read; digits beyond every number mean the last.
    const std::uint32_t n = error > 0 ? count : std::clamp<std::uint32_t>(static_cast<std::uint32_t>(typed), 1, count);
    const std::uint32_t next = forward && n != count ? n + 1 : !forward && n != 1 ? n - 1 : n;
    SetFieldText(s, b.number_field, NumberText(n, 6));
    SetFieldText(s, b.next_field, NumberText(next, 6));
    if (const auto status = ReadAndMatch(s, b, n, fits); status != formats::BaseStatus::kOk) {
      DrawField(s, b.number_field);
      DrawField(s, b.next_field);
      ShowTextUntilEsc(s, StoreResultText({StoreOutcome::kBaseFailed, status, n}));
      return;
    }
    if (fits || n == next) break;
  }
  DrawField(s, b.number_field);
  DrawField(s, b.next_field);
  FocusField(s, s.active_field);
  ShowFoundText(s, b, fits);
}

void Delete(KbEdit& s, const BrowseSpec& b) {
  s.dialog_mode = kDialogQuestion;
  OpenMessageWindow(s, b.question_kind);
  WaitForAnswer(s, s.wait);
  if (s.dialog_mode != 1) return;
  auto& base = BaseOf(s, b);
  const StoreResult result = DeleteTypedRecord(base, FieldText(s, b.number_field));
  s.elc_count = s.elc_base.count();
  s.std_count = s.std_base.count();
  if (!result.ok() && result.outcome != StoreOutcome::kNoNumber) ShowTextUntilEsc(s, StoreResultText(result));
}

void Close(KbEdit& s, const BrowseSpec& b) {
  if (Elements(b)) {
    ReturnToDictionary(s);
    return;
  }
  toolkit::AnimateTitleButton(s.tk, 0);
  toolkit::PopAllWindows(s.tk);
  OpenWindowOnTop(s, kDictionaryRoot, 7);
  OpenWindowOnTop(s, kStdMenu);
}

void BrowseEvent(KbEdit& s, const BrowseSpec& b) {
  const toolkit::CurrentEvent& e = s.tk.events.current;
  if (e.code == 0) return;
  if (toolkit::TitleBarHit(s.tk) == 0) {  // the close box or Esc
    Close(s, b);
    return;
  }
  if (e.kind == toolkit::kEventMouse) {
    for (int k = b.first_field; k <= b.last_field; ++k) EditField(s, k);
  } else if (s.active_field >= b.first_field && s.active_field <= b.last_field) {
    EditField(s, s.active_field);
  }
  NavigateMenu(s, kChoiceHeight, kChoiceOffset);
  if (e.state != toolkit::kStateEnter) return;
  switch (s.tk.lists[b.window].selected) {
    case 1: Find(s, b); break;
    case 2:
      if (Elements(b)) ElcRecordToForm(s);
      else StdRecordToForm(s);
      break;
    case 3: Delete(s, b); break;
    case 4: Close(s, b); break;
    default: break;
  }
}

// The part of showing a found record that both forms share: an empty record
// only warbles, one the form cannot hold whole is refused (storing it back
// would lose what the form left out); otherwise the form's number becomes
// the found one and the found texts become the first texts. False when the
// record is not shown.
bool BeginRecordToForm(KbEdit& s, bool empty, bool whole, int form_number_field, const BrowseSpec& b) {
  if (empty) {
    WarbleSound();
    return false;
  }
  if (!whole) {
    ShowTextUntilEsc(s, "The record holds more than the form shows");
    return false;
  }
  auto& lines = s.buffers.text_lines;
  SetFieldText(s, form_number_field, FieldText(s, b.number_field));
  std::copy(lines.begin() + 50, lines.end(), lines.begin());
  return true;
}

}  // namespace

bool ElcRecordMatches(const formats::ElcRecord& record, const KbCatalogueCodes& codes, const KbCheckTable& checks) {
  if (record.index.list_count == 0) return codes[kElcItemASlot] == -1;
  if (checks[1] && (codes[kElcItemASlot] == -1 || codes[kElcItemASlot] != record.index.item_a)) return false;
  if (checks[2] && codes[kElcItemBSlot] - formats::kItemBEntryBase != record.index.item_b) return false;
  const std::size_t tested = std::min({record.list.size(), std::size_t{record.index.list_count}, kElcTestedItems});
  for (std::size_t i = 1; i <= tested; ++i) {
    const std::int16_t slot = codes[static_cast<std::size_t>(kElcListSlots[0]) + i - 1];
    if (checks[2 + i] && (slot == -1 || slot != record.list[i - 1])) return false;
  }
  return true;
}

bool StdRecordMatches(const formats::StdRecord& record, const KbCatalogueCodes& codes, const KbCheckTable& checks) {
  if (record.index.list_count == 0) return true;
  const std::size_t tested = std::min({record.list.size(), std::size_t{record.index.list_count}, kStdFormItems});
  for (std::size_t i = 1; i <= tested; ++i) {
    const std::int16_t slot = codes[static_cast<std::size_t>(kStdListSlots[0]) + i - 1];
    if (checks[9 + i] && (slot == -1 || slot != record.list[i - 1].entry)) return false;
  }
  return true;
}

void ElcRecordToForm(KbEdit& s) {
  const formats::ElcRecord& r = s.elc_record;
  if (!BeginRecordToForm(s, r.index.list_count == 0, s.elc_record_whole, 0, kElcBrowseSpec)) return;
  auto& b = s.buffers;
  s.tk.lists[kElcText].top_item = 0;
  std::fill(b.catalogue_codes.begin(), b.catalogue_codes.begin() + kElcListSlots[1], std::int16_t{-1});
  b.catalogue_codes[kElcItemASlot] = static_cast<std::int16_t>(r.index.item_a);
  b.catalogue_codes[kElcItemBSlot] = static_cast<std::int16_t>(r.index.item_b + formats::kItemBEntryBase);
  for (std::size_t i = 0; i < r.list.size(); ++i)
    b.catalogue_codes[kElcListSlots[0] + i] = static_cast<std::int16_t>(r.list[i]);
  // Fields 17..24 name slots 0..7; the code row and column edit the same codes.
  for (int slot = 0; slot < 8; ++slot) ShowEntry(s, 17 + slot, 1 + slot, b.catalogue_codes[static_cast<std::size_t>(slot)]);
  Redraw(s, kElcForm);
  Redraw(s, kElcText);
  FallingSweep();
}

void StdRecordToForm(KbEdit& s) {
  const formats::StdRecord& r = s.std_record;
  if (!BeginRecordToForm(s, r.index.list_count == 0, s.std_record_whole, 76, kStdBrowseSpec)) return;
  auto& b = s.buffers;
  s.tk.lists[kStdTextUpper].top_item = 0;
  s.tk.lists[kStdTextLower].top_item = 0;
  std::fill(b.catalogue_codes.begin() + kStdListSlots[0], b.catalogue_codes.end(), std::int16_t{-1});
  for (std::size_t i = 0; i < r.list.size(); ++i)
    b.catalogue_codes[kStdListSlots[0] + i] = static_cast<std::int16_t>(r.list[i].entry);
  for (int item = 0; item < static_cast<int>(kStdFormItems); ++item) {
    const std::int16_t entry = b.catalogue_codes[static_cast<std::size_t>(kStdListSlots[0] + item)];
    ShowEntry(s, 66 + item, 36 + item, entry);
    SetFieldText(s, 56 + item, entry < 0 ? "" : NumberText(r.list[static_cast<std::size_t>(item)].number, 2));
  }
  Redraw(s, kStdForm);
  Redraw(s, kStdTextUpper);
  Redraw(s, kStdTextLower);
  FallingSweep();
}

void DrawElcBrowseWindow(KbEdit& s) { DrawBrowseWindow(s, kElcBrowseSpec, 3, 6, 192, 15, 2); }
void ElcBrowseEvent(KbEdit& s) { BrowseEvent(s, kElcBrowseSpec); }
void DrawStdBrowseWindow(KbEdit& s) { DrawBrowseWindow(s, kStdBrowseSpec, 11, 10, 162, 12, 3); }
void StdBrowseEvent(KbEdit& s) { BrowseEvent(s, kStdBrowseSpec); }

void InstallBrowseWindowHandlers(KbEdit& s) {
  s.tk.windows.draw_table[kElcBrowse] = [&s] { DrawElcBrowseWindow(s); };
  s.tk.windows.event_table[kElcBrowse] = [&s] { ElcBrowseEvent(s); };
  s.tk.windows.draw_table[kStdBrowse] = [&s] { DrawStdBrowseWindow(s); };
  s.tk.windows.event_table[kStdBrowse] = [&s] { StdBrowseEvent(s); };
}

}  // namespace kbedit
