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
    v_->state.current_view = viewer::kPrincipalView;
    v_->panes[0] = viewer::MakePaneText({"Concept"});
    v_->panes[2] = viewer::MakePaneText({"Text one", "Text two"});
    v_->panes[3] = viewer::MakePaneText({"Standard text"});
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
  EXPECT_EQ(v_->panes[0].Line(0), "Eoncept" + std::string(31, ' '));
  EXPECT_EQ(Slot(), (viewer::DescriptionSlot{1, 0, 1}));
  EXPECT_EQ(v_->state.description_counter, 1);
  ASSERT_TRUE(Exists("1.des"));
  EXPECT_EQ(Get("1.des").size(), 2u + 3 * 39 + 1);
  EXPECT_EQ(Get("1.des").substr(2, 7), "Eoncept");
}

TEST_F(ConceptEditorTest, AnExistingDescriptionIsEditedAtOnceAndWrittenWhenTheUserMovesOn) {
  v_->state.description_touched = 1;
  ASSERT_EQ(viewer::WriteDescription(v_->work.descriptions, v_->state, v_->results, v_->panes[0]), 1);
  v_->state.description_touched = 0;  // shown again later
  viewer::EditDescription(*v_, screen_);
  EXPECT_EQ(edits_, 1);
  EXPECT_EQ(Get("1.des"), std::string("\x09\0Concept\0\x07", 11));  // the edit is not written yet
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

namespace keys = pc::keys;

std::uint16_t Char(char c) { return static_cast<std::uint16_t>(static_cast<std::uint8_t>(c)); }
std::uint16_t Scan(std::uint8_t scan, std::uint8_t ch = 0) { return static_cast<std::uint16_t>(scan << 8 | ch); }
std::string Row(const std::string& s) { return s + std::string(38 - s.size(), ' '); }

// The concept editor's keys on two rows, the cursor at row 1, column 2.
TEST(ConceptEditorKeys, EditTheRowsAtTheCursor) {
  struct Case {
    const char* name;
    std::vector<std::uint16_t> keys;
    std::vector<std::string> rows;
    int line, column;
    bool taken;  // the last key
  };
  const Case cases[] = {
      {"a character goes in at the cursor", {Char('X')}, {Row("abXcd"), Row("ef")}, 1, 3, true},
      {"the row's last drops off", {Scan(keys::kScanEnd), Char('X')}, {Row("abcd").substr(0, 37) + "X", Row("ef")}, 1, 37, true},
      {"del takes the character at the cursor", {Scan(keys::kScanDel)}, {Row("abd"), Row("ef")}, 1, 2, true},
      {"backspace the one before", {Scan(keys::kScanBackspace, 8)}, {Row("acd"), Row("ef")}, 1, 1, true},
      {"backspace at column 0 does nothing",
       {Scan(keys::kScanHome), Scan(keys::kScanBackspace, 8)}, {Row("abcd"), Row("ef")}, 1, 0, true},
      {"left and right stay in the row", {Scan(keys::kScanLeft), Scan(keys::kScanLeft), Scan(keys::kScanLeft)},
       {Row("abcd"), Row("ef")}, 1, 0, true},
      {"down and up over the rows", {Scan(keys::kScanDown), Scan(keys::kScanDown)}, {Row("abcd"), Row("ef")}, 2, 2, true},
      {"enter puts a blank row at the cursor's", {Scan(keys::kScanEnter, 13)}, {Row(""), Row("abcd"), Row("ef")}, 1, 2,
       true},
      {"ctrl-y takes the cursor's row away", {Scan(keys::kScanDown), Char('\x19')}, {Row("abcd")}, 1, 2, true},
      {"esc is the window's", {Scan(keys::kScanEsc, 27)}, {Row("abcd"), Row("ef")}, 1, 2, false},
      {"F1 is the window's", {Scan(keys::kScanF1)}, {Row("abcd"), Row("ef")}, 1, 2, false},
      {"the page keys are the window's", {Scan(keys::kScanPgDn)}, {Row("abcd"), Row("ef")}, 1, 2, false},
      {"so is Ins", {Scan(keys::kScanInsert)}, {Row("abcd"), Row("ef")}, 1, 2, false},
  };
  for (const Case& c : cases) {
    pictoolkit::WindowText text;
    text.lines = {Row("abcd"), "ef"};  // a short row counts as padded
    pictoolkit::RowCursor cursor{1, 2};
    bool taken = false;
    for (const std::uint16_t k : c.keys) taken = viewer::ConceptEditorKey(cursor, k, text);
    EXPECT_EQ(text.lines, c.rows) << c.name;
    EXPECT_EQ(cursor.line, c.line) << c.name;
    EXPECT_EQ(cursor.column, c.column) << c.name;
    EXPECT_EQ(taken, c.taken) << c.name;
  }
}

// Rows are never more than 105: Enter on a full editor puts in none.
TEST(ConceptEditorKeys, NoRowBeyondTheLast) {
  pictoolkit::WindowText text;
  text.lines.assign(viewer::kMaxEditorRows, Row("x"));
  pictoolkit::RowCursor cursor{3, 0};
  EXPECT_TRUE(viewer::ConceptEditorKey(cursor, Scan(keys::kScanEnter, 13), text));
  EXPECT_EQ(text.lines.size(), static_cast<std::size_t>(viewer::kMaxEditorRows));
  pictoolkit::WindowText none;
  pictoolkit::RowCursor first{1, 0};
  EXPECT_TRUE(viewer::ConceptEditorKey(first, Scan(keys::kScanEnter, 13), none));
  EXPECT_EQ(none.lines, std::vector<std::string>{Row("")});
}

}  // namespace
