#include "shell/catalogue.h"

#include "pc/input/key_table.h"
#include "shell/message_texts.h"
#include "shell/shell_frame.h"
#include "tests/shell/shell_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace toolkit;

// A dictionary of `groups` groups: the directory groups list the groups that
// follow them (as far as there are any), every leaf group has three names
// "Name g.k", group `long_group` has `long_rows`.
formats::DictionaryFile MakeDictionary(int groups, int long_group = -1, int long_rows = 0) {
  formats::DictionaryFile d;
  const auto branch_rows = [&](int g) {
    const int last = g == 1 ? 16 : g == 17 ? 26 : 34;
    return std::min(last, groups - 1) - g;
  };
  for (int g = 0; g < groups; ++g) {
    formats::DictionaryGroup group;
    group.title = "Group " + std::to_string(g);
    if (formats::IsDirectoryGroup(static_cast<std::size_t>(g))) {
      group.rows = static_cast<std::uint8_t>(branch_rows(g));
    } else {
      group.first = static_cast<std::int16_t>(d.entries.size());
      const int n = g == long_group ? long_rows : 3;
      for (int k = 1; k <= n; ++k) {
        formats::DictionaryEntry e;
        e.code = "C" + std::to_string(k);
        e.name = "Name " + std::to_string(g) + "." + std::to_string(k);
        d.entries.push_back(e);
      }
      group.rows = static_cast<std::uint8_t>(n);
    }
    d.groups.push_back(group);
  }
  return d;
}

struct Picked {
  std::string text;
  int entry;
};

class CatalogueTest : public shell_test::ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    UseDictionary(MakeDictionary(36, 28, 30));
  }
  void UseDictionary(formats::DictionaryFile d) {
    ASSERT_EQ(formats::CheckDictionary(d), "");
    s->dictionary = std::move(d);
    shell::LoadMessageTexts(*s);
    shell::InitHandlerTables(*s);
    shell::InitKeyBar(*s);
    s->tk.delay = [](int) {};
    s->append_to_field = [this](std::string_view text, int entry) { picked.push_back({std::string(text), entry}); };
    ClearWindowStack(s->tk);
  }
  // Opens list w on top of the given windows, as the main menu opens 37.
  void Open(std::uint8_t w, std::initializer_list<std::uint8_t> below = {}) {
    ClearWindowStack(s->tk);
    for (const auto b : below) PushWindow(s->tk, b);
    PushWindow(s->tk, w);
    DrawWindow(s->tk, Window(s->tk, w));
    s->tk.windows.draw_table[w]();
  }
  // What the event loop does with one event.
  void Send(std::uint8_t kind, std::uint8_t code, int x = 0, int y = 0) {
    s->tk.events.current = {kind, code, static_cast<std::int16_t>(x), static_cast<std::int16_t>(y),
                            static_cast<std::uint16_t>(kind * 256 + code)};
    if (shell::HandleFunctionKey(*s) || shell::SwitchWindowByEvent(*s)) return;
    s->tk.windows.event_table[CurrentWindow(s->tk)]();
  }
  void Key(std::uint8_t scan) { Send(kEventExtended, scan); }
  void Enter() { Send(kEventCharacter, pc::keys::kCharEnter); }
  void Esc() { Send(kEventCharacter, pc::keys::kCharEsc); }
  // A press with the button held on row `row` of the catalogue rectangle.
  void PressRow(int row) { Send(kEventMouse, 0x81, 400, 23 + 19 + 10 * row + 5); }
  std::int16_t Selected() { return s->tk.lists[CurrentWindow(s->tk)].selected; }
  // Pixels of row `row` (from 1) of the list that are not the paper colour.
  int Marked(int row) {
    int n = 0;
    const int top = 23 + 29 + 10 * (row - 1);
    for (int y = top; y < top + 10; ++y)
      for (int x = 352; x < 616; ++x) n += screen.Pixel(x, y) != 15;
    return n;
  }
  // The row that the selection bar covers, 0 for none.
  int BarRow(int rows) {
    int found = 0;
    for (int r = 1; r <= rows; ++r)
      if (Marked(r) > 264 * 10 / 2) found = found == 0 ? r : -1;
    return found;
  }

  std::vector<Picked> picked;
};

TEST(CatalogueTree, ChildAndParentLists) {
  struct Case { std::uint8_t w; int row; std::uint8_t child; };
  const Case children[] = {{37, 1, 0},  {37, 2, 1},  {37, 3, 17}, {37, 4, 27}, {37, 6, 29}, {37, 7, 35},
                           {37, 8, 37}, {37, 0, 37}, {1, 1, 2},   {1, 15, 16}, {1, 16, 1},  {17, 9, 26},
                           {17, 10, 17}, {29, 5, 34}, {29, 6, 29}, {5, 2, 5},   {0, 1, 0},   {35, 1, 35}};
  for (const auto& c : children) EXPECT_EQ(shell::ChildList(c.w, c.row), c.child) << int(c.w) << " row " << c.row;
  struct Up { std::uint8_t w, parent; };
  const Up parents[] = {{2, 1},   {16, 1},  {18, 17}, {26, 17}, {30, 29}, {34, 29}, {0, 37}, {1, 37},
                        {17, 37}, {27, 37}, {28, 37}, {29, 37}, {35, 37}, {37, 37}};
  for (const auto& p : parents) EXPECT_EQ(shell::ParentList(p.w), p.parent) << int(p.w);
  for (const std::uint8_t w : {1, 17, 29, 37}) EXPECT_FALSE(shell::IsLeafList(w));
  for (const std::uint8_t w : {0, 2, 16, 18, 27, 28, 35}) EXPECT_TRUE(shell::IsLeafList(w));
}

TEST_F(CatalogueTest, EnterWalksDownEscUpAndSelectionsSurvive) {
  Open(shell::kCatalogueMenu, {shell::kIndicatorsWindow});
  EXPECT_EQ(BarRow(7), 1);
  Key(pc::keys::kScanDown);  // Down: group 1
  EXPECT_EQ(BarRow(7), 2);
  Enter();
  EXPECT_EQ(CurrentWindow(s->tk), 1);
  EXPECT_EQ(s->tk.windows.stack.depth, 2);  // in the place of the group menu
  EXPECT_EQ(WindowBelowTop(s->tk), shell::kIndicatorsWindow);
  EXPECT_EQ(std::string_view(s->tk.lists[1].items + 1, 7), "Group 2");
  Key(pc::keys::kScanDown);
  Key(pc::keys::kScanDown);
  Enter();  // row 3: group 4
  EXPECT_EQ(CurrentWindow(s->tk), 4);
  EXPECT_GT(Marked(2), 0);  // its three names
  EXPECT_EQ(Marked(4), 0);
  Enter();  // a list of names opens itself again
  EXPECT_EQ(CurrentWindow(s->tk), 4);
  Esc();
  EXPECT_EQ(CurrentWindow(s->tk), 1);
  EXPECT_EQ(Selected(), 3);
  EXPECT_EQ(BarRow(15), 3);
  Esc();
  EXPECT_EQ(CurrentWindow(s->tk), shell::kCatalogueMenu);
  EXPECT_EQ(BarRow(7), 2);
  Esc();  // the group menu stays
  EXPECT_EQ(CurrentWindow(s->tk), shell::kCatalogueMenu);
  EXPECT_EQ(s->tk.windows.stack.depth, 2);
  // The close box leads up as Esc does.
  Enter();
  Send(kEventMouse, 0x81, 328 + 10, 23 + 10);
  EXPECT_EQ(CurrentWindow(s->tk), shell::kCatalogueMenu);
  EXPECT_TRUE(picked.empty());
}

TEST_F(CatalogueTest, SelectionKeysAndMouse) {
  Open(5);
  const std::string first = testing_pc::Region(screen, 328, 23, 312, 304);
  struct Step { std::uint8_t kind, code; int y; int selected; };
  const int row3 = 23 + 19 + 30 + 5;
  const Step steps[] = {
      {kEventExtended, pc::keys::kScanUp, 0, 1},     // Up on row 1
      {kEventExtended, pc::keys::kScanDown, 0, 2},
      {kEventExtended, pc::keys::kScanEnd, 0, 3},
      {kEventExtended, pc::keys::kScanDown, 0, 3},     // Down on the last row
      {kEventExtended, pc::keys::kScanHome, 0, 1},
      {kEventExtended, pc::keys::kScanPgDn, 0, 3},
      {kEventExtended, pc::keys::kScanPgUp, 0, 1},
      {kEventMouse, 0x81, row3, 3},   // a press on row 3
      {kEventMouse, 0x02, 23 + 19 + 10 + 5, 3},  // a release selects nothing
      {kEventMouse, 0x80, 23 + 19 + 25, 2},      // a drag with the button held
      {kEventMouse, 0x81, 300, 3},    // below the last row: the last row
  };
  for (const auto& st : steps) {
    Send(st.kind, st.code, 400, st.y);
    EXPECT_EQ(Selected(), st.selected) << int(st.kind) << "/" << int(st.code);
    EXPECT_EQ(BarRow(3), st.selected);
  }
  Key(pc::keys::kScanHome);
  EXPECT_EQ(testing_pc::Region(screen, 328, 23, 312, 304), first);  // the bar moved back exactly
  PressRow(1);  // a press on the selected row opens it like Enter: the list again
  EXPECT_EQ(CurrentWindow(s->tk), 5);
  EXPECT_TRUE(picked.empty());
  EXPECT_EQ(testing_pc::Region(screen, 328, 23, 312, 304), first);
}

TEST_F(CatalogueTest, PressOnTheSelectedRowOfADirectoryOpensTheGroup) {
  Open(17);
  PressRow(4);
  EXPECT_EQ(CurrentWindow(s->tk), 17);
  PressRow(4);
  EXPECT_EQ(CurrentWindow(s->tk), 21);
}

TEST_F(CatalogueTest, ButtonOneAndF6TransferTheSelectedName) {
  Open(5, {shell::kIndicatorsWindow});
  Key(pc::keys::kScanDown);
  Key(pc::keys::kScanF6);  // F6
  ASSERT_EQ(picked.size(), 1u);
  EXPECT_EQ(picked[0].text, "Name 5.2");
  EXPECT_EQ(picked[0].entry, s->dictionary.groups[5].first + 1);
  Send(kEventMouse, 0x81, 639 - 24 + 8, 23 + 10);  // title button 1
  ASSERT_EQ(picked.size(), 2u);
  EXPECT_EQ(picked[1].text, "Name 5.2");
  // A click on the F6 button of the key bar reaches the list too.
  Send(kEventMouse, 0x81, 5 * 80 + 40, 340);
  ASSERT_EQ(picked.size(), 3u);
  EXPECT_EQ(CurrentWindow(s->tk), 5);
  EXPECT_EQ(Selected(), 2);
  // The pick into a field goes to the window below only through the hook.
  EXPECT_EQ(WindowBelowTop(s->tk), shell::kIndicatorsWindow);
}

TEST_F(CatalogueTest, NoTransferFromListsOfGroups) {
  for (const std::uint8_t w : {std::uint8_t{1}, std::uint8_t{17}, std::uint8_t{29}, shell::kCatalogueMenu}) {
    Open(w);
    Key(pc::keys::kScanF6);
    Send(kEventMouse, 0x81, 639 - 24 + 8, 23 + 10);
    Send(kEventMouse, 0x81, 5 * 80 + 40, 340);
    EXPECT_EQ(CurrentWindow(s->tk), w);
  }
  EXPECT_TRUE(picked.empty());
}

TEST_F(CatalogueTest, LongGroupStaysWithinTheWindow) {
  ClearWindowStack(s->tk);
  PushWindow(s->tk, 28);
  DrawWindow(s->tk, Window(s->tk, 28));
  const std::string frame = testing_pc::Region(screen, 328, 322, 312, 28);
  const std::string right = testing_pc::Region(screen, 632, 47, 8, 280);
  s->tk.windows.draw_table[28]();
  EXPECT_EQ(testing_pc::Region(screen, 328, 322, 312, 28), frame);  // nothing on the frame or below
  EXPECT_EQ(testing_pc::Region(screen, 632, 47, 8, 280), right);
  EXPECT_EQ(shell::ShownRows(*s, 28), 27);
  EXPECT_GT(Marked(27), 0);
  Key(pc::keys::kScanEnd);  // End: the last row shown
  EXPECT_EQ(Selected(), 27);
  EXPECT_EQ(testing_pc::Region(screen, 328, 322, 312, 28), frame);
  Key(pc::keys::kScanF6);
  ASSERT_EQ(picked.size(), 1u);
  EXPECT_EQ(picked[0].text, "Name 28.27");
}

TEST_F(CatalogueTest, LongNamesAreCutToTheWindow) {
  formats::DictionaryFile d = MakeDictionary(36);
  d.entries[0].name = std::string(40, 'W');
  UseDictionary(std::move(d));
  ClearWindowStack(s->tk);
  PushWindow(s->tk, 0);
  DrawWindow(s->tk, Window(s->tk, 0));
  const std::string right = testing_pc::Region(screen, 632, 47, 8, 280);
  s->tk.windows.draw_table[0]();
  EXPECT_GT(Marked(2), 0);
  EXPECT_EQ(testing_pc::Region(screen, 632, 47, 8, 280), right);  // 36 characters, the frame untouched
}

TEST_F(CatalogueTest, MissingGroupsGiveEmptyLists) {
  UseDictionary(MakeDictionary(10));
  Open(shell::kCatalogueMenu);
  Key(pc::keys::kScanEnd);  // row 7: group 35, which this dictionary does not have
  Enter();
  EXPECT_EQ(CurrentWindow(s->tk), 35);
  EXPECT_EQ(shell::ShownRows(*s, 35), 0);
  EXPECT_EQ(BarRow(3), 0);
  Key(pc::keys::kScanDown);
  Key(pc::keys::kScanEnd);
  Key(pc::keys::kScanF6);
  PressRow(1);
  EXPECT_EQ(Selected(), 1);
  EXPECT_TRUE(picked.empty());
  Esc();
  EXPECT_EQ(CurrentWindow(s->tk), shell::kCatalogueMenu);
}

TEST_F(CatalogueTest, WithoutTheFieldHookNothingHappens) {
  s->append_to_field = nullptr;
  Open(0);
  Key(pc::keys::kScanF6);
  EXPECT_EQ(CurrentWindow(s->tk), 0);
}

TEST_F(CatalogueTest, ListIsDrawnBeneathTheWindowOnTop) {
  // Leaving the wide formula window draws the list beneath it again first.
  ClearWindowStack(s->tk);
  PushWindow(s->tk, shell::kCatalogueMenu);
  PushWindow(s->tk, shell::kFormulasWindow);
  DrawWindow(s->tk, Window(s->tk, shell::kCatalogueMenu));
  s->tk.windows.draw_table[shell::kCatalogueMenu]();
  EXPECT_EQ(BarRow(7), 1);
  EXPECT_GT(Marked(7), 0);
  EXPECT_EQ(CurrentWindow(s->tk), shell::kFormulasWindow);
}

}  // namespace

namespace {

// The shell loads myu.bin through the routine the editor starts with: a
// write of the dictionary cut short is finished (or undone) first.
class DictionaryLoad : public pc_test::DriveTest {};

TEST_F(DictionaryLoad, AnInterruptedWriteIsFinishedOrUndoneBeforeTheLoad) {
  auto old_dictionary = MakeDictionary(36);
  auto new_dictionary = old_dictionary;
  new_dictionary.entries[0].name = "Renamed";
  const auto bytes = [](const formats::DictionaryFile& d) {
    const auto encoded = formats::EncodeDictionaryFile(d);
    return std::string(encoded.begin(), encoded.end());
  };
  // Cut after the old file went aside: the new one is put in place.
  Put("myu.old", bytes(old_dictionary));
  Put("myu.tmp", bytes(new_dictionary));
  EXPECT_EQ(toolkit::LoadDictionaryOrStop().entries, new_dictionary.entries);
  EXPECT_EQ(Get("myu.bin") + Get("MYU.BIN"), bytes(new_dictionary));
  EXPECT_FALSE(Exists("myu.old") || Exists("MYU.OLD") || Exists("myu.tmp") || Exists("MYU.TMP"));
  // Cut while the new one was written: the old one stays.
  Put("myu.tmp", bytes(old_dictionary).substr(0, 100));
  EXPECT_EQ(toolkit::LoadDictionaryOrStop().entries, new_dictionary.entries);
  EXPECT_FALSE(Exists("myu.tmp") || Exists("MYU.TMP"));
}

}  // namespace
