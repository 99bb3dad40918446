/*
 * Drives the task files window through keys and mouse presses and checks its list, its name field
 * and the pixels drawn. Window 43 lies below it on the stack, so closing the window must uncover
 * 43 again. A name with wildcards in field 645 serves as the mask for the list; picking an entry
 * writes its path into that field, and the Alt keys then save, load, delete or list by what the
 * field holds. The second fixture adds pixel checks for traces that scrolling or the caret could
 * leave behind.
 */
#include "shell/task_files.h"

#include "pc/input/key_table.h"
#include "shell/shell_frame.h"
#include "shell/task_data.h"
#include "tests/shell/field_fixture.h"
#include "tests/shell/screen_text.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace {

using namespace toolkit;
using shell_test::FieldTest;

std::string Number(int i) {
  char b[8];
  std::snprintf(b, sizeof b, "%02d", i);
  return b;
}

// Rows() and BarRow() read the screen, while List() gives the record behind it, so a test can tell
// a wrong selection from a wrong drawing.
class TaskFilesTest : public FieldTest {
 protected:
  void SetUp() override {
    FieldTest::SetUp();
    // The window stack starts with one entry, hence the depth of 1 expected after a save closes
    // the files window.
    PushWindow(s->tk, 43);
    DrawWindow(s->tk, Window(s->tk, 43));
    s->tk.windows.draw_table[43]();
  }
  void PutTasks(int count) {
    for (int i = 1; i <= count; ++i) Put("task/t" + Number(i) + ".id", "x");
    // The mask *.id must pass over this file, so the list holds count names; with *.* it appears
    // as well.
    Put("task/notes.txt", "x");
  }
  void Open() {
    shell::OpenTaskFilesWindow(*s);
    ASSERT_EQ(CurrentWindow(s->tk), shell::kTaskFilesWindow);
  }
  void Scan(std::uint8_t scan) { SetScan(scan), Dispatch(); }
  void Key(std::uint8_t c) { SetKey(c), Dispatch(); }
  void Alt(std::uint8_t scan) { Scan(scan); }
  void TypeName(const std::string& name) {
    SetFieldText(*s, 645, name);
    // The text is set without key presses, so the caret is moved to its end by hand, where typing
    // would have left it.
    shell::Field(*s, 645).caret_column = static_cast<std::uint8_t>(name.size());
  }
  std::string Name() {
    std::string n(s->task.task_file_name.view());
    // For a blank name find_last_not_of gives npos, and npos + 1 wraps to 0, which yields an empty
    // string.
    return n.substr(0, n.find_last_not_of(' ') + 1);
  }
  const ListRecord& List() { return s->tk.lists[shell::kTaskFileList]; }
  // The rows as the screen shows them, the selected one as "*".
  std::vector<std::string> Rows() {
    std::vector<std::string> rows;
    for (int r = 1; r <= 16; ++r) {
      // Row r shows item top_item + r - 1: with item 25 on top and 33 selected, that is row 9, or
      // Rows()[8].
      if (List().top_item + r - 1 == List().selected) {
        rows.push_back("*");
        continue;
      }
      // Rows are 12 pixels apart, the first at y = 90. Twelve characters hold a full 8.3 name.
      std::string t = shell_test::ReadText(screen, 330, 78 + 12 * r, 12, 0);
      rows.push_back(t.substr(0, t.find_last_not_of(' ') + 1));
    }
    return rows;
  }
  // The row that the inverted bar covers, 0 for none.
  int BarRow() {
    for (int r = 1; r <= 16; ++r)
      if (screen.Pixel(436, 78 + 12 * r + 4) == 0) return r;
    return 0;
  }
  static std::string Task(int i) { return "T" + Number(i) + ".ID"; }
};

TEST_F(TaskFilesTest, OpensOnTheMaskOfTheNameAndPagesThroughFortyNames) {
  PutTasks(40);
  // A full name stays in the field, yet the list shows all 40 tasks and starts at the first, not
  // at T05.
  s->task.task_file_name = "task\\t05.id";
  Open();
  EXPECT_EQ(List().item_count, 40);
  EXPECT_EQ(Name(), "task\\t05.id");
  EXPECT_EQ(s->current_field, 645);
  EXPECT_EQ(Rows()[0], "*");
  EXPECT_EQ(BarRow(), 1);
  EXPECT_EQ(Rows()[1], Task(2));
  EXPECT_EQ(Rows()[15], Task(16));
  Scan(pc::keys::kScanPgDn);  // PgDn: name 17, the list moves one row
  EXPECT_EQ(List().selected, 17);
  EXPECT_EQ(List().top_item, 2);
  EXPECT_EQ(Rows()[0], Task(2));
  EXPECT_EQ(Rows()[14], Task(16));
  EXPECT_EQ(BarRow(), 16);
  Scan(pc::keys::kScanPgDn);  // name 33, the list from 25 so that the last name fills the last row
  EXPECT_EQ(List().selected, 33);
  EXPECT_EQ(List().top_item, 25);
  EXPECT_EQ(Rows()[15], Task(40));
  EXPECT_EQ(Rows()[0], Task(25));
  EXPECT_EQ(BarRow(), 9);
  Scan(pc::keys::kScanCtrlPgUp);
  EXPECT_EQ(List().selected, 1);
  EXPECT_EQ(Rows()[1], Task(2));
  EXPECT_EQ(BarRow(), 1);
  EXPECT_EQ(List().thumb_offset, 0);
  Scan(pc::keys::kScanCtrlPgDn);
  EXPECT_EQ(List().selected, 40);
  EXPECT_EQ(List().thumb_offset, 175);
  Scan(pc::keys::kScanUp);
  Scan(pc::keys::kScanUp);
  // The list still starts at 25, so item 38 is in row 38 - 25 + 1 = 14.
  EXPECT_EQ(List().selected, 38);
  EXPECT_EQ(Rows()[12], Task(37));
  EXPECT_EQ(Rows()[14], Task(39));
  EXPECT_EQ(BarRow(), 14);
}

TEST_F(TaskFilesTest, ClickOnTheSelectedNamePutsItIntoTheField) {
  PutTasks(3);
  Open();
  // Row 2 starts at y = 102, so the press lands 3 pixels inside it. The first press only selects;
  // the second, on the selected row, fills the field.
  SetPress(340, 78 + 12 * 2 + 3);
  Dispatch();
  EXPECT_EQ(List().selected, 2);
  EXPECT_EQ(Name(), "task\\*.id");
  SetPress(340, 78 + 12 * 2 + 3);
  Dispatch();
  EXPECT_EQ(Name(), "task\\T02.ID");
  EXPECT_EQ(CurrentWindow(s->tk), shell::kTaskFilesWindow);
}

TEST_F(TaskFilesTest, SaveClosesLoadBringsTheTaskBackAndRedrawsTheWindowBelow) {
  MakeDir("task");
  s->task.name_texts[0] = "Speed";
  Open();
  TypeName("task\\mine.id");
  Alt(31);  // Alt-S
  EXPECT_EQ(s->tk.windows.stack.depth, 1);
  EXPECT_EQ(CurrentWindow(s->tk), 43);
  // The host may keep the name in either case, so both spellings count.
  ASSERT_TRUE(Exists("task/MINE.ID") || Exists("task/mine.id"));
  shell::ClearTask(*s);
  Open();
  EXPECT_EQ(List().item_count, 1);
  Key(pc::keys::kCharEnter);
  EXPECT_EQ(Name(), "task\\MINE.ID");
  Alt(19);  // Alt-R
  EXPECT_EQ(CurrentWindow(s->tk), 43);
  EXPECT_EQ(s->task.name_texts[0].view().substr(0, 5), "Speed");
  // Field 2 shows name_texts[0]; reading it from the screen proves that window 43 was redrawn
  // after the load.
  EXPECT_EQ(shell_test::ReadText(screen, shell::Field(*s, 2).x, shell::Field(*s, 2).y, 5, 0), "Speed");
}

TEST_F(TaskFilesTest, NamesWithWildcardsAreRefusedAndTheWindowStays) {
  PutTasks(2);
  Open();
  // The field still holds the mask from the opening, which none of the three commands may take as
  // a file name.
  for (std::uint8_t alt : {31, 19, 21}) {  // save, load, delete
    Alt(alt);
    EXPECT_EQ(CurrentWindow(s->tk), shell::kMessageWindow) << int(alt);
    Key(pc::keys::kCharEsc);
    EXPECT_EQ(CurrentWindow(s->tk), shell::kTaskFilesWindow);
  }
  EXPECT_TRUE(Exists("task/t01.id"));
  EXPECT_EQ(List().item_count, 2);
}

TEST_F(TaskFilesTest, DeleteListsWhatIsLeftAndAMissingFileShowsTheMessage) {
  PutTasks(3);
  Open();
  TypeName("task\\t02.id");
  Alt(21);  // Alt-Y
  EXPECT_FALSE(Exists("task/t02.id"));
  // After a delete the field goes back to the mask, so the name has to be typed again for the
  // second try.
  EXPECT_EQ(Name(), "task\\*.id");
  EXPECT_EQ(List().item_count, 2);
  EXPECT_EQ(CurrentWindow(s->tk), shell::kTaskFilesWindow);
  TypeName("task\\t02.id");
  Alt(21);
  EXPECT_EQ(CurrentWindow(s->tk), shell::kMessageWindow);
}

TEST_F(TaskFilesTest, FoldersAreBrowsedDownAndUp) {
  PutTasks(1);
  Put("task/old/a.id", "x");
  Open();
  TypeName("task\\*.*");
  Alt(32);  // Alt-D
  ASSERT_EQ(List().item_count, 4);  // "..", notes, old, t01: never "."
  EXPECT_EQ(Rows()[1], "NOTES.TXT");
  // Two steps move the selection from ".." to OLD, and ".." becomes readable in its row.
  Scan(pc::keys::kScanDown), Scan(pc::keys::kScanDown);
  EXPECT_EQ(Rows()[0], "..");
  EXPECT_EQ(Rows()[3], "T01.ID");
  Key(pc::keys::kCharEnter);
  EXPECT_EQ(Name(), "task\\OLD\\*.*");
  // The folder holds ".." and A.ID, and ".." is selected, so the next Enter leads back up.
  ASSERT_EQ(List().item_count, 2);
  Key(pc::keys::kCharEnter);  // ".." back up
  EXPECT_EQ(Name(), "task\\*.*");
  EXPECT_EQ(List().item_count, 4);
  Key(pc::keys::kCharEnter);  // ".." of a one-level name: the folder holding task
  EXPECT_EQ(Name(), "*.*");
  EXPECT_EQ(Rows()[1], "TASK");
}

TEST_F(TaskFilesTest, NamesLeavingTheDriveListNothing) {
  Open();
  TypeName("..\\..\\..\\*.*");
  Alt(32);
  EXPECT_EQ(List().item_count, 0);
  // Enter on an empty list has nothing to pick and must leave the window open.
  Key(pc::keys::kCharEnter);
  EXPECT_EQ(CurrentWindow(s->tk), shell::kTaskFilesWindow);
}

TEST_F(TaskFilesTest, ClearTaskAndEscClose) {
  Open();
  s->task.name_texts[0] = "Speed";
  Alt(44);  // Alt-Z
  EXPECT_EQ(CurrentWindow(s->tk), 43);
  EXPECT_EQ(s->task.name_texts[0].view().substr(0, 5), "     ");
  Open();
  Key(pc::keys::kCharEsc);
  EXPECT_EQ(CurrentWindow(s->tk), 43);
  // Closing also drops the names that were read for the list.
  EXPECT_TRUE(s->task_file_names.empty());
}

}  // namespace

namespace {

class TaskFileListTest : public TaskFilesTest {
 protected:
  // The pixels of row y across the list that are not the list's white.
  int InkInRow(int y) {
    int n = 0;
    for (int x = 322; x <= 442; ++x) n += screen.Pixel(x, y) != 15;
    return n;
  }
  // Where the name field shows a dash under its characters: the x of each
  // pixel of the caret's lower row that is not the window's white.
  std::vector<int> DashesUnderTheName() {
    const shell::FieldRecord& f = shell::Field(*s, 645);
    std::vector<int> xs;
    // One cell more than max_length, because the caret can stand behind the last character.
    for (int x = f.x; x <= f.x + 8 * (f.max_length + 1); ++x)
      if (screen.Pixel(x, f.y + 10) != 15) xs.push_back(x);
    return xs;
  }
};

TEST_F(TaskFileListTest, AClickBelowTheListScrollsOneNameAndTheReleaseStopsIt) {
  PutTasks(40);
  Open();
  // The release reaches the ring at the first poll of the scroll.
  s->poll_input = [this] {
    auto& ring = s->tk.events;
    ring.entries[EventIndexAfterNext(ring)].kind = kEventMouse;
  };
  // Row 17 would start at y = 282, so 285 lies just below the 16 visible rows.
  SetPress(380, 78 + 12 * 17 + 3);  // the row below the last
  Dispatch();
  EXPECT_EQ(List().top_item, 2);
  EXPECT_EQ(List().selected, 17);
}

TEST_F(TaskFileListTest, ScrollingByOneNameLeavesNoFragmentOfTheNameThatWent) {
  PutTasks(40);
  Open();
  for (int i = 0; i < 16; ++i) Scan(pc::keys::kScanDown);  // Down past the last row: one name up
  ASSERT_EQ(List().top_item, 2);
  // These lines lie between the top edge and the first row at y = 90, where a name scrolled
  // upwards could leave its remains.
  for (int y = 86; y < 90; ++y) EXPECT_EQ(InkInRow(y), 0) << y;
  EXPECT_EQ(Rows()[0], Task(2));
  for (int i = 0; i < 16; ++i) Scan(pc::keys::kScanUp);  // Up past the first row: one name down
  ASSERT_EQ(List().top_item, 1);
  for (int y = 280; y <= 284; ++y) EXPECT_EQ(InkInRow(y), 0) << y;
  EXPECT_EQ(Rows()[15], Task(16));
  testing_pc::ExpectGolden("task_file_list_edges",
                           testing_pc::Region(screen, 321, 84, 125, 8) + testing_pc::Region(screen, 321, 278, 125, 8));
}

TEST_F(TaskFileListTest, NoStaleCaretUnderTheNameAfterTypingOrPicking) {
  PutTasks(3);
  Put("task/old/a.id", "x");
  Open();
  // Four backspaces take "*.id" off the mask and leave the folder; the seven further down do the
  // same with "mine.id".
  for (int i = 0; i < 4; ++i) Key(pc::keys::kCharBackspace);
  for (const char c : std::string("mine.id")) Key(static_cast<std::uint8_t>(c));
  Alt(31);  // saved: the window closes with its name field focused
  Open();
  Alt(19);  // loaded: closed again
  Open();
  Scan(pc::keys::kScanEnd);  // End
  for (int i = 0; i < 7; ++i) Key(pc::keys::kCharBackspace);
  for (const char c : std::string("*.*")) Key(static_cast<std::uint8_t>(c));
  Alt(32);
  Scan(pc::keys::kScanDown);
  Scan(pc::keys::kScanDown);
  Key(pc::keys::kCharEnter);  // a listed folder picked into the field
  const shell::FieldRecord& f = shell::Field(*s, 645);
  // The mask rounds down to a multiple of 8, and the caret is drawn one cell further: a sum of 345
  // gives 344, then 352.
  const int caret = ((f.x + 8 * f.caret_column) & 0x3F8) + 8;
  std::vector<int> expected;
  for (int x = caret; x <= caret + 8; ++x) expected.push_back(x);
  // Comparing the whole list of positions makes a dash left over from an earlier caret fail the
  // test.
  EXPECT_EQ(DashesUnderTheName(), expected);
  testing_pc::ExpectGolden("task_file_name_field", testing_pc::Region(screen, f.x, f.y, 8 * 20, 12));
}

}  // namespace
