/*
 * Drives the notebook window with keys and mouse presses and checks the task's lines, the cursor
 * and the pixels of the page. Each input is put into the shared current event and then dispatched
 * to the handlers. Lines are stored padded to 36 characters and numbered from 0, while the
 * cursor's row counts from 1 within the visible part: the line under it is notebook_top +
 * notebook_row - 1. Drawing is checked by comparing the page after an edit with one painted
 * afresh.
 */
#include "shell/notebook.h"

#include "pc/input/key_table.h"
#include "shell/shell_frame.h"
#include "shell/task_data.h"
#include "tests/shell/field_fixture.h"

#include <ostream>
#include <gtest/gtest.h>

namespace {

using namespace toolkit;
using shell_test::FieldTest;

constexpr int kX1 = 328, kY1 = 23;

class NotebookTest : public FieldTest {
 protected:
  // Window 43 is pushed and drawn first, so the notebook opens over a painted window that can come
  // back when it closes.
  void SetUp() override {
    FieldTest::SetUp();
    PushWindow(s->tk, 43);
    DrawWindow(s->tk, Window(s->tk, 43));
    s->tk.windows.draw_table[43]();
    shell::ToggleNotebook(*s);
    ASSERT_EQ(CurrentWindow(s->tk), shell::kNotebookWindow);
  }
  // The flags go into the event after SetKey and before Dispatch, so the handler sees them with
  // each character; 0x80 overwrites where 0 inserts.
  void Type(std::string_view text, std::int16_t flags = 0) {
    for (char c : text) {
      SetKey(static_cast<std::uint8_t>(c));
      s->tk.events.current.x = flags;
      Dispatch();
    }
  }
  void Key(std::uint8_t c) { SetKey(c), Dispatch(); }
  void Scan(std::uint8_t scan) { SetScan(scan), Dispatch(); }
  void Click(int x, int y) { SetPress(x, y), Dispatch(); }
  void SetLines(std::initializer_list<std::string_view> lines) {
    int i = 0;
    for (std::string_view l : lines) s->task.notebook[static_cast<std::size_t>(i++)] = Padded(std::string(l), 36);
  }
  // Cuts the padding. For a blank line find_last_not_of gives npos, and npos + 1 wraps to 0, so
  // the result is empty.
  std::string Line(int i) {
    std::string l(s->task.notebook[static_cast<std::size_t>(i)].view());
    return l.substr(0, l.find_last_not_of(' ') + 1);
  }
  // Puts the cursor on line `line` (visible) at column.
  void Place(int column, int row) { shell::MoveNotebookCursor(*s, column, row, 0); }
  std::string Page() { return testing_pc::Region(screen, kX1, kY1 + 20, 312, 290); }
  // What a full redraw of the page shows at the present state.
  std::string Redrawn() {
    shell::DrawNotebookRows(*s);
    return Page();
  }
};

TEST_F(NotebookTest, TypedLinesReachTheWorkingCopy) {
  Type("hello");
  Key(pc::keys::kCharEnter);
  Type("world");
  EXPECT_EQ(Line(0), "hello");
  EXPECT_EQ(Line(1), "world");
  EXPECT_EQ(s->notebook_row, 2);
  EXPECT_EQ(s->notebook_column, 5);
  shell::SaveTask(*s, true);
  const std::string file = Get("current.tmp");
  ASSERT_GE(file.size(), 4250u);
  // After the bytes 01 00 each line is a length byte and its text without padding: 2 + 6 + 6 = 14
  // bytes up to the end of the file. The explicit length keeps the zero byte from ending the
  // literal.
  EXPECT_EQ(file.substr(4250), std::string("\x01\x00\x05hello\x05world", 14));
}

TEST_F(NotebookTest, ALineHoldsThirtySixCharacters) {
  const std::string full(36, 'x');
  // The 37th character is dropped: it neither replaces the last one nor moves the cursor past
  // column 36.
  Type(full + "y");
  EXPECT_EQ(Line(0), full);
  EXPECT_EQ(s->notebook_column, 36);
  Scan(pc::keys::kScanRight);  // Right stops at the end of the line
  EXPECT_EQ(s->notebook_column, 36);
  Scan(pc::keys::kScanDel);  // Del at the end changes nothing
  EXPECT_EQ(Line(0), full);
}

TEST_F(NotebookTest, InsertPushesTheLastCharacterOutAndTheToggleOverwrites) {
  const std::string full = "abcdefghijklmnopqrstuvwxyz0123456789";
  SetLines({full, full});
  Place(2, 1);
  Type("#");
  EXPECT_EQ(Line(0), "ab#cdefghijklmnopqrstuvwxyz012345678");
  Place(2, 2);
  // Overwriting replaces the c at column 2, so the final 9 stays, where the insertion above lost
  // it.
  Type("#", 0x80);
  EXPECT_EQ(Line(1), "ab#defghijklmnopqrstuvwxyz0123456789");
  EXPECT_EQ(s->notebook_column, 3);
}

struct EditCase {
  const char* name;
  std::vector<std::string> before;
  int column, row;
  std::uint8_t kind, code;
  std::vector<std::string> after;
  int column_after, row_after;
};

// CTest lists a case by its name, not by its bytes.
void PrintTo(const EditCase& c, std::ostream* os) { *os << c.name; }

class NotebookEditTest : public NotebookTest, public testing::WithParamInterface<EditCase> {};

TEST_P(NotebookEditTest, ChangesTheLinesAndTheCursor) {
  const EditCase& c = GetParam();
  for (std::size_t i = 0; i < c.before.size(); ++i) s->task.notebook[i] = Padded(c.before[i], 36);
  Place(c.column, c.row);
  SetEvent(c.kind, c.code);
  Dispatch();
  for (std::size_t i = 0; i < c.after.size(); ++i) EXPECT_EQ(Line(static_cast<int>(i)), c.after[i]) << "line " << i;
  EXPECT_EQ(s->notebook_column, c.column_after);
  EXPECT_EQ(s->notebook_row, c.row_after);
  EXPECT_EQ(Page(), Redrawn());
}

// Joining appends to the upper line's text without its trailing blanks, so "hello " and "world"
// meet at column 5. In the case that does not fit, 30 characters leave room for 36 - 30 = 6 of the
// nine below, and "hij" stays on its own line. An empty expected line at the end shows that the
// lines below moved up.
INSTANTIATE_TEST_SUITE_P(
    Cases, NotebookEditTest,
    testing::Values(
        EditCase{"EnterSplits", {"hello world", "next"}, 5, 1, kEventCharacter, pc::keys::kCharEnter, {"hello", " world", "next"}, 0, 2},
        EditCase{"EnterAtStartOpensLine", {"one", "two"}, 0, 2, kEventCharacter, pc::keys::kCharEnter, {"one", "", "two"}, 0, 3},
        EditCase{"BackspaceInLine", {"abc"}, 2, 1, kEventCharacter, pc::keys::kCharBackspace, {"ac"}, 1, 1},
        EditCase{"BackspaceJoins", {"hello ", "world", "x"}, 0, 2, kEventCharacter, pc::keys::kCharBackspace, {"helloworld", "x", ""}, 5, 1},
        EditCase{"BackspaceJoinKeepsWhatDoesNotFit",
                 {std::string(30, 'a'), "bcdefghij"}, 0, 2, kEventCharacter, pc::keys::kCharBackspace,
                 {std::string(30, 'a') + "bcdefg", "hij"}, 30, 1},
        EditCase{"BackspaceOnLineZeroDoesNothing", {"abc"}, 0, 1, kEventCharacter, pc::keys::kCharBackspace, {"abc"}, 0, 1},
        EditCase{"DelRemovesUnderCursor", {"abc"}, 1, 1, kEventExtended, pc::keys::kScanDel, {"ac"}, 1, 1},
        EditCase{"CtrlYRemovesLine", {"a", "b", "c"}, 3, 2, kEventCharacter, 25, {"a", "c", ""}, 3, 2}),
    [](const testing::TestParamInfo<EditCase>& c) { return c.param.name; });

TEST_F(NotebookTest, EnterDropsTheLastLineAndDoesNothingOnIt) {
  s->task.notebook[250] = Padded("last", 36);
  s->task.notebook[249] = Padded("before", 36);
  Key(pc::keys::kCharEnter);
  EXPECT_EQ(Line(250), "before");
  // 229 + 22 - 1 = 250 puts the cursor on the last line, with no line below to take a split.
  s->notebook_top = 229;
  Place(2, 22);
  Key(pc::keys::kCharEnter);
  EXPECT_EQ(Line(250), "before");
  EXPECT_EQ(s->notebook_top, 229);
  EXPECT_EQ(s->notebook_row, 22);
}

TEST_F(NotebookTest, ScrollingByKeysAndMouseMatchesARedraw) {
  for (int i = 0; i <= 250; ++i) s->task.notebook[static_cast<std::size_t>(i)] = Padded("line " + std::to_string(i), 36);
  shell::DrawNotebookRows(*s);
  Scan(pc::keys::kScanUp);  // Up on row 1 at the top: nothing
  EXPECT_EQ(s->notebook_top, 0);
  Place(4, 22);
  Scan(pc::keys::kScanDown);
  EXPECT_EQ(s->notebook_top, 1);
  EXPECT_EQ(s->notebook_row, 22);
  // The scrolled picture is saved before Redrawn paints the page again.
  std::string scrolled = Page();
  EXPECT_EQ(scrolled, Redrawn());
  Click(kX1 + 40, kY1 + 20);  // above the first row
  EXPECT_EQ(s->notebook_top, 0);
  scrolled = Page();
  EXPECT_EQ(scrolled, Redrawn());
  s->notebook_top = 229;
  shell::DrawNotebookRows(*s);
  Scan(pc::keys::kScanDown);
  EXPECT_EQ(s->notebook_top, 229);
  // The height 16 + 36 + 2 = 54 lies two pixels into the third 12-pixel row; 310 pixels across is
  // beyond column 36.
  Click(kX1 + 310, kY1 + 16 + 12 * 3 + 2);  // far right: the cursor stays within the line
  EXPECT_EQ(s->notebook_column, 36);
  EXPECT_EQ(s->notebook_row, 3);
}

TEST_F(NotebookTest, EscClosesAndTheWindowBelowComesBack) {
  Type("kept");
  Key(pc::keys::kCharEsc);
  EXPECT_EQ(CurrentWindow(s->tk), 43);
  shell::ToggleNotebook(*s);
  EXPECT_EQ(CurrentWindow(s->tk), shell::kNotebookWindow);
  // The column is kept in the shell, not in the window, so it outlasts the closing.
  EXPECT_EQ(s->notebook_column, 4);
  EXPECT_EQ(Line(0), "kept");
}

}  // namespace
