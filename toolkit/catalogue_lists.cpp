// The dictionary's list windows.
#include "toolkit/catalogue_lists.h"

#include "pc/dos/console.h"
#include "pc/dos/dos_file_store.h"
#include "pc/dos/run_error.h"
#include "pc/input/key_table.h"
#include "toolkit/toolkit.h"

#include <algorithm>

namespace toolkit {
namespace {

namespace keys = pc::keys;

constexpr int kRowHeight = 10;
constexpr int kFirstRowOffset = 29;  // from y1 to the top of the first row
// Equals 0x81: a counted left press with a button still down. HandleGroupList compares the whole
// code, so an entry that also counts a release or a right press does not match.
constexpr std::uint8_t kPressHeld = kButtonDown | kLeftPressed;

// Each directory list with the groups its rows name.
struct Branch { std::uint8_t list, first, last; };
// The groups of a branch follow their directory list directly, so first must stay list + 1:
// ChildList computes the child as w + row, and LayGroupList takes its titles from index g + 1.
constexpr Branch kBranches[] = {{1, 2, 16}, {17, 18, 26}, {29, 30, 34}};

// k counts from 1 and is not checked here; callers keep it within item_count. The cast holds only
// for items laid by SetListItems, whose stride is the size of the string type.
const formats::PString<40>& Item(const ListRecord& l, int k) {
  return *reinterpret_cast<const formats::PString<40>*>(l.items + (k - 1) * l.item_size);
}

// Rows count from 1: row 1 starts at y1 + 10 + 19 = y1 + 29, which is kFirstRowOffset. Inverting
// the same row a second time takes the bar off again, and Select relies on that.
void InvertRow(Toolkit& tk, std::uint8_t w, int row) {
  const WindowRecord& r = Window(tk, w);
  CursorHidden hidden(tk.cursor);
  tk.text.InvertBarInPlanes(static_cast<std::int16_t>(r.x1 + 8), static_cast<std::int16_t>(r.x2 - 8),
                              static_cast<std::int16_t>(r.y1 + kRowHeight * row + 19), tk.lists[w].bar_planes,
                              r.title_bar_height);
}

// Moves the selection bar. It expects the bar to be on screen at l.selected, where DrawGroupList
// put it. A row outside the list is clamped, so Up on row 1 changes nothing, and an unchanged row
// returns early.
void Select(Toolkit& tk, std::uint8_t w, int row) {
  const int rows = ShownRows(tk, w);
  if (rows == 0) return;
  ListRecord& l = tk.lists[w];
  row = std::clamp(row, 1, rows);
  if (row == l.selected) return;
  InvertRow(tk, w, l.selected);
  l.selected = static_cast<std::int16_t>(row);
  InvertRow(tk, w, row);
}

void DrawTitleButton(Toolkit& tk, const WindowRecord& r, int n, std::uint16_t glyph, bool pressed) {
  if (pressed) DrawTitleButtonDown(tk, r, n);
  else DrawTitleButtonUp(tk, r, n);
  DrawTitleButtonIcon(tk, r, n, glyph);
}

// Button 1 pressed for a moment, then the selected name goes to the field.
void TransferSelected(Toolkit& tk, std::uint8_t w, const formats::DictionaryFile& dictionary, const PickReceiver& pick) {
  const WindowRecord& r = Window(tk, w);
  // The press is shown before the checks below, so the button also moves in an empty list, where
  // nothing is handed over.
  DrawTitleButton(tk, r, 1, kTransferGlyph, true);
  tk.delay(200);
  DrawTitleButton(tk, r, 1, kTransferGlyph, false);
  const ListRecord& l = tk.lists[w];
  // Both selected and top_item count from 1: with top item 5, selected row 3 is item 5 + 3 - 1 =
  // 7.
  const int item = l.selected + l.top_item - 1;
  // An empty list has selected 1 but 0 shown rows and stops here; w must also be a group the
  // dictionary holds, since it indexes groups below.
  if (l.selected > ShownRows(tk, w) || item > l.item_count || w >= dictionary.groups.size()) return;
  if (!pick) return;
  // LayGroupList starts the items at the group's first entry, so item 3 of a group whose first is
  // 40 is entry 42.
  pick(Item(l, item).view(), dictionary.groups[w].first + item - 1);
}

// Puts list `target` in the place of the top window and draws it.
void ShowList(Toolkit& tk, std::uint8_t target) {
  // The target may be the window just popped, when ChildList or ParentList finds nowhere to go;
  // the same list is then drawn afresh.
  PopWindow(tk);
  PushWindow(tk, target);
  const WindowRecord& r = Window(tk, target);
  FillTitleBar(tk, r);
  tk.text.state().foreground = 0;
  DrawWindowTitle(tk, r);
  // The client area must be clear before the rows are drawn, because DrawGroupList writes them
  // transparently and then inverts the selected one.
  ClearWindowClient(tk, r);
  tk.windows.draw_table[target]();
}

}  // namespace

formats::DictionaryFile LoadDictionaryOrStop() {
  pc::dos::DosFileStore working_folder("");
  auto result = formats::LoadDictionary(working_folder);
  if (!result.ok()) {
    pc::ConsoleWriteLine(result.error);
    // The loader reports only that it failed; whether the file exists decides between the
    // read-error and the not-found stop.
    pc::RunError(working_folder.Exists(formats::kDictionaryFileName) ? pc::kRunReadError : pc::kRunFileNotFound);
  }
  return std::move(result.dictionary);
}

// Keeps a pointer to the items and copies none of them, so the array must outlive the list and
// must not be reallocated. The count has to fit the single byte of rows.
void SetListItems(ListRecord& l, const formats::PString<40>* items, int count) {
  static_assert(sizeof(formats::PString<40>) == 41, "list items are 41-byte strings");
  l.items = reinterpret_cast<const char*>(items);
  l.item_count = static_cast<std::int16_t>(count);
  l.rows = static_cast<std::uint8_t>(count);
  l.item_size = 41;
  l.top_item = 1;
  l.selected = 1;
  l.ink = 0;
  l.first_row = 0;
}

// Keeps the dictionary's order, so names[i] is entry i and titles[g] is group g. Refilling the
// vectors can move their storage; lists laid over them must then be laid again with LayGroupList.
void CollectDictionaryItems(const formats::DictionaryFile& d, std::vector<formats::PString<40>>& names,
                            std::vector<formats::PString<40>>& titles) {
  names.clear();
  for (const auto& e : d.entries) names.push_back(e.name);
  titles.clear();
  for (const auto& g : d.groups) titles.push_back(g.title);
}

void LayGroupList(Toolkit& tk, const formats::DictionaryFile& d, const std::vector<formats::PString<40>>& names,
                  const std::vector<formats::PString<40>>& titles, std::uint8_t g) {
  if (g > kLastGroupList || g >= d.groups.size()) return;
  const auto& group = d.groups[g];
  ListRecord& l = tk.lists[g];
  // List 17 starts at titles[18], so its row 1 is group 18, the same group ChildList returns for
  // that row.
  if (formats::IsDirectoryGroup(g)) SetListItems(l, titles.data() + g + 1, group.rows);
  else SetListItems(l, names.data() + group.first, group.rows);
}

bool IsLeafList(std::uint8_t w) {
  return w != kGroupMenu && !formats::IsDirectoryGroup(w);
}

// For list 17, row 3 gives 20, while row 10 would give 27, past the branch's last group 26, and
// yields 17 itself. HandleGroupList passes the result straight to ShowList.
std::uint8_t ChildList(std::uint8_t w, int row) {
  if (w == kGroupMenu) {
    if (row < 1 || row > static_cast<int>(formats::kCatalogueRootGroups.size())) return w;
    return formats::kCatalogueRootGroups[static_cast<std::size_t>(row - 1)];
  }
  for (const Branch& b : kBranches)
    if (b.list == w) return row >= 1 && w + row <= b.last ? static_cast<std::uint8_t>(w + row) : w;
  return w;
}

// List 20 lies in 18..26, so its parent is 17. The branches are searched before the root groups,
// and a list found in neither is its own parent.
std::uint8_t ParentList(std::uint8_t w) {
  for (const Branch& b : kBranches)
    if (w >= b.first && w <= b.last) return b.list;
  const auto& root = formats::kCatalogueRootGroups;
  if (std::find(root.begin(), root.end(), w) != root.end()) return kGroupMenu;
  return w;
}

int ShownRows(Toolkit& tk, std::uint8_t w) {
  const WindowRecord& r = Window(tk, w);
  // A row counts when its top lies at least 14 pixels above y2: with y2 - y1 = 143 the room is 100
  // / 10 + 1 = 11 rows.
  const int room = (r.y2 - r.y1 - kFirstRowOffset - 14) / kRowHeight + 1;  // rows above the lower frame
  return std::max(0, std::min<int>(tk.lists[w].rows, room));
}

void DrawGroupList(Toolkit& tk, std::uint8_t w) {
  const WindowRecord& r = Window(tk, w);
  const ListRecord& l = tk.lists[w];
  CursorHidden hidden(tk.cursor);
  DrawTitleButton(tk, r, 0, TitleButtonGlyph(tk, w, 0), false);
  // Slot 1 is left out because only lists of names have the transfer button, drawn below.
  for (int n = 2; n <= r.title_button_count; ++n) DrawTitleButton(tk, r, n, TitleButtonGlyph(tk, w, n), false);
  if (IsLeafList(w)) DrawTitleButton(tk, r, 1, kTransferGlyph, false);
  const int rows = ShownRows(tk, w);
  // Text is 8 pixels a character with a margin of 8 on both sides, so a window 336 pixels wide
  // shows 40 characters; longer names are cut.
  const std::size_t width = static_cast<std::size_t>(std::max(0, (r.x2 - r.x1 - 16) / 8));
  tk.text.SetColours(l.ink, r.fill_colour);
  for (int i = 0; i < rows && l.top_item + i <= l.item_count; ++i)
    tk.text.DrawTextTransparent(static_cast<std::int16_t>(r.x1 + 8),
                                static_cast<std::int16_t>(r.y1 + kFirstRowOffset + kRowHeight * (i + l.first_row)),
                                Item(l, l.top_item + i).view().substr(0, width));
  // Comes last because it inverts the text just drawn. Drawing the list again without clearing the
  // client would take the bar off.
  if (rows > 0) InvertRow(tk, w, l.selected);
}

void HandleGroupList(Toolkit& tk, const formats::DictionaryFile& dictionary, const PickReceiver& pick,
                     bool pick_request) {
  const CurrentEvent& e = tk.events.current;
  if (e.kind == kEventNone) return;
  const std::uint8_t w = CurrentWindow(tk);
  const WindowRecord& r = Window(tk, w);
  const ListRecord& l = tk.lists[w];
  std::uint8_t m = TitleBarHit(tk);

  if (e.kind == kEventExtended) {
    switch (e.code) {
      case keys::kScanUp: Select(tk, w, l.selected - 1); break;
      case keys::kScanDown: Select(tk, w, l.selected + 1); break;
      // Home and End join PgUp and PgDn as title buttons 2 and 3, so they share the animation and
      // the jump below.
      case keys::kScanHome: case keys::kScanPgUp: m = 2; break;
      case keys::kScanEnd: case keys::kScanPgDn: m = 3; break;
      default: break;
    }
  }
  // In a directory list a pick request has no effect of its own and the event is handled as usual.
  if ((m == 1 || pick_request) && IsLeafList(w)) {
    TransferSelected(tk, w, dictionary, pick);
    return;
  }
  bool open = false;
  const int rows = ShownRows(tk, w);
  // A bare left release is ignored, but a drag (code 0x80) passes, so the bar follows the mouse
  // while a button is held.
  if (e.kind == kEventMouse && e.code != 0 && e.code != kLeftReleased && e.y > r.y1 + 28 &&
      e.y < r.y2 && rows > 0) {
    // A click at y1 + 29 gives 10 / 10 = row 1, at y1 + 39 row 2; clicks below the last row count
    // as the last row.
    const int row = std::clamp((e.y - 19 - r.y1) / kRowHeight, 1, rows);
    if (row != l.selected) Select(tk, w, row);
    else if (e.code == kPressHeld) open = true;
  }
  // Button 1 is excluded: TransferSelected shows its own press, and directory lists do not draw
  // that button.
  if (m != 1) AnimateTitleButton(tk, m);

  if ((e.kind == kEventCharacter && e.code == keys::kCharEnter) || open) {
    ShowList(tk, ChildList(w, l.selected));
  } else if ((e.kind == kEventCharacter && e.code == keys::kCharEsc) || m == 0) {
    DrawTitleButtonDown(tk, r, 0);
    const std::uint8_t parent = ParentList(w);
    // DrawGroupList never draws slot 1 in a directory list or the group menu, so a transfer button
    // left by a list of names is cleared here.
    if (!IsLeafList(parent)) ClearTitleButton(tk, Window(tk, parent), 1);
    ShowList(tk, parent);
  } else if (m == 2) {
    Select(tk, w, 1);
  } else if (m == 3) {
    Select(tk, w, rows);
  }
}

}  // namespace toolkit
