#include "viewer/system_menu.h"

#include <gtest/gtest.h>

#include "pc/input/mouse.h"
#include "screen_fixture.h"

namespace {

using viewer::ChoiceList;
using viewer::ListMove;

class SystemMenuTest : public viewer_test::ViewerScreenTest {
 protected:
  int Run(std::string& name) { return viewer::RunSystemMenu(*v_, 100, 90, name); }
  std::string Field(int offset) {
    const std::string record = Get("SYSTEM/taverlin.cfg");
    return std::string(record.c_str() + offset);
  }
  int Word(int offset) {
    const std::string record = Get("SYSTEM/taverlin.cfg");
    return static_cast<std::uint8_t>(record[offset]) | static_cast<std::uint8_t>(record[offset + 1]) << 8;
  }
};

TEST_F(SystemMenuTest, ListsMoveRoundAndByPages) {
  const struct {
    ChoiceList before;
    ListMove move;
    ChoiceList after;
  } cases[] = {
      {{3, 1, 1}, ListMove::kNext, {3, 2, 1}},
      {{3, 3, 1}, ListMove::kNext, {3, 1, 1}},        // round to the first
      {{3, 1, 1}, ListMove::kPrevious, {3, 3, 1}},    // round to the last
      {{20, 8, 1}, ListMove::kNext, {20, 9, 2}},      // the rows follow by one
      {{20, 9, 2}, ListMove::kFirst, {20, 1, 1}},
      {{20, 1, 1}, ListMove::kLast, {20, 20, 13}},
      {{20, 20, 13}, ListMove::kNext, {20, 1, 1}},
      {{20, 3, 1}, ListMove::kPageDown, {20, 9, 9}},
      {{20, 9, 9}, ListMove::kPageDown, {20, 13, 13}},  // the last page stays full
      {{20, 15, 13}, ListMove::kPageUp, {20, 5, 5}},
      {{20, 5, 5}, ListMove::kPageUp, {20, 1, 1}},
      {{6, 4, 1}, ListMove::kPageDown, {6, 1, 1}},
  };
  for (const auto& c : cases) {
    ChoiceList l = c.before;
    viewer::MoveInList(l, c.move);
    EXPECT_EQ(l.current, c.after.current) << c.before.current << " of " << c.before.count;
    EXPECT_EQ(l.first, c.after.first) << c.before.current << " of " << c.before.count;
  }
  EXPECT_EQ(viewer::StepItem(5, 1), 1);
  EXPECT_EQ(viewer::StepItem(1, -1), 5);
  EXPECT_EQ(viewer::ShownChoice(3, 6), 3);
  EXPECT_EQ(viewer::ShownChoice(0, 6), 1);
  EXPECT_EQ(viewer::ShownChoice(7, 6), 1);
  EXPECT_EQ(viewer::ShownChoice(-2, 2), 1);
}

TEST_F(SystemMenuTest, ADirectoryIsCheckedAndGetsItsBackslash) {
  const struct {
    std::string typed;
    bool accepted;
    std::string kept;
  } cases[] = {
      {"", true, ""},
      {"  ", true, ""},
      {"C:\\SYSTEM\\RES", true, "C:\\SYSTEM\\RES\\"},
      {"c:\\system\\res\\", true, "c:\\system\\res\\"},
      {"RES", true, "RES\\"},
      {"C:\\NOWHERE", false, ""},
      {"C:\\SYS TEM", false, ""},
      {"C:\\*", false, ""},
      {"C:\\SYSTEM>X", false, ""},
  };
  for (auto c : cases) {
    std::string typed = c.typed;
    EXPECT_EQ(viewer::CheckDirectory(typed), c.accepted) << c.typed;
    if (c.accepted) {
      EXPECT_EQ(typed, c.kept) << c.typed;
    }
  }
}

TEST_F(SystemMenuTest, TheArchiveListHoldsTheArchivesInNameOrderAsFarAsItsTextGoes) {
  Put("SYSTEM/RES/b.qtx", "");
  Put("SYSTEM/RES/a.qtx", "");
  Put("SYSTEM/RES/c.txt", "");
  MakeDir("SYSTEM/RES/d.qtx");
  EXPECT_EQ(viewer::ArchiveNames("C:\\SYSTEM\\RES\\"), (std::vector<std::string>{"A.QTX", "B.QTX"}));
  for (int i = 0; i < 160; ++i) Put("SYSTEM/RES/n" + std::to_string(1000000 + i) + ".qtx", "");
  // Within 2000 characters of names, each with its end mark: the two short
  // ones (12), then 152 of the 12-character ones (1976).
  const auto names = viewer::ArchiveNames("C:\\SYSTEM\\RES\\");
  EXPECT_EQ(names.size(), 154u);
  EXPECT_EQ(names.front(), "A.QTX");
  // Short names: 255 at most.
  MakeDir("SYSTEM/MANY");
  for (int i = 0; i < 300; ++i) Put("SYSTEM/MANY/" + std::to_string(i) + ".qtx", "");
  EXPECT_EQ(viewer::ArchiveNames("C:\\SYSTEM\\MANY\\").size(), 255u);
}

TEST_F(SystemMenuTest, EnterOnAnArchiveChoosesIt) {
  Put("SYSTEM/RES/b.qtx", "");
  Put("SYSTEM/RES/a.qtx", "");
  Keys({"Enter", "Down", "Enter"});
  std::string name;
  EXPECT_EQ(Run(name), viewer::YES_CODE);
  EXPECT_EQ(name, "B.QTX");
  EXPECT_EQ(overruns(), 0);
}

TEST_F(SystemMenuTest, WithoutArchivesTheMenuClosesWithCodeOne) {
  Keys({"Enter"});
  std::string name = "old";
  EXPECT_EQ(Run(name), 1);
  EXPECT_EQ(name, "");
  EXPECT_EQ(overruns(), 0);
}

TEST_F(SystemMenuTest, F8DeletesTheArchiveOnlyAfterYes) {
  Put("SYSTEM/RES/b.qtx", "");
  Put("SYSTEM/RES/a.qtx", "");
  Keys({"Enter", "Down", "F8", "n", "F8", "y", "Esc", "Esc"});
  std::string name;
  EXPECT_EQ(Run(name), 0);
  EXPECT_TRUE(Exists("SYSTEM/RES/a.qtx"));
  EXPECT_FALSE(Exists("SYSTEM/RES/b.qtx"));
  EXPECT_EQ(overruns(), 0);
  // F8 elsewhere does nothing; the last archive deleted closes the menu.
  Keys({"Down", "Enter", "F8", "Esc", "Up", "Enter", "F8", "y"});
  EXPECT_EQ(Run(name), 1);
  EXPECT_FALSE(Exists("SYSTEM/RES/a.qtx"));
  EXPECT_EQ(overruns(), 0);
}

TEST_F(SystemMenuTest, ChoicesAreKeptInTheSettingsAtTheirOffsets) {
  // View modes: "Jalousie"; print scale 1 : 4 from a stored value out of range; the laser printer.
  std::string record(1000, '\0');
  record[908] = 9;
  OpenViewer(record);
  Keys({"Down", "Enter", "Down", "Down", "Down", "Enter",  //
        "End", "Up", "Enter", "Up", "Enter",               // print scale: from choice 1 up to the last
        "End", "Enter", "Down", "Enter", "Esc"});
  std::string name;
  EXPECT_EQ(Run(name), 0);
  EXPECT_EQ(Word(904), 4);
  EXPECT_EQ(Word(908), 3);
  EXPECT_EQ(Word(910), 2);
  EXPECT_EQ(Word(900), 0);
  EXPECT_EQ(overruns(), 0);
}

TEST_F(SystemMenuTest, TheDirectoryEditorTakesAPathChecksItAndEscKeepsTheOld) {
  Keys({"Down", "Down", "Enter", "Enter"});
  Type("c:\\system\\res");
  Keys({"Enter"});
  // The libraries directory: one that does not exist is refused with a message.
  Keys({"Enter", "Down", "Enter"});
  Type("c:\\nowhere");
  Keys({"Enter", "Esc"});
  // Esc while editing keeps what was there.
  Keys({"Enter", "Up", "Enter", "Backspace", "Backspace", "Esc", "Esc"});
  std::string name;
  EXPECT_EQ(Run(name), 0);
  EXPECT_EQ(Field(100), "c:\\system\\res\\");
  EXPECT_EQ(Field(200), "");
  EXPECT_EQ(Word(906), 1);
  EXPECT_EQ(overruns(), 0);
}

// With the mouse: a click selects an item or a row, a second click on it is
// Enter, and the Esc button closes the menu. F1 opens the item's help.
TEST_F(SystemMenuTest, ClicksSelectOpenAndClose) {
  ASSERT_TRUE(pc::mouse::Reset());
  v_->state.mouse_present = viewer::YES_CODE;
  Keys({"F1", "Esc"});
  Click(400, 162);  // item 2
  Click(400, 162);  // opens its list
  Click(150, 166);  // the third row
  Click(150, 166);  // chosen
  Click(500, 260);  // the Esc button
  std::string name;
  EXPECT_EQ(Run(name), 0);
  EXPECT_EQ(Word(904), 3);
  EXPECT_EQ(pressed(), 12u);
  EXPECT_EQ(overruns(), 0);
}

}  // namespace
