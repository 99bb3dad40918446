// The file catalogue.
#include "piceditor/file_catalogue.h"

#include <algorithm>
#include <array>
#include <map>
#include <optional>

#include "pc/dos/dos.h"
#include "pc/input/key_table.h"
#include "pc/input/keyboard.h"
#include "pc/input/mouse.h"
#include "piceditor/editor_config.h"
#include "piceditor/editor_messages.h"
#include "piceditor/drawing_area.h"
#include "piceditor/picture_names.h"
#include "piceditor/editor_services.h"
#include "piceditor/picture_editor.h"
#include "piceditor/screen_furniture.h"
#include "pictoolkit/activity_lamp.h"
#include "pictoolkit/boxes.h"
#include "pictoolkit/fonts.h"
#include "pictoolkit/icons.h"
#include "pictoolkit/line_editor.h"
#include "pictoolkit/message_line.h"
#include "pictoolkit/message_text.h"
#include "pictoolkit/save_under.h"
#include "pictoolkit/scroll_bar.h"
#include "pictoolkit/status_line.h"
#include "pictoolkit/text_window.h"
#include "pictoolkit/window_buttons.h"

namespace piceditor {
namespace {

namespace keys = pc::keys;

// In DOS attribute bits this is every kind of entry except volume labels: read-only, hidden,
// system, directory and archive. FindFileNames drops the directories again.
constexpr std::uint8_t kFindAttributes = 0x37;
constexpr int kLampX = 150, kLampY = 100;
constexpr int kBoxX = 100, kBoxY = 100, kBoxW = 450, kBoxH = 180;

struct PictureKind {
  int code;
  std::string_view mask;
};
// The order is that of the choice list of file kinds: item n of the list is entry n - 1 here. The
// two have to be changed together.
constexpr std::array<PictureKind, 5> kPictureKinds = {{
    {kCodePcxPicture, "*.pcc"},
    {kCodeImaPicture, "*.ima"},
    {kCodePutPicture, "*.put"},
    {kCodeSlideShow, "*.mov"},
    {kCodeTextFile, "*.txt"},
}};

// Each row gives the command item, where its value lies in the settings, the prompt and its x, the
// x of the input, the greatest length, whether it is a number, and the range of a number. Item 2
// has no row, so SettingOf gives null for it.
constexpr std::array<Setting, 6> kSettings = {{
    {1, kCaptureMask, kNamePrompt, 120, 260, 8, false, 0, 0},
    {3, kPictureDirectory, kDirectoryPrompt, 20, 120, 43, false, 0, 0},
    {4, kStampDirectory, kDirectoryPrompt, 20, 120, 43, false, 0, 0},
    {5, kStampSetName, kNamePrompt, 120, 260, 8, false, 0, 0},
    {6, kWindowWidth, kWidthPrompt, 170, 390, 4, true, 1, 499},
    {7, kWindowHeight, kHeightPrompt, 170, 390, 4, true, 1, 239},
}};

// The fixed lists: their message and item count.
struct FixedList {
  int category, message, count;
};
// A category in this table shows a fixed list from a message; one that is not listed here shows
// files. The count must agree with the message, as BuildList cuts or pads the list to it.
constexpr std::array<FixedList, 3> kFixedLists = {{
    {3, kBlockOperationList, 8},
    {5, kPlacingModeList, 5},
    {6, kCommandList, 7},
}};

const FixedList* FixedListOf(int category) {
  for (const FixedList& f : kFixedLists)
    if (f.category == category) return &f;
  return nullptr;
}

// Keeps a list within both its limits, the number of items and the total of characters, where each
// item counts one more than its length. A refused item leaves the list and the total unchanged.
bool AddItem(std::vector<std::string>& items, std::size_t& characters, std::string_view item) {
  if (items.size() >= kMaxListItems || characters + item.size() + 1 > kMaxListCharacters) return false;
  items.emplace_back(item);
  characters += item.size() + 1;
  return true;
}

std::uint16_t Key(std::uint8_t scan, std::uint8_t character = 0) { return KeyOf(scan, character); }
// What a click that only moved the choice gives: no command, a redraw.
constexpr std::uint16_t kMovedChoice = 0xFF00;

// The dialog's run: its screen, its columns and its events.
class Catalogue {
 public:
  // The caller's name and code are held by reference and written directly. The name changes when a
  // file is taken and at no other time.
  Catalogue(Editor& e, std::string& name, int& code) : e_(e), name_(name), code_(code) {}

  void Run() {
    pictoolkit::ShowHelpKeyHint(e_.kit, 0);
    // These lists are read once and kept, as they are needed again each time a list is opened.
    for (const int m : {kCategoryNames, kBlockOperationList, kPlacingModeList, kCommandList})
      texts_[m] = MessageText(m);
    imaging::KitBuffer under = pictoolkit::AllocSaveUnder(e_.kit, 450, 190);
    // The saved rectangle has to cover the whole window, because the same one is put back at the
    // end. It is taken before DrawWindow draws over it.
    pictoolkit::SaveUnder(e_.kit, 100, 80, 450, 190, under);
    DrawWindow();
    category_ = e_.config.ReadWord(kLastCategory);
    // The word in the settings may hold something outside the categories; such a value falls back
    // to the first one.
    if (category_ < 1 || category_ > kCategoryCount) category_ = 1;
    // 0 tells the caller that nothing was chosen, and stays unless Take sets another code.
    code_ = 0;
    CategoryColumn();
    pictoolkit::LoadFont(e_.kit, pictoolkit::kNormalFont);
    pictoolkit::RestoreUnder(e_.kit, 100, 80, under);
    pictoolkit::FreeScreenBuffer(under);
    pictoolkit::ClearStatusLine(e_.kit);
  }

 private:
  std::string MessageText(int number) {
    pictoolkit::MessageLine line{};
    // A message that cannot be read gives an empty text, which SplitItems turns into an empty
    // list.
    if (pictoolkit::ReadMessageLine(e_.kit, e_.kit.message_file, number, line) != 1) return {};
    return std::string(line.data());
  }

  void DrawWindow() {
    std::string title = MessageText(kCatalogueTitle);
    pictoolkit::DrawWindowBox(e_.kit, kBoxX, kBoxY, kBoxW, kBoxH, 1, 7, title, pictoolkit::kSubtitleButtons);
    pictoolkit::DrawWindowBox(e_.kit, kBoxX, kBoxY, kBoxW, kBoxH, -1, 7, title, "");
    DrawFlatBar(e_, 103, 125, 330, 230, 15, 0);
    DrawFlatBar(e_, 333, 125, 518, 230, 15, 0);
    pictoolkit::DrawIcon(e_.kit, 470, 241, pictoolkit::kIconEsc);
    pictoolkit::LoadFont(e_.kit, pictoolkit::kNormalFont);
    const auto names = SplitItems(texts_[kCategoryNames]);
    e_.kit.services.set_text_colour(1);
    // Bounded by the names found as well as by the category count, so a short message leaves lines
    // blank instead of reading past the list.
    for (int k = 1; k <= kCategoryCount && k <= static_cast<int>(names.size()); ++k)
      e_.kit.services.draw_text(350, 130 + 17 * (k - 1), names[static_cast<std::size_t>(k - 1)],
                                pictoolkit::kStylePlain);
  }

  // An XOR bar: a second call takes the mark away, provided that category_ has not changed in
  // between. The rows are 17 pixels apart, so category 3 starts at y 161.
  void InvertCategory() {
    e_.graph.SetColour(11);
    pictoolkit::XorBar(e_.kit, 345, 127 + 17 * (category_ - 1), 170, 15);
  }

  void ShowHelp(int after_hint) {
    pictoolkit::DrawActivityLamp(e_.kit, kLampX, kLampY, 11);
    ShowEditorWindow(e_, 100, 80, 445, 185, CatalogueHelpTopic(category_), pictoolkit::kContextHelp);
    pictoolkit::ShowHelpKeyHint(e_.kit, after_hint);
  }

  // Waits for a key or a click; a click may choose a line of the column
  // (in_list: the list) and then gives Enter for a second click on it.
  std::uint16_t WaitForEvent(bool in_list) {
    while (true) {
      if (HasMouse(e_)) {
        const pc::mouse::Status m = ReadMouse(e_);
        pc::mouse::SetPosition(m.x, m.y);
        pictoolkit::FlashPointerMark(e_.kit, m.x, m.y, m.buttons != 0);
        if (m.buttons != 0) {
          if (const auto key = Click(m.x, m.y, m.buttons, in_list)) {
            while (MouseButtons(e_) != 0) e_.kit.wait_for_input(20);
            return *key;
          }
        }
      }
      std::uint16_t key = 0;
      if (pc::keyboard::KeyWaiting(key)) {
        // One key is taken and the ones typed ahead are dropped, so a held key does not run on
        // after the redraw.
        pc::keyboard::Flush();
        return key;
      }
      pictoolkit::DrawActivityLamp(e_.kit, kLampX, kLampY, 0);
      e_.kit.wait_for_input(50);
    }
  }

  // Turns a click into the key that would do the same, so the columns handle one kind of event.
  // The title bar is tried first, then the scroll bar, the footer and the lines. No value means
  // that the click hit nothing.
  std::optional<std::uint16_t> Click(int x, int y, int buttons, bool in_list) {
    if (const int scan = pictoolkit::HitTitleBarButton(e_.kit, x, y, 100, 80, 450, 0, 2)) {
      // The title-bar button with the Alt+F1 code depends on the column: from the list it goes
      // back to the categories, and from the categories it opens the list. The one with the Enter
      // code asks for help.
      if (scan == keys::kScanAltF1) return in_list ? Key(keys::kScanEsc, keys::kCharEsc) : Key(keys::kScanEnter, keys::kCharEnter);
      if (scan == keys::kScanEnter) return Key(keys::kScanF1);
      return Key(static_cast<std::uint8_t>(scan));
    }
    const int current = in_list ? list_.chosen : category_;
    const int count = in_list ? list_.count() : kCategoryCount;
    const int hit = pictoolkit::HitVerticalScrollBar(e_.kit, x, y, kBoxX, kBoxY, kBoxW, kBoxH, current, count);
    if (hit > 255) {
      Choose(in_list, hit / 256);
      // The scan half, 0xFF, is no key that the columns or the move functions know, so the loop
      // goes round once and draws the new choice.
      return kMovedChoice;
    }
    if (hit > 0) return Key(static_cast<std::uint8_t>(hit));
    // The footer's answer goes into the character half, because the columns recognise Esc by its
    // character and not by its scan code.
    if (const int f = pictoolkit::HitFooterButton(e_.kit, x, y, 100, 80, 450, 180, 0))
      return Key(keys::kScanEsc, static_cast<std::uint8_t>(f));
    const bool left = (buttons & 1) != 0;
    if (!in_list && 345 < x && x < 515 && 85 < y && y < 240) {
      for (int k = 1; k <= kCategoryCount; ++k)
        if (127 + 17 * (k - 1) < y && y < 142 + 17 * (k - 1)) {
          // The left button on the line already chosen acts as Enter. Another button just chooses.
          if (left && k == category_) return Key(keys::kScanEnter, keys::kCharEnter);
          Choose(false, k);
          return kMovedChoice;
        }
    }
    if (in_list && 125 < x && x < 300 && 85 < y && y < 240) {
      // Lines are 13 pixels apart and counted from the first visible one: the third answers to y
      // 153 to 164. Rows below the end of the list are not tried.
      for (int l = list_.first; l <= std::min(list_.last(), list_.count()); ++l)
        if (126 + 13 * (l - list_.first) < y && y < 139 + 13 * (l - list_.first)) {
          if (left && l == list_.chosen) return Key(keys::kScanEnter, keys::kCharEnter);
          Choose(true, l);
          return kMovedChoice;
        }
    }
    return std::nullopt;
  }

  // A click chooses once the mark of the old choice is taken away.
  void Choose(bool in_list, int n) { pending_choice_ = {in_list, n}; }

  void TakePendingChoice() {
    if (!pending_choice_) return;
    const auto [in_list, n] = *pending_choice_;
    pending_choice_.reset();
    // The upper bound is held at 1 or more, since std::clamp requires that it is not below the
    // lower one, even for an empty list.
    if (in_list)
      list_.chosen = std::clamp(n, 1, std::max(1, list_.count()));
    else
      category_ = std::clamp(n, 1, kCategoryCount);
  }

  // The column's thumb and marked choice, the next event, the mark taken
  // away, and then the choice a click made.
  std::uint16_t NextEvent(bool in_list) {
    pictoolkit::DrawVerticalScrollThumb(e_.kit, kBoxX, kBoxY, kBoxW, kBoxH, in_list ? list_.chosen : category_,
                                        in_list ? list_.count() : kCategoryCount);
    // The same call sets the mark and takes it away, so the choice must stay the same between the
    // two. That is why Click leaves its choice pending and it is taken after the second call.
    const auto mark = [&] { in_list ? MarkChosen() : InvertCategory(); };
    mark();
    const std::uint16_t key = WaitForEvent(in_list);
    mark();
    TakePendingChoice();
    return key;
  }

  // The outer loop of the dialog. It ends on Esc, with code 0, or when a list closes the
  // catalogue; leaving a list with Esc comes back here.
  void CategoryColumn() {
    while (true) {
      const std::uint16_t key = NextEvent(false);
      const auto scan = static_cast<std::uint8_t>(key >> 8);
      const auto character = static_cast<std::uint8_t>(key & 0xFF);
      if (character == keys::kCharEsc) {
        code_ = 0;
        return;
      }
      // Function keys come with character 0. Without that test a typed semicolon, whose character
      // code equals the scan code of F1, could be confused with it if the halves were mixed up.
      if (scan == keys::kScanF1 && character == 0) {
        ShowHelp(0);
      } else if (character == keys::kCharEnter) {
        // Stored before the list opens, so the next catalogue starts at this category even if
        // nothing is taken from the list.
        e_.config.WriteWord(kLastCategory, static_cast<std::int16_t>(category_));
        if (OpenList()) return;
      } else {
        category_ = MoveCategory(category_, scan);
      }
    }
  }

  // The list of the chosen category; true when the catalogue is to close.
  bool OpenList() {
    pictoolkit::LoadFont(e_.kit, pictoolkit::kHintFont);
    if (!BuildList()) {
      pictoolkit::LoadFont(e_.kit, pictoolkit::kNormalFont);
      return false;
    }
    const bool closes = ListColumn();
    if (!closes) {
      ClearListPane();
      pictoolkit::LoadFont(e_.kit, pictoolkit::kNormalFont);
      pictoolkit::ShowHelpKeyHint(e_.kit, 0);
    }
    return closes;
  }

  bool FileList() const { return FixedListOf(category_) == nullptr; }

  // False when there is nothing to list (or the kind was not chosen).
  bool BuildList() {
    list_ = {};
    if (const FixedList* fixed = FixedListOf(category_)) {
      list_.items = SplitItems(texts_[fixed->message]);
      // Makes the list exactly as long as the table says, with empty items where the message falls
      // short. The kept choice, checked against the same count, then refers to an existing item.
      list_.items.resize(static_cast<std::size_t>(fixed->count));
      const int kept = e_.config.ReadWord(LastItemWord(category_));
      list_.chosen = kept >= 1 && kept <= fixed->count ? kept : 1;
      list_.first = std::max(1, list_.chosen - kVisibleLines + 1);
      e_.graph.SetFillStyle(pc::graph::kSolidFill, 7);
      e_.graph.Bar(109, 264, 268, 275);
      return true;
    }
    if (category_ == 1) {
      pictoolkit::DrawActivityLamp(e_.kit, kLampX, kLampY, 11);
      kind_ = ChooseFromList(e_, kFileKindList);
      // Esc in the choice list gives 0 and ends here, back at the categories.
      if (kind_ < 1 || kind_ > static_cast<int>(kPictureKinds.size())) return false;
      directory_ = PictureDirectory(e_);
      mask_ = PictureKindMask(kind_);
    } else {
      directory_ = StampDirectory(e_);
      mask_ = category_ == 2 ? "*.sim" : "*.fon";
    }
    list_.items = FindFileNames(JoinPath(directory_, mask_));
    // An empty list is not opened. ListColumn and Take can therefore use the chosen item without
    // testing for one.
    if (list_.items.empty()) return false;
    ShowFileCount();
    pictoolkit::ShowHelpKeyHint(e_.kit, 1);
    return true;
  }

  void ShowFileCount() {
    e_.graph.SetFillStyle(pc::graph::kSolidFill, 7);
    e_.graph.Bar(105, 240, 280, 275);
    e_.kit.services.set_text_colour(8);
    e_.kit.services.draw_message(110, 264, kFileCountLabel, pictoolkit::kStylePlain);
    e_.kit.services.set_text_colour(1);
    e_.kit.services.draw_text(240, 264, std::to_string(list_.count()), pictoolkit::kStylePlain);
  }

  void ClearListPane() {
    e_.graph.SetFillStyle(pc::graph::kSolidFill, 15);
    e_.graph.Bar(115, 126, 325, 229);
    e_.graph.SetFillStyle(pc::graph::kSolidFill, 7);
    e_.graph.Bar(109, 262, 268, 275);
  }

  void DrawLines() {
    for (int r = 0; r < kVisibleLines; ++r) {
      e_.graph.SetFillStyle(pc::graph::kSolidFill, 15);
      // Each row is cleared even when no item follows, so that scrolling or a shorter list leaves
      // no old text behind.
      e_.graph.Bar(115, 128 + 13 * r, 325, 138 + 13 * r);
      const int item = list_.first + r;
      if (item > list_.count()) continue;
      e_.kit.services.set_text_colour(1);
      e_.kit.services.draw_text(150, 128 + 13 * r, list_.items[static_cast<std::size_t>(item - 1)],
                                pictoolkit::kStylePlain);
    }
  }

  void MarkChosen() {
    e_.graph.SetColour(14);
    pictoolkit::MarkListLine(e_.kit, 85, 82, 3, list_.chosen, list_.first);
  }

  bool ListColumn() {
    // Remembers which part of the list is on the screen. The lines are redrawn when the first one
    // changes, and -1 forces it.
    int drawn_first = -1;
    while (true) {
      if (list_.first != drawn_first) {
        DrawLines();
        drawn_first = list_.first;
      }
      const std::uint16_t key = NextEvent(true);
      const auto scan = static_cast<std::uint8_t>(key >> 8);
      const auto character = static_cast<std::uint8_t>(key & 0xFF);
      if (character == keys::kCharEsc) return false;
      if (scan == keys::kScanF1 && character == 0) {
        ShowHelp(1);
      } else if (scan == keys::kScanF8 && character == 0 && FileList()) {
        if (AskQuestion(e_, kDeleteQuestion, 100, 90))
          pc::dos::Delete(JoinPath(directory_, list_.items[static_cast<std::size_t>(list_.chosen - 1)]));
        ClearListPane();
        // The list is read again whether or not the file was deleted, and for category 1 the file
        // kind is asked again. With no file left, or no kind chosen, control returns to the
        // categories.
        if (!BuildList()) return false;
        drawn_first = -1;
      } else if (character == keys::kCharEnter) {
        return Take();
      } else {
        MoveInList(list_, scan);
        // A click on the scroll bar can choose an item that is out of view. The list then starts
        // at that item, but no later than the last full page: with 20 items and 8 lines, choosing
        // 18 would start it at 13.
        if (list_.chosen < list_.first || list_.chosen > list_.last())
          list_.first = std::clamp(list_.chosen, 1, std::max(1, list_.count() - kVisibleLines + 1));
      }
    }
  }

  // Enter on the chosen item; true when the catalogue closes.
  bool Take() {
    // A file goes back as its name and a code for its type. For a fixed list the code is the
    // category itself, and the item chosen is left in the settings word of that category.
    if (FileList()) {
      name_ = list_.items[static_cast<std::size_t>(list_.chosen - 1)];
      code_ = category_ == 1 ? PictureKindCode(kind_) : category_ == 2 ? kCodeSimPicture : kCodeStampSet;
      return true;
    }
    e_.config.WriteWord(LastItemWord(category_), static_cast<std::int16_t>(list_.chosen));
    // Settings are edited here, before the catalogue closes. The save command and items without a
    // row in kSettings go straight to the caller.
    if (category_ == kCodeCommand && list_.chosen != kSavePicture)
      if (const Setting* s = SettingOf(list_.chosen)) EditSetting(*s);
    ClearListPane();
    code_ = category_;
    return true;
  }

  void EditSetting(const Setting& s) {
    const int row = list_.chosen - list_.first;
    e_.graph.SetColour(14);
    pictoolkit::XorBar(e_.kit, 130, 126 + 13 * row, 190, 13);
    std::string text = s.number ? std::to_string(e_.config.ReadWord(s.offset)) : e_.config.ReadText(s.offset);
    // A number out of range is asked for again with the rejected text still in the line. There is
    // no way out of the loop but an accepted value; texts are accepted at once.
    do {
      pictoolkit::ClearStatusLine(e_.kit);
      ShowStatusMessage(e_, s.prompt, s.prompt_x, 4);
      pictoolkit::EditLine(e_.kit, text, std::string(pictoolkit::kHintFont), s.input_x, 337, s.max_length, 8, 4, 13,
                           s.number ? pictoolkit::kDigitsOnly : pictoolkit::kAnyEditable);
      if (text.size() > static_cast<std::size_t>(s.max_length)) text.resize(static_cast<std::size_t>(s.max_length));
    } while (s.number && !SettingAccepts(s, text));
    pc::keyboard::Flush();
    pictoolkit::ClearStatusLine(e_.kit);
    // std::stoi cannot throw here, as the loop let through one to four digits and nothing else.
    if (s.number)
      e_.config.WriteWord(s.offset, static_cast<std::int16_t>(std::stoi(text)));
    else
      e_.config.WriteText(s.offset, text);
    // The colour is set again because editing may have changed it, and an XOR bar vanishes only
    // when drawn twice in the same colour.
    e_.graph.SetColour(14);
    pictoolkit::XorBar(e_.kit, 130, 126 + 13 * row, 190, 13);
  }

  Editor& e_;
  std::string& name_;
  int& code_;
  std::map<int, std::string> texts_;
  int category_ = 1;
  // Counted from 1 and set by BuildList; Take needs it afterwards to find the code of the picture.
  int kind_ = 0;
  CatalogueList list_;
  // Kept from BuildList so that F8 deletes in the directory that was listed.
  std::string directory_, mask_;
  std::optional<std::pair<bool, int>> pending_choice_;  // in the list, and which
};

}  // namespace

// Moves the choice and the first visible line together and tells whether the key was one for
// moving. An empty list is treated as having one item, so the choice does not fall below 1.
bool MoveInList(CatalogueList& l, std::uint8_t scan) {
  const int count = std::max(1, l.count());
  const auto home = [&] {
    l.chosen = 1;
    l.first = 1;
  };
  const auto end = [&] {
    l.chosen = count;
    l.first = std::max(1, count - kVisibleLines + 1);
  };
  switch (scan) {
    case keys::kScanPgUp: {
      const int last = std::max(kVisibleLines, l.last() - kVisibleLines);
      l.first = std::max(1, last - kVisibleLines + 1);
      l.chosen = l.first;
      return true;
    }
    case keys::kScanPgDn: {
      // The last page is filled up instead of running past the end. With 20 items, 8 lines and 18
      // as the last in view, last becomes 20 and the list starts at 13.
      const int last = std::min(count, l.last() + kVisibleLines);
      l.first = last < kVisibleLines + 1 ? 1 : last - kVisibleLines + 1;
      l.chosen = l.first;
      return true;
    }
    case keys::kScanDown:
      // Past the last item the choice goes round to the first, and Up from the first goes to the
      // last.
      if (l.chosen >= count) {
        home();
      } else {
        ++l.chosen;
        if (l.chosen > l.last()) ++l.first;
      }
      return true;
    case keys::kScanUp:
      if (l.chosen <= 1) {
        end();
      } else {
        --l.chosen;
        if (l.chosen < l.first) --l.first;
      }
      return true;
    case keys::kScanHome:
      home();
      return true;
    case keys::kScanEnd:
      end();
      return true;
    default:
      return false;
  }
}

// Goes round at both ends. A key that is not listed, the code of a mouse choice among them, leaves
// the category as it is.
int MoveCategory(int category, std::uint8_t scan) {
  switch (scan) {
    case keys::kScanDown:
    case keys::kScanRight:
      return category >= kCategoryCount ? 1 : category + 1;
    case keys::kScanUp:
    case keys::kScanLeft:
      return category <= 1 ? kCategoryCount : category - 1;
    case keys::kScanEnd:
      return kCategoryCount;
    case keys::kScanHome:
      return 1;
    default:
      return category;
  }
}

// Each "@" ends an item, so "a@@b@" gives "a", an empty item and "b". Splitting stops without
// notice when a limit of AddItem is reached.
std::vector<std::string> SplitItems(std::string_view text) {
  std::vector<std::string> items;
  std::size_t characters = 0;
  while (!text.empty()) {
    const std::size_t at = text.find('@');
    if (at == std::string_view::npos) break;  // the text after the last "@" is no item
    if (!AddItem(items, characters, text.substr(0, at))) break;
    text.remove_prefix(at + 1);
  }
  return items;
}

// The names keep the order in which DOS finds them. At a limit of AddItem the search ends and the
// names so far are returned.
std::vector<std::string> FindFileNames(const std::string& mask) {
  std::vector<std::string> names;
  std::size_t characters = 0;
  pc::dos::SearchRec r;
  for (auto e = pc::dos::FindFirst(mask, kFindAttributes, r); e == pc::dos::kOk; e = pc::dos::FindNext(r)) {
    if (r.attributes & pc::dos::kDirectory) continue;
    if (!AddItem(names, characters, r.name)) break;
  }
  return names;
}

// A kind outside 1 to 5 is moved to the nearest end, so the index stays inside the table.
int PictureKindCode(int kind) { return kPictureKinds[static_cast<std::size_t>(std::clamp(kind, 1, 5) - 1)].code; }

std::string_view PictureKindMask(int kind) {
  return kPictureKinds[static_cast<std::size_t>(std::clamp(kind, 1, 5) - 1)].mask;
}

const Setting* SettingOf(int item) {
  for (const Setting& s : kSettings)
    if (s.item == item) return &s;
  return nullptr;
}

// Takes digits alone, at most four of them, so the value stays below 10000 and cannot overflow.
// For the window width, 1 to 499, "499" and "0499" pass, while "500", "0" and an empty text are
// refused.
bool SettingAccepts(const Setting& s, std::string_view typed) {
  if (!s.number) return true;
  if (typed.empty() || typed.size() > 4) return false;
  int value = 0;
  for (const char c : typed) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  return s.low <= value && value <= s.high;
}

void FileCatalogue(Editor& e, std::string& name, int& code) {
  Catalogue(e, name, code).Run();
}

}  // namespace piceditor
