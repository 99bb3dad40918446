// The editor's window table and handler tables.
#include "kbedit/window_table.h"

#include "kbedit/browse_windows.h"
#include "kbedit/entry_window.h"
#include "kbedit/forms.h"
#include "kbedit/function_keys.h"
#include "kbedit/library_window.h"
#include "kbedit/menus.h"
#include "kbedit/text_windows.h"
#include "kbedit/message_window.h"
#include "kbedit/store_window.h"
#include "toolkit/catalogue_lists.h"

namespace kbedit {
namespace {

// Builds the tables by which every editor window is found, drawn and served. Constant rows give
// the rectangles, title messages, flags and list sizes, and BuildListWindowTable copies them into
// the toolkit's window and list records after the dictionary's group lists are laid out.
// InstallWindowHandlers then binds window numbers and function-key slots to routines, leaving the
// text, entry, store, browse and library windows to their own installers. Both functions first
// reset what they fill, so the specific entries must come after the defaults.
struct Rect { std::int16_t x1, y1, x2, y2; };

constexpr Rect kRightHalf{338, 23, 639, 326};
constexpr Rect kLeftHalf{1, 23, 337, 326};
constexpr Rect kWholeScreen{0, 0, 639, 326};
constexpr Rect kDialog{104, 83, 520, 255};
// The two text rectangles together cover the left half exactly: rows 23 to 174 and 175 to 326.
constexpr Rect kUpperText{1, 23, 337, 174};
constexpr Rect kLowerText{1, 175, 337, 326};

// One window of the table: its rectangle, title message, title buttons and
// flags; the rest as every window has it.
struct WindowSpec {
  std::uint8_t window;
  Rect rect;
  int title;
  std::uint8_t buttons;
  std::uint8_t flags;
  std::uint8_t fill = 15;
  std::uint16_t button1_icon = 17;
};

// The title is a message number, looked up when the table is built, so the message file must be
// read by then. Titles may repeat: both base menus use message 43.
constexpr WindowSpec kWindows[] = {
    {kDictionaryRoot, kRightHalf, 17, 3, 0x40, 15, 27},
    {kMainMenu, {94, 60, 530, 190}, 32, 0, 0x40},
    {kBackdrop, kWholeScreen, 31, 1, 0, 9},
    {kHelpWindow, {63, 60, 560, 250}, 33, 3, toolkit::kFlagNoFunctionKeys, 15, 22},
    {kBaseBackdrop, kWholeScreen, 41, 1, 0, 9},
    {kElcMenu, kLeftHalf, 43, 0, 0x40, 15, 27},
    {kElcForm, kLeftHalf, 42, 1, 0x40, 15, 27},
    {kElcText, kLeftHalf, 55, 1, 0x40, 15, 27},
    {kLibraryWindow, kRightHalf, 121, 0, 0x40, 15, 27},
    {kElcBrowse, kRightHalf, 9, 0, 0x40, 15, 27},
    {kStoreWindow, kDialog, 10, 0, 0x7F, 15, 27},
    {kStdMenu, kLeftHalf, 43, 0, 0x40, 15, 27},
    {kStdForm, kLeftHalf, 40, 1, 0x40, 15, 27},
    {kStdTextUpper, kUpperText, 83, 1, 0x40, 15, 27},
    {kStdTextLower, kLowerText, 84, 1, 0x40, 15, 27},
    {kStdBrowse, kRightHalf, 9, 0, 0x40, 15, 27},
    {kSecondText, kLeftHalf, 80, 1, 0x40, 15, 27},
    {kSecondTextUpper, kUpperText, 81, 1, 0x40, 15, 27},
    {kSecondTextLower, kLowerText, 82, 1, 0x40, 15, 27},
    {kMessageWindow, kDialog, 15, 0, toolkit::kFlagNoFunctionKeys},
    {kEntryWindow, kDialog, 103, 0, toolkit::kFlagHelpKeysOnly},
};

// Rows of the menu and list windows other than the dictionary's.
struct ListSpec { std::uint8_t window, rows, bar_planes; };
// The text windows are absent because SetUpTextWindows sets their rows. A window in neither place
// keeps the template's values.
constexpr ListSpec kLists[] = {
    {kDictionaryRoot, 7, 15}, {kMainMenu, 4, 15}, {kHelpWindow, 15, 15}, {kElcMenu, 8, 11},
    {kStdMenu, 7, 11},        {kLibraryWindow, 4, 15}, {kElcBrowse, 4, 15}, {kStdBrowse, 4, 15},
    {kStoreWindow, 2, 15},
};

void Lay(KbEdit& s, std::uint8_t w, const Rect& r, std::string_view title, std::uint8_t buttons, std::uint8_t flags,
         std::uint8_t fill, std::uint16_t button1_icon) {
  toolkit::KbWindowRecord& record = toolkit::KbWindow(s.tk, w);
  // The record is cleared first, so members not set below have their defaults and nothing remains
  // of an earlier layout.
  record = toolkit::KbWindowRecord{};
  record.x1 = r.x1;
  record.y1 = r.y1;
  record.x2 = r.x2;
  record.y2 = r.y2;
  record.fill_colour = fill;
  record.title_bar_height = 10;
  record.title_button_count = buttons;
  record.colours = 0xE1;
  record.title = title;
  record.flags = flags;
  record.icons = {4, button1_icon, 24, 25, 176, 177};
}

}  // namespace

void BuildListWindowTable(KbEdit& s) {
  toolkit::ListRecord list_template;
  list_template.bar_planes = 15;
  // All list records start from one template with bar planes 15; the two base menus get 11 from
  // kLists further down.
  for (auto& l : s.tk.lists) l = list_template;
  // This fills the names and group titles that the lines below read, so it must run before any
  // group window or root title is made.
  toolkit::CollectDictionaryItems(s.dictionary, s.entry_names, s.group_titles);
  // A group number beyond the collected titles gives an empty title instead of reading past the
  // end.
  const auto group_title = [&](std::size_t g) { return g < s.group_titles.size() ? s.group_titles[g].view() : ""; };
  for (std::uint8_t g = 0; g <= toolkit::kLastGroupList; ++g) {
    Lay(s, g, kRightHalf, group_title(g), 3, 0x40, 15, 17);
    toolkit::LayGroupList(s.tk, s.dictionary, s.entry_names, s.group_titles, g);
  }
  for (std::size_t i = 0; i < formats::kCatalogueRootGroups.size(); ++i)
    s.root_titles[i] = group_title(formats::kCatalogueRootGroups[i]);
  for (const WindowSpec& w : kWindows)
    Lay(s, w.window, w.rect, GetMessageText(s, w.title), w.buttons, w.flags, w.fill, w.button1_icon);
  for (const ListSpec& l : kLists) {
    toolkit::ListRecord& list = s.tk.lists[l.window];
    list.rows = l.rows;
    list.bar_planes = l.bar_planes;
  }
  // The root's items are handed over only now, after the template reset and after the titles have
  // been filled in.
  toolkit::SetListItems(s.tk.lists[kDictionaryRoot], s.root_titles.data(), static_cast<int>(s.root_titles.size()));
  // Comes last because it adds each text window's y1 to its scroll area, and that is set only by
  // the kWindows loop; the reset of the lists would also wipe its values.
  SetUpTextWindows(s);
}

void InstallWindowHandlers(KbEdit& s) {
  auto& draw = s.tk.windows.draw_table;
  auto& events = s.tk.windows.event_table;
  // Every slot gets a callable entry, since callers such as ShowWindow in the text windows run the
  // entry without testing it. The fills must stay ahead of the installers, or they would erase
  // their handlers.
  draw.fill(toolkit::DoNothing);
  events.fill(toolkit::DoNothing);
  for (std::uint8_t w = 0; w <= kDictionaryRoot; ++w) {
    // The handlers hold s by reference and w by value: the state must stay where it is as long as
    // the tables are used, while each window keeps its own number after the loop ends.
    draw[w] = [&s, w] { toolkit::DrawGroupList(s.tk, w); };
    events[w] = [&s] { HandleListWindow(s); };
  }
  draw[kMainMenu] = [&s] { KbDrawMainMenu(s); };
  events[kMainMenu] = [&s] { KbHandleMainMenu(s); };
  draw[kHelpWindow] = [&s] { toolkit::DrawHelpWindow(s.tk, s.help); };
  events[kHelpWindow] = [&s] { toolkit::HandleHelpWindow(s.tk, s.help); };
  // One pair of routines serves both base menus; only the drawing is told which menu it is.
  for (const std::uint8_t w : {kElcMenu, kStdMenu}) {
    draw[w] = [&s, w] { DrawBaseMenu(s, w); };
    events[w] = [&s] { HandleBaseMenu(s); };
  }
  draw[kElcForm] = [&s] { DrawElcFormWindow(s); };
  events[kElcForm] = [&s] { HandleElcFormWindow(s); };
  draw[kStdForm] = [&s] { DrawStdFormWindow(s); };
  events[kStdForm] = [&s] { HandleStdFormWindow(s); };
  events[kMessageWindow] = [&s] { KbHandleMessageWindow(s); };
  InstallTextWindowHandlers(s);
  InstallEntryWindowHandlers(s);
  InstallStoreWindowHandlers(s);
  InstallBrowseWindowHandlers(s);
  InstallLibraryWindowHandlers(s);
  using toolkit::kFunctionKeySlot;
  // Slots count from F1 at + 0, so + 4 is F5. F2 at + 1 is filled by InstallStoreWindowHandlers,
  // and F1 and F4 both open the help.
  events[kFunctionKeySlot + 0] = [&s] { KbOpenContextHelp(s); };
  events[kFunctionKeySlot + 2] = [&s] { ShowRecordForm(s); };
  events[kFunctionKeySlot + 3] = [&s] { KbOpenContextHelp(s); };
  events[kFunctionKeySlot + 4] = [&s] { KbInjectTabEvent(s); };
  events[kFunctionKeySlot + 5] = [&s] { RequestListPick(s); };
  events[kFunctionKeySlot + 7] = [&s] { PrintTopWindow(s); };
}

}  // namespace kbedit
