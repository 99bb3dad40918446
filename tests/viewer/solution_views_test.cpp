/*
 * Runs the text formatters of the results views on one small set of results and compares the lines
 * left in the information block and the panes. The fixture supplies the results, the opened
 * settings and a pattern file; each test then moves the view and index fields of the shared viewer
 * state and calls a formatter again. Tests of knowledge-base texts also write the DATA files,
 * whose layout must agree with the offsets in the results.
 */
#include "viewer/solution_views.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>

#include "pc/dos/dos.h"
#include "tests/imaging/kit_fixture.h"
#include "view_fixture.h"

namespace {

using viewer_test::BaseText;

class SolutionViewsTest : public kit_test::KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    // Binary mode keeps the bytes of the pattern file unchanged on their way to the test drive.
    std::ifstream in(QUARTEX_VIEW_PATTERNS, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    Put("taverlin.pat", s.str());
    v_ = std::make_unique<viewer::Viewer>(ega(), pc::ThisGraph());
    ASSERT_EQ(v_->config.Open(), pc::dos::kOk);
    v_->results = viewer_test::ViewResults();
    v_->state.current_view = viewer::kPrincipalView;
  }
  // The settings file is closed before the base fixture takes down what it stands on.
  void TearDown() override {
    v_->config.Close();
    KitTest::TearDown();
  }
  static std::vector<std::string> Lines(const viewer::PaneText& t) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < t.lines.size(); ++i) out.emplace_back(t.Line(i));
    return out;
  }
  std::unique_ptr<viewer::Viewer> v_;
};

using L = std::vector<std::string>;

TEST_F(SolutionViewsTest, SummaryAndOptimalValuesFillTheirPatterns) {
  EXPECT_EQ(viewer::BuildResultsSummary(*v_), 3);
  EXPECT_EQ(Lines(v_->information), (L{"Contradictions @2 @ standard @2 @ principal @2 @ concrete @1 @ optimal @2 @",
                                       "Task @Title @: @Task  @",
                                       "Indicators: @weight  @, @strength@, @rigidity@"}));
  EXPECT_EQ(viewer::BuildOptimalValues(*v_), 6);
  // The stored 2.56 shows as 2.60, and both numbers are padded to the six characters between their
  // marks.
  EXPECT_EQ(Lines(v_->information),
            (L{"Optimal values", "@width @ of @beam@ = @2.60  @", "@rigidity@ of @beam@ = @-1.50 @"}));
}

TEST_F(SolutionViewsTest, TheContradictionAndTheConceptsOfItsSolutions) {
  viewer::FormatContradictionText(*v_);
  EXPECT_EQ(Lines(v_->panes[0]), (L{"Contradiction @1@ of @2@ in @Title@ (@Task@)",
                                    "Principal @2@, concrete @1@",
                                    "@width @ of @beam@ at @7.0E-1@ @decrease @ @weight  @",
                                    "@width @ of @beam@ at @2.5E+1@ @increase @ @strength@",
                                    "@width @ of @beam@ from @7.0E-1@ to @2.5E+1@"}));
  // The field width in the pattern decides what is seen of a value: "INCREASE  " is cut to "INCR"
  // in a four-character field, while "hot" is padded to eight. Values left when the fields run out
  // are not shown, so the maximum 2.5E+1 is missing from the first page of 1.2p.
  struct Case {
    int view, index, second_page;
    L lines;
  } const cases[] = {
      {viewer::kPrincipalView, 0, 0,
       {"@1.1p@ @DECREASE  @ @weight  @", "@INCREASE  @ @strength@", "Element: @beam    @"}},
      {viewer::kPrincipalView, 1, 0,
       {"@1.2p@ of @DECREASE  @", "@weight@ @INCR@ @strength@ @width @ @beam  @", "@hot     @ @width   @ @7.0E-1@ @cold    @ @width @"}},
      {viewer::kPrincipalView, 1, 1,
       {"@1.2p+@ @DECREASE  @", "@weight@ @INCR@ @strength@ @width @ @beam  @"}},
      {viewer::kConcreteView, 0, 0,
       {"@1.1c@ @DECREASE  @ @weight  @", "@INCREASE  @ @strength@", "Element: @beam    @"}},
  };
  for (const Case& c : cases) {
    v_->state.current_view = static_cast<std::int16_t>(c.view);
    // Both indexes get the same number, so only the current view decides whether the principal or
    // the concrete list is used.
    v_->state.principal_index = v_->state.concrete_index = static_cast<std::int16_t>(c.index);
    v_->state.second_page = static_cast<std::int16_t>(c.second_page);
    viewer::FormatConceptText(*v_);
    EXPECT_EQ(Lines(v_->panes[0]), c.lines) << c.view << "/" << c.index << "/" << c.second_page;
  }
}

// The principal solution's text has its fields filled; a concrete one's is
// shown as it stands; a place with no solution empties the pane.
TEST_F(SolutionViewsTest, SolutionTextsFromTheBase) {
  Put("DATA/prm.txt", BaseText({"Make the @    @ of @      @", "", "between @      @ and @      @"}) +
                          BaseText({"Second @    @"}));
  Put("DATA/elc.txt", BaseText({"Use a @  @ spring"}));
  // The result is the solution's number in the records, 99 here and 7 for the concrete one, and
  // not a count of lines. The first record has offset 0, so reading stops before "Second"; the
  // empty line between the two others is dropped.
  EXPECT_EQ(viewer::FormatSolutionText(*v_), 99);
  EXPECT_EQ(Lines(v_->panes[2]), (L{"Make the @beam@ of @width @", "between @7.0E-1@ and @2.5E+1@"}));
  v_->state.current_view = viewer::kConcreteView;
  EXPECT_EQ(viewer::FormatSolutionText(*v_), 7);
  EXPECT_EQ(Lines(v_->panes[2]), (L{"Use a @  @ spring"}));
  // The second contradiction has both its solution lists cleared, so no record can be found and
  // the result is -1.
  v_->state.contradiction_index = 1;
  EXPECT_EQ(viewer::FormatSolutionText(*v_), -1);
  EXPECT_TRUE(Lines(v_->panes[2]).empty());
}

// The served indicators come between the head and the first line of the
// tail; the two texts follow each other in std.txt.
TEST_F(SolutionViewsTest, TheStandardSolutionAndItsTwoTexts) {
  v_->state.current_view = viewer::kStandardView;
  EXPECT_EQ(viewer::FormatStandardSolution(*v_), viewer::YES_CODE);
  // The first standard record has the mask 0b101, which picks the first and third indicators and
  // passes over "strength".
  EXPECT_EQ(Lines(v_->panes[0]),
            (L{"Standard solution of @Title@ (@Task@), number @1@, serves:", "@weight@", "@rigidity@", "and nothing else"}));
  // The first text takes 2 + 11 bytes and the second 2 + 7 + 5, so the third starts at 27, the
  // offset held by the second standard record. Changing any of these strings moves that place.
  Put("DATA/std.txt", BaseText({"first text"}) + BaseText({"second", "text"}) + BaseText({}) + BaseText({"after empty"}));
  viewer::FormatStandardTexts(*v_);
  EXPECT_EQ(Lines(v_->panes[2]), (L{"first text"}));
  EXPECT_EQ(Lines(v_->panes[3]), (L{"second", "text"}));
  // The text at 27 is empty but still takes its 2-byte total, so the one after it is found at 29
  // and goes to the other pane.
  v_->state.standard_index = 1;
  viewer::FormatStandardTexts(*v_);
  EXPECT_TRUE(Lines(v_->panes[2]).empty());
  EXPECT_EQ(Lines(v_->panes[3]), (L{"after empty"}));
}

// Without its pattern file a view shows an empty text, not the one before.
TEST_F(SolutionViewsTest, AMissingPatternLeavesAnEmptyPane) {
  viewer::FormatContradictionText(*v_);
  ASSERT_FALSE(Lines(v_->panes[0]).empty());
  // The first call has already used the patterns, so the empty pane after this shows that they are
  // read from the file again at each call.
  ASSERT_TRUE(pc::dos::Delete("taverlin.pat") == pc::dos::kOk);
  viewer::FormatContradictionText(*v_);
  EXPECT_TRUE(Lines(v_->panes[0]).empty());
}

}  // namespace
