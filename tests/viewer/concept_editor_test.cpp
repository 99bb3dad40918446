/*
 * Checks the editing of a solution's description, from the F6 action down to a single key. The
 * fixture gives EditDescription a screen whose callbacks only record the call and change one byte,
 * so no real window is needed; the results and page files are real ones on a test drive. A newly
 * built text reaches the disk on the second F6, while an edit of an existing description waits in
 * the left pane until LeaveSolution. ConceptEditorKey is tested apart, on plain rows, a line and a
 * column.
 */
#include "viewer/concept_editor.h"

#include <gtest/gtest.h>

#include "pc/input/key_table.h"
#include "pc/video/program_screen.h"
#include "results_fixture.h"
#include "tests/pc/drive_fixture.h"
#include "viewer/descriptions.h"
#include "viewer/load_solution.h"

namespace {

class ConceptEditorTest : public pc_test::DriveTest {
 protected:
  void SetUp() override {
    DriveTest::SetUp();
    const auto e = viewer_test::Encode(viewer_test::SmallResults());
    Put("b2(dskr).tmp", viewer_test::Text(e.index));
    Put("b2.tmp", viewer_test::Text(e.solution));
    v_ = std::make_unique<viewer::Viewer>(pc::ThisEga(), pc::ThisGraph());
    ASSERT_EQ(viewer::OpenWorkFiles(v_->work, viewer::kFreshResults), viewer::YES_CODE);
    ASSERT_TRUE(viewer::LoadSolution(v_->work, v_->state, v_->results).ok);
    // The left pane starts with the concept alone; pane 2 holds the text a principal solution
    // begins from and pane 3 that of a standard one.
    v_->state.current_view = viewer::kPrincipalView;
    v_->panes[0] = viewer::MakePaneText({"Concept"});
    v_->panes[2] = viewer::MakePaneText({"Text one", "Text two"});
    v_->panes[3] = viewer::MakePaneText({"Standard text"});
    // The edit overwrites the first byte in place, so row lengths and offsets stay valid;
    // 'Concept' turns into 'Eoncept', which the tests look for.
    screen_.edit_rows = [this](viewer::PaneText& rows, int count) {
      ++edits_;
      rows_seen_ = count;
      rows.bytes[0] = 'E';  // the user's edit
    };
    screen_.show_left_pane = [this](viewer::PaneText& left) { shown_ = std::string(left.Line(0)); };
  }
  void TearDown() override {
    viewer::CloseWorkFiles(v_->work);
    DriveTest::TearDown();
  }
  // A missing entry and an unreadable slot both come back as a default slot.
  viewer::DescriptionSlot Slot() {
    const auto at = viewer::SeekDescriptionEntry(v_->work.descriptions, v_->state, v_->results);
    return at ? viewer::ReadSlot(v_->work.descriptions, *at).value_or(viewer::DescriptionSlot{})
              : viewer::DescriptionSlot{};
  }
  std::vector<std::string> LeftLines() {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < v_->panes[0].lines.size(); ++i) out.emplace_back(v_->panes[0].Line(i));
    return out;
  }
  std::unique_ptr<viewer::Viewer> v_;
  viewer::ConceptEditorScreen screen_;
  int edits_ = 0, rows_seen_ = 0;
  std::string shown_;
};

TEST_F(ConceptEditorTest, TheFirstF6BuildsTheTextAndTheSecondWritesTheEditedPage) {
  // With no description yet, the call only builds the text: pane 2's lines go under the concept,
  // touched is set, and neither the editor nor the disk is reached.
  viewer::EditDescription(*v_, screen_);
  EXPECT_EQ(edits_, 0);
  EXPECT_EQ(LeftLines(), (std::vector<std::string>{"Concept", "Text one", "Text two"}));
  EXPECT_EQ(shown_, "Concept");
  EXPECT_FALSE(Exists("1.des"));
  EXPECT_EQ(v_->state.description_touched, 1);

  viewer::EditDescription(*v_, screen_);
  EXPECT_EQ(edits_, 1);
  EXPECT_EQ(rows_seen_, 3);
  ASSERT_EQ(v_->panes[0].lines.size(), 3u);
  // Rows are padded to 38 characters: 7 letters and 31 blanks.
  EXPECT_EQ(v_->panes[0].Line(0), "Eoncept" + std::string(31, ' '));
  EXPECT_EQ(Slot(), (viewer::DescriptionSlot{1, 0, 1}));
  EXPECT_EQ(v_->state.description_counter, 1);
  ASSERT_TRUE(Exists("1.des"));
  // Two length bytes, three rows of 38 characters with a zero after each, and one end mark: 2 +
  // 117 + 1 = 120.
  EXPECT_EQ(Get("1.des").size(), 2u + 3 * 39 + 1);
  EXPECT_EQ(Get("1.des").substr(2, 7), "Eoncept");
}

TEST_F(ConceptEditorTest, AnExistingDescriptionIsEditedAtOnceAndWrittenWhenTheUserMovesOn) {
  v_->state.description_touched = 1;
  ASSERT_EQ(viewer::WriteDescription(v_->work.descriptions, v_->state, v_->results, v_->panes[0]), 1);
  v_->state.description_touched = 0;  // shown again later
  viewer::EditDescription(*v_, screen_);
  EXPECT_EQ(edits_, 1);
  // The length 11 is given because the page holds zero bytes; its first byte, 9, counts the 7
  // letters, the zero and the end mark.
  EXPECT_EQ(Get("1.des"), std::string("\x09\0Concept\0\x07", 11));  // the edit is not written yet
  // Leaving writes under the number the slot already has, so the counter stays 1, and clears
  // touched so that a second leaving has nothing to write.
  viewer::LeaveSolution(*v_);
  EXPECT_EQ(v_->state.description_touched, 0);
  EXPECT_EQ(Get("1.des").substr(2, 7), "Eoncept");
  EXPECT_EQ(v_->state.description_counter, 1);
  // Leaving again without F6 writes nothing.
  Put("1.des", "kept");
  viewer::LeaveSolution(*v_);
  EXPECT_EQ(Get("1.des"), "kept");
}

TEST_F(ConceptEditorTest, AStandardSolutionsDescriptionStartsFromItsSecondText) {
  v_->state.current_view = viewer::kStandardView;
  viewer::EditDescription(*v_, screen_);
  EXPECT_EQ(LeftLines(), (std::vector<std::string>{"Concept", "Standard text"}));
}

}  // namespace

namespace {

// The editor's keys over rows of 38 characters: each case a run of keys
// from the cursor at line 1, column 0, and the rows and cursor it leaves.
TEST(ConceptEditorKeys, KeysMoveTypeInsertAndDelete) {
  namespace keys = pc::keys;
  // A key is 16 bits: the scan code in the high byte, the character in the low one, zero for keys
  // that type nothing.
  const auto scan = [](std::uint8_t s) { return static_cast<std::uint16_t>(s << 8); };
  const auto ch = [](char c, std::uint8_t s = 0x10) { return static_cast<std::uint16_t>(s << 8 | static_cast<std::uint8_t>(c)); };
  const auto row = [](const std::string& text) {
    std::string r = text;
    r.resize(viewer::kEditorWidth, ' ');
    return r;
  };
  const std::uint16_t enter = static_cast<std::uint16_t>(keys::kScanEnter << 8 | keys::kCharEnter);
  const std::uint16_t backspace = static_cast<std::uint16_t>(keys::kScanBackspace << 8 | 8);
  const std::uint16_t ctrl_y = ch(25, 0x15);
  // The line counts from 1 and the column from 0.
  struct Case {
    const char* what;
    std::vector<std::uint16_t> keys;
    std::vector<std::string> rows;
    int line, column;
  };
  // At the right edge, End goes to column 37, 'Z' pushes the blank there out of the row, and the
  // cursor stays at 37 because there is no column 38.
  const std::vector<Case> cases = {
      {"typing inserts at the cursor", {ch('X'), ch('Y')}, {row("XYab"), row("cd")}, 1, 2},
      {"the last character drops off", {scan(keys::kScanEnd), ch('Z')}, {row("ab").substr(0, 37) + "Z", row("cd")}, 1, 37},
      {"Del takes the character at the cursor", {scan(keys::kScanDel)}, {row("b"), row("cd")}, 1, 0},
      {"Backspace the one before it", {scan(keys::kScanRight), scan(keys::kScanRight), backspace}, {row("a"), row("cd")}, 1, 1},
      {"Backspace at the left edge does nothing", {backspace}, {row("ab"), row("cd")}, 1, 0},
      {"Left stops at 0, Right at 37", {scan(keys::kScanLeft), scan(keys::kScanHome)}, {row("ab"), row("cd")}, 1, 0},
      {"Down stops at the last line", {scan(keys::kScanDown), scan(keys::kScanDown), ch('!')}, {row("ab"), row("!cd")}, 2, 1},
      {"Enter puts a blank line at the cursor's line", {scan(keys::kScanDown), enter}, {row("ab"), row(""), row("cd")}, 2, 0},
      {"Ctrl-Y deletes the line", {ctrl_y}, {row("cd")}, 1, 0},
      {"Ctrl-Y on the last line moves up", {scan(keys::kScanDown), ctrl_y}, {row("ab")}, 1, 0},
  };
  for (const Case& c : cases) {
    std::vector<std::string> rows = {row("ab"), row("cd")};
    int line = 1, column = 0;
    for (const std::uint16_t key : c.keys) EXPECT_TRUE(viewer::ConceptEditorKey(rows, line, column, key)) << c.what;
    EXPECT_EQ(rows, c.rows) << c.what;
    EXPECT_EQ(line, c.line) << c.what;
    EXPECT_EQ(column, c.column) << c.what;
  }
  // True means the key was taken even if it moved nothing; false leaves it to the window and must
  // not alter the rows.
  std::vector<std::string> rows = {row("ab")};
  int line = 1, column = 37;
  EXPECT_TRUE(viewer::ConceptEditorKey(rows, line, column, scan(keys::kScanRight)));
  EXPECT_EQ(column, 37);
  // The window's own keys: Esc leaves, F1 helps, PgUp and PgDn scroll, Tab types nothing.
  for (const std::uint16_t key : {ch(27, 1), scan(keys::kScanF1), scan(keys::kScanPgUp), scan(keys::kScanPgDn), ch(9, 0x0F)})
    EXPECT_FALSE(viewer::ConceptEditorKey(rows, line, column, key)) << key;
  EXPECT_EQ(rows, std::vector<std::string>{row("ab")});
}

// 105 rows are the most; Enter on a full editor inserts nothing.
TEST(ConceptEditorKeys, AFullEditorTakesNoMoreLines) {
  std::vector<std::string> rows(viewer::kMaxEditorRows, std::string(viewer::kEditorWidth, 'x'));
  int line = 3, column = 0;
  EXPECT_TRUE(viewer::ConceptEditorKey(rows, line, column,
                                       static_cast<std::uint16_t>(pc::keys::kScanEnter << 8 | pc::keys::kCharEnter)));
  EXPECT_EQ(rows.size(), static_cast<std::size_t>(viewer::kMaxEditorRows));
}

}  // namespace
