// The dictionary entry window.
#include "kbedit/entry_window.h"

#include "kbedit/dictionary_entry.h"
#include "kbedit/forms.h"
#include "kbedit/message_window.h"
#include "pc/input/key_table.h"
#include "toolkit/buttons.h"
#include "toolkit/catalogue_lists.h"
#include "toolkit/save_under.h"
#include "toolkit/windows.h"

namespace kbedit {

namespace {

// Runs the editor that opens over a list window on F7. OpenDictionaryEntry fills three form fields
// from the selected row, pushes the window and draws it; from then on the list is found as the
// window below the top, so the entry window must still be on top when the edits are applied.
// Enter, F2 or the buttons copy the fields into the dictionary and the copies shown in the lists,
// and F2 or the second button also writes the file. Close then takes the window off and redraws
// the list after a change.
constexpr int kNameField = 92;
constexpr int kCodeField = 93;
constexpr int kRowsField = 94;
constexpr int kApplyButton = 10;
constexpr int kWriteButton = 11;
// An event's state holds its kind in the high byte and its code in the low one.
constexpr std::uint16_t kStateF2 = toolkit::kEventExtended * 256 + pc::keys::kScanF2;
constexpr std::uint8_t kF7Slot = toolkit::kFunctionKeySlot + 6;

const toolkit::WindowRecord& Frame(KbEdit& s) { return toolkit::Window(s.tk, kEntryWindow); }

// The list window under the entry window and the item of its selected row.
std::uint8_t ListUnder(KbEdit& s) { return toolkit::WindowBelowTop(s.tk); }
int SelectedItem(KbEdit& s, std::uint8_t list) {
  const auto& l = s.tk.lists[list];
  // With top_item 5 and selected 3 the item is 7; both count from 1, as the rows of TargetOf do.
  return l.selected + l.top_item - 1;
}

void Close(KbEdit& s, bool changed) {
  // Read before the pop, which makes another window the one below the top.
  const std::uint8_t list = ListUnder(s);
  toolkit::AnimateTitleButton(s.tk, 0);
  toolkit::PopWindow(s.tk);
  toolkit::RestoreUnderWindow(s.tk, kEntryWindow);
  if (!changed) return;
  // The background just restored still shows the old names and row count, so the list is cleared
  // and drawn again.
  toolkit::ClearWindowClient(s.tk, toolkit::Window(s.tk, list));
  toolkit::DrawGroupList(s.tk, list);
}

}  // namespace

void OpenDictionaryEntry(KbEdit& s) {
  const std::uint8_t list = toolkit::CurrentWindow(s.tk);
  if (list > kRootList) return;
  const auto fields = ReadEntryFields(s.dictionary, list, SelectedItem(s, list), s.tk.lists[list].rows);
  if (!fields) return;
  // The field focused so far must be released here, since drawing the window sets active_field to
  // the name field.
  UnfocusField(s, s.active_field);
  SetFieldText(s, kNameField, fields->name);
  SetFieldText(s, kCodeField, fields->code);
  SetFieldText(s, kRowsField, fields->rows);
  toolkit::PushWindow(s.tk, kEntryWindow);
  toolkit::SaveUnderWindow(s.tk, kEntryWindow);
  toolkit::DrawWindow(s.tk, Frame(s));
  DrawDictionaryEntryWindow(s);
}

void DrawDictionaryEntryWindow(KbEdit& s) {
  s.active_field = kNameField;
  const auto& r = Frame(s);
  {
    toolkit::CursorHidden hidden(s.tk.cursor);
    s.tk.text.SetColours(0, r.fill_colour);
    for (int i = 0; i < 3; ++i)
      s.tk.text.DrawTextTransparent(static_cast<std::int16_t>(r.x1 + 10), static_cast<std::int16_t>(r.y1 + 32 + 26 * i),
                                    GetMessageText(s, 104 + i));
  }
  for (int n = kNameField; n <= kRowsField; ++n) DrawField(s, n);
  toolkit::DrawKeyButtonUp(s.tk, kApplyButton);
  toolkit::DrawKeyButtonUp(s.tk, kWriteButton);
  FocusField(s, kNameField);
}

void ApplyDictionaryEntry(KbEdit& s) {
  const std::uint8_t list = ListUnder(s);
  const int item = SelectedItem(s, list);
  const auto target = TargetOf(s.dictionary, list, item);
  int rows = s.tk.lists[list].rows;
  ApplyDictionaryEntry(s.dictionary, s.dictionary_as_read, list, item,
                       {FieldText(s, kNameField), FieldText(s, kCodeField), FieldText(s, kRowsField)}, rows);
  // The count comes back unchanged if the typed one was not usable.
  s.tk.lists[list].rows = static_cast<std::uint8_t>(rows);
  // The list items and titles are copies of the dictionary's texts.
  if (target.kind == EntryTarget::Kind::kEntryName && target.index < s.entry_names.size()) {
    s.entry_names[target.index] = s.dictionary.entries[target.index].name;
  } else if (target.kind == EntryTarget::Kind::kGroupTitle && target.index < s.group_titles.size()) {
    const auto& title = s.dictionary.groups[target.index].title;
    s.group_titles[target.index] = title;
    for (std::size_t i = 0; i < formats::kCatalogueRootGroups.size(); ++i)
      if (formats::kCatalogueRootGroups[i] == target.index) s.root_titles[i] = title;
    // Group numbers up to kLastGroupList are also window numbers, so the group's own list window
    // gets the new title.
    if (target.index <= toolkit::kLastGroupList) toolkit::Window(s.tk, static_cast<int>(target.index)).title = title;
  }
}

void DictionaryEntryEvent(KbEdit& s) {
  const toolkit::CurrentEvent& e = s.tk.events.current;
  if (e.code == 0) return;
  if (toolkit::TitleBarHit(s.tk) == 0) {  // the close box or Esc: nothing changes
    Close(s, false);
    return;
  }
  int button = 0;
  if (e.state == toolkit::kStateEnter) button = kApplyButton;
  else if (e.state == kStateF2) button = kWriteButton;
  else if (e.kind == toolkit::kEventMouse && e.code != 0) button = toolkit::ButtonAtMouse(s.tk, kApplyButton, kWriteButton);
  if (button == kApplyButton || button == kWriteButton) {
    toolkit::DrawKeyButtonDown(s.tk, button);
    ApplyDictionaryEntry(s);
    std::string error;
    if (button == kWriteButton) error = formats::WriteDictionaryFile(s.working_folder, s.dictionary);
    s.tk.delay(300);
    toolkit::DrawKeyButtonUp(s.tk, button);
    // Closed before an error is shown, because Close pops the top window and takes the list from
    // below it.
    Close(s, true);
    // A write that failed is said; the dictionary in memory is kept.
    if (!error.empty()) ShowTextUntilEsc(s, error);
    return;
  }
  if (e.state == toolkit::kStateLeftPress) {
    for (int n = kNameField; n <= kRowsField; ++n) EditField(s, n);
    return;
  }
  if (e.kind == toolkit::kEventCharacter || e.kind == toolkit::kEventExtended) EditField(s, s.active_field);
}

void InstallEntryWindowHandlers(KbEdit& s) {
  // The handlers hold s by reference, so s must outlive these tables.
  s.tk.windows.draw_table[kEntryWindow] = [&s] { DrawDictionaryEntryWindow(s); };
  s.tk.windows.event_table[kEntryWindow] = [&s] { DictionaryEntryEvent(s); };
  s.tk.windows.event_table[kF7Slot] = [&s] { OpenDictionaryEntry(s); };
}

}  // namespace kbedit
