// The editor's menus and list windows.
#include "kbedit/menus.h"

#include "kbedit/compaction_window.h"
#include "kbedit/forms.h"
#include "kbedit/function_keys.h"
#include "kbedit/sounds.h"
#include "kbedit/store_window.h"
#include "kbedit/text_windows.h"
#include "pc/input/key_table.h"
#include "toolkit/catalogue_lists.h"

#include <algorithm>

namespace kbedit {
namespace {

namespace keys = pc::keys;
using toolkit::CurrentEvent;

// Draws the editor's menus and turns key and mouse events into a moved selection or an opened
// window. The selected row lives in the toolkit's list record of each window, counted from 1, and
// is marked by an inverted bar, so drawing and moving both go through InvertMenuBar. A press on
// the selected row is rewritten in place as an Enter event, which the handlers test after
// navigating. Choosing an item in the main menu builds the window stack of a base, and
// HandleBaseMenu later swaps windows in that stack.
constexpr int kMainMenuItems = 4;
constexpr int kMainMenuFirstMessage = 34;
constexpr std::uint8_t kMainMenuBarHeight = 21;
constexpr int kBaseMenuRow = 20;
constexpr int kBaseMenuOffset = 25;

// The main menu's rows are 22 pixels high and its bar 21 rows tall while it
// draws or handles an event.
class TallBar {
 public:
  // record_ is declared before saved_, so the reference is bound before the old height is read
  // through it.
  explicit TallBar(KbEdit& s) : record_(toolkit::Window(s.tk, kMainMenu)), saved_(record_.title_bar_height) {
    record_.title_bar_height = kMainMenuBarHeight;
  }
  // Puts the usual height back on every way out, including the early returns of KbHandleMainMenu.
  ~TallBar() { record_.title_bar_height = saved_; }
  TallBar(const TallBar&) = delete;
  TallBar& operator=(const TallBar&) = delete;

 private:
  toolkit::WindowRecord& record_;
  std::uint8_t saved_;
};

bool IsCharacter(const CurrentEvent& e, std::uint8_t c) { return e.kind == toolkit::kEventCharacter && e.code == c; }

void Select(KbEdit& s, int height, int offset, int row) {
  const std::uint8_t w = toolkit::CurrentWindow(s.tk);
  toolkit::ListRecord& l = s.tk.lists[w];
  // An empty list still gives row 1: std::clamp needs its upper bound not below its lower one. Up
  // on row 1 asks for row 0, gets 1 and changes nothing, so the selection does not wrap.
  row = std::clamp(row, 1, std::max<int>(1, l.rows));
  if (row == l.selected) return;
  // The bar's place is computed from l.selected, so the old bar must be inverted away before the
  // assignment and the new one drawn after it.
  InvertMenuBar(s, height, offset, w);
  l.selected = static_cast<std::int16_t>(row);
  InvertMenuBar(s, height, offset, w);
}

// Sets all three fields because the menus test different ones: the main menu looks at kind and
// code, the base menus at state.
void MakeEnter(CurrentEvent& e) {
  e.kind = toolkit::kEventCharacter;
  e.code = keys::kCharEnter;
  e.state = toolkit::kStateEnter;
}

// Home/PgUp, End/PgDn, Up and Down.
void NavigateByKeys(KbEdit& s, int height, int offset) {
  const CurrentEvent& e = s.tk.events.current;
  if (e.kind != toolkit::kEventExtended) return;
  const toolkit::ListRecord& l = s.tk.lists[toolkit::CurrentWindow(s.tk)];
  switch (e.code) {
    case keys::kScanHome: case keys::kScanPgUp: Select(s, height, offset, 1); break;
    case keys::kScanEnd: case keys::kScanPgDn: Select(s, height, offset, l.rows); break;
    case keys::kScanUp: Select(s, height, offset, l.selected - 1); break;
    case keys::kScanDown: Select(s, height, offset, l.selected + 1); break;
    default: break;
  }
}

// A click on row (y - row_offset - y1) div height; a press on the selected
// row is Enter.
void SelectByMouse(KbEdit& s, int height, int offset, int row_offset) {
  CurrentEvent& e = s.tk.events.current;
  const std::uint8_t w = toolkit::CurrentWindow(s.tk);
  const toolkit::WindowRecord& r = toolkit::Window(s.tk, w);
  const toolkit::ListRecord& l = s.tk.lists[w];
  // With height 22, row_offset 9 and y = y1 + 60, this is 51 / 22 = 2, the second row. Positions
  // above the first row or below the last go to the nearest row.
  const int row = std::clamp((e.y - row_offset - r.y1) / height, 1, std::max<int>(1, l.rows));
  // One event either moves the selection or becomes Enter, so an unselected row needs a second
  // press to be carried out.
  if (row != l.selected) Select(s, height, offset, row);
  else if (e.code == (toolkit::kButtonDown | toolkit::kLeftPressed)) MakeEnter(e);
}

void DrawCloseBox(KbEdit& s, std::uint8_t w) {
  const toolkit::WindowRecord& r = toolkit::Window(s.tk, w);
  toolkit::DrawTitleButtonUp(s.tk, r, 0);
  toolkit::DrawTitleButtonIcon(s.tk, r, 0, toolkit::TitleButtonGlyph(s.tk, w, 0));
}

// The base of main-menu item 2 or 3: its backdrop, the dictionary and the
// base's menu on top.
void EnterBase(KbEdit& s, int item) {
  const bool elements = item == kElementBaseItem;
  toolkit::PopWindow(s.tk);
  toolkit::Window(s.tk, kBaseBackdrop).title = GetMessageText(s, elements ? 41 : 54);
  if (elements) ClearElcForm(s);
  else ClearStdForm(s);
  // The backdrop is drawn but not pushed; its title has to be set before this call to appear.
  toolkit::DrawWindow(s.tk, toolkit::Window(s.tk, kBaseBackdrop));
  // The dictionary goes in before the menu so that it lies directly below it, where ListToWindow
  // looks for the window to remove.
  OpenWindowOnTop(s, kDictionaryRoot, 7);
  s.active_field = 0;
  OpenWindowOnTop(s, elements ? kElcMenu : kStdMenu);
}

// Replaces the base menu on top by w.
void MenuToWindow(KbEdit& s, std::uint8_t w) {
  toolkit::PopWindow(s.tk);
  OpenWindowOnTop(s, w);
}

// Replaces the window under the base menu (a dictionary list) by w.
void ListToWindow(KbEdit& s, std::uint8_t w) {
  // Raising the lower window makes PopWindow take it instead of the menu. The base menu stays on
  // the stack, and w goes on top of it.
  toolkit::RaiseWindow(s.tk, toolkit::WindowBelowTop(s.tk));
  toolkit::PopWindow(s.tk);
  OpenWindowOnTop(s, w);
}

}  // namespace

// EnterBase leaves this selection as it is, so it still tells which base was opened after the main
// menu has been popped.
int CurrentBaseItem(KbEdit& s) { return s.tk.lists[kMainMenu].selected; }

void InvertMenuBar(KbEdit& s, int height, int offset, std::uint8_t w) {
  const toolkit::WindowRecord& r = toolkit::Window(s.tk, w);
  toolkit::CursorHidden hidden(s.tk.cursor);
  // Rows count from 1: in a base menu (height 20, offset 25) item 2 has its bar at y1 + 65, the
  // same y as its text. The bar's height is read from the title-bar field, which is why the main
  // menu needs TallBar.
  s.tk.text.InvertBarInPlanes(static_cast<std::int16_t>(r.x1 + 8), static_cast<std::int16_t>(r.x2 - 8),
                              static_cast<std::int16_t>(r.y1 + offset + height * s.tk.lists[w].selected),
                              s.tk.lists[w].bar_planes, r.title_bar_height);
}

void NavigateMenu(KbEdit& s, int height, int offset) {
  NavigateByKeys(s, height, offset);
  const CurrentEvent& e = s.tk.events.current;
  const toolkit::WindowRecord& r = toolkit::Window(s.tk, toolkit::CurrentWindow(s.tk));
  const int rows = s.tk.lists[toolkit::CurrentWindow(s.tk)].rows;
  // With height 20, offset 25 and 8 rows, this accepts y1 + 26 to y1 + 209. The edges give rows 0
  // and 9, which SelectByMouse clamps to 1 and 8.
  if (e.kind == toolkit::kEventMouse && e.code != 0 && e.y > r.y1 + 25 && e.y < r.y1 + height * rows + offset + 25)
    SelectByMouse(s, height, offset, offset);
}

void KbDrawMainMenu(KbEdit& s) {
  TallBar tall(s);
  const toolkit::WindowRecord& r = toolkit::Window(s.tk, kMainMenu);
  const toolkit::ListRecord& l = s.tk.lists[kMainMenu];
  toolkit::CursorHidden hidden(s.tk.cursor);
  DrawCloseBox(s, kMainMenu);
  // Double-size letters take two cells: what fits between the frames is shown.
  const std::size_t width = static_cast<std::size_t>(std::max(0, (r.x2 - r.x1 - 16) / 16));
  s.tk.text.SetColours(0, r.fill_colour);
  for (int i = 0; i < kMainMenuItems; ++i)
    s.tk.text.DrawBigText(static_cast<std::int16_t>(r.x1 + 10), static_cast<std::int16_t>(r.y1 + 32 + 22 * (i + l.first_row)),
                          GetMessageText(s, kMainMenuFirstMessage + i).substr(0, width));
  // A freshly drawn menu has no bar, so a single inversion shows it; it comes last so that it
  // covers the finished text.
  InvertMenuBar(s, 22, 8, kMainMenu);
}

void KbHandleMainMenu(KbEdit& s) {
  TallBar tall(s);
  CurrentEvent& e = s.tk.events.current;
  if (e.kind == toolkit::kEventNone) return;
  const std::uint8_t hit = toolkit::TitleBarHit(s.tk);
  const toolkit::WindowRecord& r = toolkit::Window(s.tk, kMainMenu);
  NavigateByKeys(s, 22, 8);
  if (e.kind == toolkit::kEventMouse && e.code > 1 && e.y > r.y1 + 28) SelectByMouse(s, 22, 8, 9);
  // Tested after SelectByMouse, which may just have turned this same event into Enter.
  if (IsCharacter(e, keys::kCharEnter)) {
    switch (CurrentBaseItem(s)) {
      case 1:
        s.function_key = 0;
        KbOpenContextHelp(s);
        return;
      case kElementBaseItem:
      case kStandardBaseItem: EnterBase(s, CurrentBaseItem(s)); return;
      // The kind is still a character, so changing the code alone makes the Esc test below
      // succeed.
      default: e.code = keys::kCharEsc; break;  // leave: as Esc
    }
  }
  if (IsCharacter(e, keys::kCharEsc) || hit == 0) {
    toolkit::AnimateTitleButton(s.tk, 0);
    // The quit code goes into the ring's own entry, not into the fetched copy that e refers to.
    s.tk.events.entries[toolkit::NextEventIndex(s.tk.events)].code = toolkit::kQuitCode;
  }
}

void ShowMainMenu(KbEdit& s) {
  toolkit::PopAllWindows(s.tk);
  // Only the menu is pushed; the backdrop is painted first and never becomes a window that
  // receives events.
  toolkit::DrawWindow(s.tk, toolkit::Window(s.tk, kBackdrop));
  toolkit::DrawWindow(s.tk, toolkit::Window(s.tk, kMainMenu));
  toolkit::PushWindow(s.tk, kMainMenu);
  KbDrawMainMenu(s);
}

void DrawBaseMenu(KbEdit& s, std::uint8_t w) {
  const toolkit::WindowRecord& r = toolkit::Window(s.tk, w);
  // Captions have consecutive numbers: item 3 is message 46 in the element menu and 72 in the
  // standard one.
  const int first = w == kElcMenu ? 44 : 70;
  toolkit::CursorHidden hidden(s.tk.cursor);
  DrawCloseBox(s, w);
  s.tk.text.SetColours(0, r.fill_colour);
  for (int i = 0; i < s.tk.lists[w].rows; ++i)
    s.tk.text.DrawTextTransparent(static_cast<std::int16_t>(r.x1 + 10), static_cast<std::int16_t>(r.y1 + 45 + 20 * i),
                                  GetMessageText(s, first + i));
  InvertMenuBar(s, kBaseMenuRow, kBaseMenuOffset, w);
}

void HandleBaseMenu(KbEdit& s) {
  CurrentEvent& e = s.tk.events.current;
  if (e.kind == toolkit::kEventNone) return;
  const std::uint8_t w = toolkit::CurrentWindow(s.tk);
  const bool elements = w == kElcMenu;
  const std::uint8_t hit = toolkit::TitleBarHit(s.tk);
  NavigateMenu(s, kBaseMenuRow, kBaseMenuOffset);
  bool leave = IsCharacter(e, keys::kCharEsc) || hit == 0;
  if (e.state == toolkit::kStateEnter) {
    // Items 1 to 3 match in both menus. The element menu has the library as an extra item 4, so
    // its browse, store, compaction and leave items are 5 to 8 where the standard menu has 4 to 7.
    switch (s.tk.lists[w].selected) {
      case 1:
        if (elements) ClearElcForm(s);
        else ClearStdForm(s);
        RisingSweep();
        break;
      case 2: MenuToWindow(s, elements ? kElcForm : kStdForm); return;
      case 3: OpenFirstTexts(s, elements); return;
      case 4: ListToWindow(s, elements ? kLibraryWindow : kStdBrowse); return;
      case 5:
        if (elements) ListToWindow(s, kElcBrowse);
        else OpenStoreWindow(s);
        return;
      case 6:
        if (elements) OpenStoreWindow(s);
        else RunCompaction(s);
        return;
      case 7:
        if (elements) RunCompaction(s);
        leave = !elements;
        break;
      case 8: leave = true; break;
      default: break;
    }
  }
  if (!leave) return;
  toolkit::AnimateTitleButton(s.tk, 0);
  ShowMainMenu(s);
}

void HandleListWindow(KbEdit& s) {
  const bool pick = s.pick_request;
  // Cleared before the call, so one request makes one pick and a request raised during the call is
  // kept for the next event.
  s.pick_request = false;
  toolkit::HandleGroupList(s.tk, s.dictionary, [&s](std::string_view item, int entry) { KbAppendToField(s, item, entry); },
                           pick);
}

void OpenWindowOnTop(KbEdit& s, std::uint8_t w, std::uint8_t title_colour) {
  // The draw routine called below gets no window number, so w is already on top of the stack when
  // it runs.
  toolkit::PushWindow(s.tk, w);
  toolkit::DrawWindow(s.tk, toolkit::Window(s.tk, w));
  s.tk.windows.draw_table[w]();
  // The title colour goes through the shared text state and is set to 0 afterwards, or later text
  // would inherit it.
  s.tk.text.state().foreground = title_colour;
  toolkit::DrawWindowTitle(s.tk, toolkit::Window(s.tk, w));
  s.tk.text.state().foreground = 0;
}

void ReturnToDictionary(KbEdit& s) {
  // The animation names no window, so it has to run before the pop.
  toolkit::AnimateTitleButton(s.tk, 0);
  toolkit::PopWindow(s.tk);
  OpenWindowOnTop(s, kDictionaryRoot);
}

}  // namespace kbedit
