#include "viewer/concept_editor.h"

#include <gtest/gtest.h>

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
