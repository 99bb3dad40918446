// The System menu.
#include "viewer/system_menu.h"

#include <algorithm>
#include <optional>

#include "pc/dos/dos.h"
#include "pc/input/key_table.h"
#include "pc/input/keyboard.h"
#include "pc/input/mouse.h"
#include "pictoolkit/activity_lamp.h"
#include "pictoolkit/boxes.h"
#include "pictoolkit/fonts.h"
#include "pictoolkit/icons.h"
#include "pictoolkit/line_editor.h"
#include "pictoolkit/save_under.h"
#include "pictoolkit/scroll_bar.h"
#include "pictoolkit/status_line.h"
#include "pictoolkit/window_buttons.h"
#include "viewer/archives.h"
#include "viewer/normal_run.h"
#include "viewer/screen_viewer.h"
#include "viewer/status_hints.h"
#include "viewer/text_window_viewer.h"

namespace viewer {
namespace {

namespace dos = pc::dos;
namespace keys = pc::keys;

constexpr int kItemFontColour = 1;
constexpr int kItemBarColour = 11;
constexpr int kRowBarColour = 14;
// Characters a directory on the command lines may not hold.
constexpr char kNotInDirectory[] = " *?<>|+,;=\"/";

// A key word holds the scan code in the high byte and the character in the low one. Scan 0x3B
// gives 0x3B00: character 0, which the loops below read as "look at the scan code".
std::uint16_t Scan(std::uint8_t scan) { return static_cast<std::uint16_t>(scan << 8); }

// One run of the dialog. `ItemLoop` handles the items on the right and calls `OpenList` for the
// list on the left; both take their input from `WaitKey`, which turns clicks into keys, so the
// loops deal with keys alone. They share `item_`, `list_` and `choices_`. The click handlers move
// the bar themselves and return 0 when no key is to follow.
class SystemMenuRun {
 public:
  SystemMenuRun(Viewer& v, int x, int y) : v_(v), kit_(v.kit), x_(x), y_(y) {}

  int Run(std::string& name) {
    // The saved area is 190 rows high because the box of 170 rows begins 20 rows below y. It must
    // be saved before `DrawFrame` draws, and whichever way `ItemLoop` ends, the screen is put back
    // and the buffer freed here.
    imaging::KitBuffer under = pictoolkit::AllocSaveUnder(kit_, 450, 190);
    pictoolkit::SaveUnder(kit_, x_, y_, 450, 190, under);
    DrawFrame();
    const int code = ItemLoop(name);
    pictoolkit::RestoreUnder(kit_, x_, y_, under);
    pictoolkit::FreeScreenBuffer(under);
    return code;
  }

 private:
  void Font(std::string_view font) {
    // The service hooks may be unset, in which case the call is passed over and the dialog still
    // runs.
    if (kit_.services.load_font) kit_.services.load_font(std::string(font));
  }
  void Text(int x, int y, int colour, const std::string& text) {
    if (kit_.services.set_text_colour) kit_.services.set_text_colour(colour);
    if (kit_.services.draw_text) kit_.services.draw_text(x, y, text, pictoolkit::kStyleSunken);
  }
  void Fill(int x1, int y1, int x2, int y2, int colour) {
    kit_.graph.SetFillStyle(pc::graph::kSolidFill, colour);
    kit_.graph.Bar(x1, y1, x2, y2);
  }
  void Bar(int x, int y, int width, int rows, int colour) {
    kit_.graph.SetColour(colour);
    // The bar is XORed onto the screen, so a second call with the same place, size and colour
    // takes it away again. Each change of the marked item or row therefore needs one call before
    // and one after.
    pictoolkit::XorBar(kit_, x, y, width, rows);
  }

  void StatusHint() { ShowF8Hint(v_); }

  void DrawFrame() {
    StatusHint();
    DrawPaneBox(v_, x_, y_ + 20, 450, 170, "System menu   ", "");
    // The left pane, up to x + 230, takes the choices of the open item; the right one, from x +
    // 233, the items themselves.
    Fill(x_ + 3, y_ + 45, x_ + 230, y_ + 152, 15);
    Fill(x_ + 233, y_ + 45, x_ + 422, y_ + 152, 15);
    std::string none;
    pictoolkit::DrawWindowBox(kit_, x_, y_ + 20, 450, 170, -1, 15, none, "");
    pictoolkit::DrawIcon(kit_, x_ + 370, y_ + 156, pictoolkit::kIconEsc);
    Font(pictoolkit::kNormalFont);
    const auto& items = MenuItemTexts();
    for (int k = 1; k <= kSystemMenuItems; ++k)
      Text(x_ + 250, y_ + 50 + 20 * (k - 1), kItemFontColour, items[static_cast<std::size_t>(k - 1)]);
  }

  // Item 1 has its bar at y + 47, three rows above its text at y + 50, and `ItemClick` counts its
  // rows from the same y + 47. These numbers have to change together.
  void MarkItem() { Bar(x_ + 245, y_ + 27 + 20 * item_, 170, 15, kItemBarColour); }

  // The next key, or a click turned into its key; the lamp blinks meanwhile.
  std::uint16_t WaitKey(bool in_list) {
    for (;;) {
      std::uint16_t key = 0;
      if (pc::keyboard::KeyWaiting(key)) {
        // Keys queued behind this one are dropped, so a key held down does not go on moving the
        // bar after its release.
        pc::keyboard::Flush();
        return key;
      }
      pictoolkit::DrawActivityLamp(kit_, x_ + 50, y_ + 20, 0);
      if (v_.state.mouse_present == YES_CODE) {
        pc::mouse::Status m = pc::mouse::GetStatus();
        // A press that began and ended between two polls shows no button down, so the press counts
        // are asked as well. Button 0 becomes mask 1 and button 1 mask 2, as in the status word.
        for (int button = 0; button < 2 && m.buttons == 0; ++button) {
          const pc::mouse::ButtonInfo press = pc::mouse::PressInfo(button);
          if (press.count != 0) m = {static_cast<std::uint16_t>(1 << button), press.x, press.y};
        }
        if (m.buttons != 0) {
          // The handler runs while the button is still down, at the place of the press, so the bar
          // moves at once; the release is awaited afterwards. A result of 0 means that the click
          // is dealt with or hit nothing, and the waiting goes on.
          const std::uint16_t hit = in_list ? ListClick(m.x, m.y) : ItemClick(m.x, m.y);
          while (pc::mouse::GetStatus().buttons != 0) kit_.wait_for_input(pc::clock::MsToNextTick());
          if (hit != 0) return hit;
        }
      }
      kit_.wait_for_input(70);
    }
  }

  bool OnEscButton(int mx, int my) const {
    // This must match the place of the Esc icon in `DrawFrame`, which also starts at (x + 370, y +
    // 156).
    return mx >= x_ + 370 && mx <= x_ + 436 && my >= y_ + 156 && my <= y_ + 185;
  }

  // The title-bar buttons: F1, Enter (in a list: close), first and last.
  std::uint16_t TitleButton(int mx, int my, bool in_list) {
    // The toolkit reports its buttons as scan codes, which are given other meanings here: its
    // Enter button asks for help, its Alt-F1 button opens the item or, in a list, closes it.
    const int hit = pictoolkit::HitTitleBarButton(kit_, mx, my, x_, y_ + 20, 450, 0, 0);
    switch (hit) {
      case keys::kScanEnter: return Scan(keys::kScanF1);
      case keys::kScanAltF1: return in_list ? keys::kCharEsc : keys::kCharEnter;
      case keys::kScanHome: return Scan(keys::kScanHome);
      case keys::kScanEnd: return Scan(keys::kScanEnd);
      default: return 0;
    }
  }

  std::uint16_t ItemClick(int mx, int my) {
    if (OnEscButton(mx, my)) return keys::kCharEsc;
    if (const std::uint16_t t = TitleButton(mx, my, false)) return t;
    // The test against y + 47 is needed because integer division rounds towards zero: at y + 40
    // the sum below would give -7 / 20 + 1 = 1 and pick item 1.
    if (mx < x_ + 233 || mx > x_ + 422 || my < y_ + 47) return 0;
    // At y + 67 this gives 20 / 20 + 1 = item 2.
    const int item = (my - y_ - 47) / 20 + 1;
    if (item < 1 || item > kSystemMenuItems) return 0;
    // A click on the item already marked opens it; on another one it only moves the bar.
    if (item == item_) return keys::kCharEnter;
    MarkItem();
    item_ = item;
    MarkItem();
    return 0;
  }

  std::uint16_t ListClick(int mx, int my) {
    if (OnEscButton(mx, my)) return keys::kCharEsc;
    if (const std::uint16_t t = TitleButton(mx, my, true)) return t;
    const int bar = pictoolkit::HitVerticalScrollBar(kit_, mx, my, x_, y_ + 20, 450, 170, list_.current, list_.count);
    if (bar == keys::kScanPgUp || bar == keys::kScanPgDn) return Scan(static_cast<std::uint8_t>(bar));
    // The scroll bar's answer has two forms: a page key below 256, or a position times 256. So
    // 1280 stands for choice 5, held within the list by the clamp.
    if (bar >= 256) {
      MarkRow();
      list_.current = std::clamp(bar / 256, 1, list_.count);
      // The chosen row goes to the top unless that would leave empty rows below: with 20 choices
      // and current 18, first is min(18, 13) = 13. The outer maximum keeps it at 1 for lists
      // shorter than the pane.
      list_.first = std::max(1, std::min(list_.current, list_.count - kListRows + 1));
      DrawRows();
      return 0;
    }
    if (mx < x_ + 3 || mx > x_ + 230 || my < y_ + 46) return 0;
    const int row = (my - y_ - 46) / 13;
    const int choice = list_.first + row;
    // The test of my above sets no lower edge, so it is set here: row 8 would start at y + 150 and
    // is refused, like a row below the last choice.
    if (row >= kListRows || choice > list_.count) return 0;
    if (choice == list_.current) return keys::kCharEnter;
    MarkRow();
    list_.current = choice;
    MarkRow();
    return 0;
  }

  void Help() {
    pictoolkit::WindowText text;
    // The page follows the marked item, also while its list is open: item 3 shows page 307.
    ShowTextWindowViewer(v_, x_ - 30, y_ + 10, 460, 185, kSystemMenuHelp + item_, pictoolkit::kContextHelp,
                         pictoolkit::kFullWindow, text);
    // The help window uses the status line for its own hint and clears it on closing, so the
    // menu's hint is drawn again.
    StatusHint();
  }

  int ItemLoop(std::string& name) {
    MarkItem();
    for (;;) {
      const std::uint16_t key = WaitKey(false);
      const std::uint8_t scan = static_cast<std::uint8_t>(key >> 8), ch = static_cast<std::uint8_t>(key & 0xFF);
      int next = item_;
      if (ch == keys::kCharEsc) return 0;
      if (ch == keys::kCharEnter) {
        const int code = OpenList(name);
        // Code 0 from the list means that the menu stays open; any other code ends the dialog and
        // goes to the caller unchanged.
        if (code != 0) return code;
        continue;
      }
      // Past this point only keys without a character count, since their scan code is what tells
      // them apart.
      if (ch != 0) continue;
      switch (scan) {
        case keys::kScanDown: case keys::kScanRight: next = StepItem(item_, 1); break;
        case keys::kScanUp: case keys::kScanLeft: next = StepItem(item_, -1); break;
        case keys::kScanHome: next = 1; break;
        case keys::kScanEnd: next = kSystemMenuItems; break;
        case keys::kScanF1: Help(); break;
        default: break;
      }
      // Help and unknown keys leave `next` at the current item, so the bar is not touched.
      if (next != item_) {
        MarkItem();
        item_ = next;
        MarkItem();
      }
    }
  }

  void MarkRow() {
    // A choice out of view gets no bar, which would otherwise land outside the rows. With first 4,
    // choices 4 to 11 are in view.
    if (list_.current < list_.first || list_.current >= list_.first + kListRows) return;
    // Archive names get a narrower bar than the other choices. `item_` does not change while a
    // list is open, so the bar is taken away with the width it was drawn with.
    Bar(x_ + 30, y_ + 46 + 13 * (list_.current - list_.first), item_ == kArchiveItem ? 120 : 190, 13, kRowBarColour);
  }

  void DrawRows() {
    // The fill also wipes the old bar, so the `MarkRow` at the end draws a new one and does not
    // toggle the old one off.
    Fill(x_ + 3, y_ + 45, x_ + 230, y_ + 152, 15);
    Font(pictoolkit::kHintFont);
    for (int r = 0; r < kListRows && list_.first + r <= list_.count; ++r)
      Text(x_ + 50, y_ + 48 + 13 * r, 1, choices_[static_cast<std::size_t>(list_.first + r - 1)]);
    pictoolkit::DrawVerticalScrollThumb(kit_, x_, y_ + 20, 450, 170, list_.current, list_.count);
    MarkRow();
  }

  void ShowCount() {
    // The strip is filled first, as a count that drops from 10 to 9 would leave a digit standing.
    Fill(x_ + 10, y_ + 175, x_ + 210, y_ + 185, 7);
    Font(pictoolkit::kHintFont);
    Text(x_ + 10, y_ + 174, 1, "Solut. in all - ");
    Text(x_ + 140, y_ + 174, 1, std::to_string(list_.count));
  }

  // Step 4 of the dialog: the choices of the current item. The dialog's
  // code when it closes, 0 when the item loop goes on.
  int OpenList(std::string& name) {
    const std::string directory = SolutionsDirectory(v_);
    if (item_ == kArchiveItem) {
      choices_ = ArchiveNames(directory);
      // Without archives there is nothing to list, so the whole dialog ends here and not just the
      // list.
      if (choices_.empty()) {
        name.clear();
        return 1;
      }
      list_ = {static_cast<int>(choices_.size()), 1, 1};
      ShowCount();
    } else {
      choices_ = MenuChoices(item_);
      const int count = static_cast<int>(choices_.size());
      // The stored choices are words, two bytes apart: item 3 has its word at `kMenuChoices` + 6.
      // A stored number that does not fit the list is shown as 1.
      list_ = {count, ShownChoice(v_.config.ReadWord(kMenuChoices + 2 * item_), count), 1};
      list_.first = std::max(1, std::min(list_.current, count - kListRows + 1));
    }
    DrawRows();
    for (;;) {
      const std::uint16_t key = WaitKey(true);
      const std::uint8_t scan = static_cast<std::uint8_t>(key >> 8), ch = static_cast<std::uint8_t>(key & 0xFF);
      if (ch == keys::kCharEsc) break;
      // F8 is taken only in the archive list; in the other lists it falls through to the switch,
      // which ignores it.
      if (ch == keys::kCharEnter || (ch == 0 && scan == keys::kScanF8 && item_ == kArchiveItem)) {
        if (item_ == kArchiveItem && ch == keys::kCharEnter) {
          name = choices_[static_cast<std::size_t>(list_.current - 1)];
          return YES_CODE;
        }
        if (item_ == kArchiveItem) {
          // After a deletion the list is already redrawn, so the loop just goes on; with no
          // archive left the dialog ends with code 1.
          if (!DeleteArchive(directory)) return 1;
          continue;
        }
        Choose();
        break;
      }
      if (ch != 0) continue;
      // Left empty by F1 and unknown keys, so that they do not move the list.
      std::optional<ListMove> move;
      switch (scan) {
        case keys::kScanDown: move = ListMove::kNext; break;
        case keys::kScanUp: move = ListMove::kPrevious; break;
        case keys::kScanHome: move = ListMove::kFirst; break;
        case keys::kScanEnd: move = ListMove::kLast; break;
        case keys::kScanPgUp: move = ListMove::kPageUp; break;
        case keys::kScanPgDn: move = ListMove::kPageDown; break;
        case keys::kScanF1: Help(); break;
        default: break;
      }
      if (!move) continue;
      // The bar is taken away while `list_` still holds its old place; after the move it could no
      // longer be found.
      MarkRow();
      const int first = list_.first;
      MoveInList(list_, *move);
      // The rows are redrawn only when they have shifted; otherwise the new bar is enough.
      if (first != list_.first) DrawRows();
      else MarkRow();
    }
    Fill(x_ + 3, y_ + 45, x_ + 230, y_ + 152, 15);
    return 0;
  }

  // F8 in the archive list: the archive deleted after a yes and the list
  // read again; false when no archive is left.
  bool DeleteArchive(const std::string& directory) {
    pictoolkit::WindowText text;
    if (ShowTextWindowViewer(v_, x_ - 30, y_, 480, 150, kDeleteArchiveQuestion, pictoolkit::kQuestion,
                             pictoolkit::kFullWindow, text) == YES_CODE) {
      ArchiveCommands commands;
      // The name is joined straight to the directory, which must therefore end in a backslash. The
      // text is a command line without quotes, which is why `CheckDirectory` refuses blanks and
      // redirection signs in a directory.
      commands.Run("del " + directory + choices_[static_cast<std::size_t>(list_.current - 1)] + " > " +
                   std::string(kCommandOutput));
      Fill(x_ + 10, y_ + 175, x_ + 210, y_ + 185, 7);
    }
    StatusHint();
    // The names are read again after a no as well, so the list shows what the directory holds now.
    choices_ = ArchiveNames(directory);
    if (choices_.empty()) return false;
    list_.count = static_cast<int>(choices_.size());
    // Deleting the last of 9 archives with first 2 leaves count 8, so current goes from 9 to 8 and
    // first from 2 to 1.
    list_.current = std::min(list_.current, list_.count);
    list_.first = std::max(1, std::min(list_.first, list_.count - kListRows + 1));
    ShowCount();
    DrawRows();
    return true;
  }

  // Items 2 to 5: the choice kept; a directory then edited in the status line.
  void Choose() {
    // The choice is kept before the directory is edited, so it stays even if the edit is given up.
    v_.config.WriteWord(kMenuChoices + 2 * item_, static_cast<std::int16_t>(list_.current));
    if (item_ != kDirectoriesItem) return;
    // The directory texts lie at 100 for the solutions and 200 for the libraries.
    const std::string old = v_.config.ReadText(static_cast<std::uint32_t>(100 * list_.current));
    std::string typed = old;
    const int end = pictoolkit::EditLine(kit_, typed, std::string(pictoolkit::kHintFont), 112, 335,
                                         kMaxDirectoryLength, 8, 15, 1, pictoolkit::kPathCharacters);
    // Nothing is written unless Enter ended the edit and the text changed. `CheckDirectory` alters
    // `typed`, so what is stored is the trimmed text with its backslash.
    if (end == keys::kScanEnter && typed != old) {
      if (typed.size() <= static_cast<std::size_t>(kMaxDirectoryLength) && CheckDirectory(typed)) {
        v_.config.WriteText(static_cast<std::uint32_t>(100 * list_.current), typed);
      } else {
        ShowErrorWindow(v_, kNoDirectoryMessage);
      }
    }
    StatusHint();
  }

  Viewer& v_;
  pictoolkit::ToolkitState& kit_;
  int x_, y_;
  int item_ = 1;
  // `list_.count` must equal the size of `choices_`, as current and first, counted from 1, are
  // used as indexes less one.
  ChoiceList list_;
  std::vector<std::string> choices_;
};

}  // namespace

const std::vector<std::string>& MenuItemTexts() {
  // The order must follow `SystemMenuItem`, since item k is taken from index k - 1. The vector is
  // built once, so the reference stays valid.
  static const std::vector<std::string> items = {"Solutions archive", "View modes  ", "Directories",
                                                 "Print scale   ", "Printer    "};
  return items;
}

// The place of a text in its list, counted from 1, is the number that the configuration keeps, so
// reordering the texts changes the meaning of stored choices. The archive item gives an empty list
// here, its names coming from `ArchiveNames`.
std::vector<std::string> MenuChoices(int item) {
  switch (item) {
    case kViewModesItem:
      return {"Common view     ", "Mixed view        ", "\"Blind\" view     ", "\"Jalousie\" view  ",
              "\"Center\" view   ", "\"Side\" view   "};
    case kDirectoriesItem: return {"Solutions directory", "Libraries directory"};
    case kPrintScaleItem: return {"  Scale  1 : 1", "  Scale  1 : 2", "  Scale  1 : 4"};
    case kPrinterItem: return {"  Matrix printer  ", "  Laser printer  "};
    default: return {};
  }
}

std::vector<std::string> ArchiveNames(const std::string& directory) {
  std::vector<std::string> names;
  int text = 0;
  dos::SearchRec r;
  for (dos::Error e = dos::FindFirst(directory + "*.qtx", 0x37, r); e == dos::kOk; e = dos::FindNext(r)) {
    // The search can return directories too, and one named like an archive is no archive.
    if (r.attributes & dos::kDirectory) continue;
    text += static_cast<int>(r.name.size()) + 1;
    // Whichever limit comes first ends the list. Names of 12 characters cost 13 each, so 153 of
    // them fit into 2000; names of 5 cost 6, and there the limit of 255 names is met first.
    if (text > kMaxArchiveText || static_cast<int>(names.size()) == kMaxArchives) break;
    names.push_back(r.name);
  }
  return names;
}

int ShownChoice(int stored, int count) { return stored >= 1 && stored <= count ? stored : 1; }

int StepItem(int item, int step) {
  const int next = item + step;
  return next < 1 ? kSystemMenuItems : next > kSystemMenuItems ? 1 : next;
}

void MoveInList(ChoiceList& list, ListMove move) {
  // An empty list is left alone, as a move to the last choice would set current to 0.
  if (list.count <= 0) return;
  // The highest first row that still fills the pane: 13 for 20 choices, 1 for 8 or fewer.
  const int last_first = std::max(1, list.count - kListRows + 1);
  switch (move) {
    case ListMove::kNext: list.current = list.current >= list.count ? 1 : list.current + 1; break;
    case ListMove::kPrevious: list.current = list.current <= 1 ? list.count : list.current - 1; break;
    case ListMove::kFirst: list.current = 1; break;
    case ListMove::kLast: list.current = list.count; break;
    case ListMove::kPageUp:
      list.first = std::max(1, list.first - kListRows);
      list.current = list.first;
      return;
    case ListMove::kPageDown:
      list.first = std::min(last_first, list.first + kListRows);
      list.current = list.first;
      return;
  }
  // Single steps and jumps shift the rows just far enough: Up from choice 1 of 20 goes round to 20
  // and sets first to 13. Page moves have returned already, their current row being the first in
  // view.
  if (list.current < list.first) list.first = list.current;
  if (list.current >= list.first + kListRows) list.first = list.current - kListRows + 1;
}

bool CheckDirectory(std::string& typed) {
  const auto begin = typed.find_first_not_of(' ');
  // A text of blanks alone has no first character, and `substr` would throw on that position, so
  // it becomes empty here.
  typed = begin == std::string::npos ? std::string() : typed.substr(begin, typed.find_last_not_of(' ') - begin + 1);
  if (typed.empty()) return true;
  // Blanks at the ends are gone by now, so a blank found here stands inside the text.
  if (typed.find_first_of(kNotInDirectory) != std::string::npos) return false;
  typed = WithBackslash(typed);
  dos::SearchRec r;
  const dos::Error e = dos::FindFirst(typed + "*.*", dos::kAnyFile, r);
  // "No more files" is accepted because a directory may exist and hold nothing; a path that is not
  // there gives another error.
  return e == dos::kOk || e == dos::kNoMoreFiles;
}


int RunSystemMenu(Viewer& v, int x, int y, std::string& name) {
  // The state lives for this one call, so the menu opens on item 1 each time.
  SystemMenuRun run(v, x, y);
  return run.Run(name);
}

}  // namespace viewer
