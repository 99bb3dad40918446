/*
 * Checks how description pages are numbered, found, written and read back through the index
 * b2(des).tmp, and how pane text is shaped into editor rows. The view and the positions in the
 * state lead to a four-byte slot in the index; the slot tells which pages exist and under which
 * number, and the number names the files, such as 1.des and 1.ds. Writing needs
 * description_touched set, and a solution without a number gets the next one from a counter kept
 * both in the state and at the start of the index. The row tests work on PaneText alone.
 */
#include "viewer/descriptions.h"

#include <gtest/gtest.h>

#include "results_fixture.h"
#include "tests/pc/drive_fixture.h"
#include "viewer/load_solution.h"

namespace {

using viewer::DescriptionSlot;

// Builds the four bytes of a slot as they lie in the index: first page present, second page
// present, number, zero. The braces keep the zero bytes, which a C string would cut off. The flags
// tell whether a slot is in use, not the number: unset slots can carry a nonzero number.
std::string Slot(std::uint8_t first, std::uint8_t second, std::uint8_t number) {
  return std::string{static_cast<char>(first), static_cast<char>(second), static_cast<char>(number), '\0'};
}

class DescriptionsTest : public pc_test::DriveTest {
 protected:
  void SetUp() override {
    DriveTest::SetUp();
    const auto e = viewer_test::Encode(viewer_test::SmallResults());
    Put("b2(dskr).tmp", viewer_test::Text(e.index));
    Put("b2.tmp", viewer_test::Text(e.solution));
    ASSERT_EQ(viewer::OpenWorkFiles(files_, viewer::kFreshResults), viewer::YES_CODE);
    ASSERT_TRUE(viewer::LoadSolution(files_, state_, results_).ok);
  }
  void TearDown() override {
    viewer::CloseWorkFiles(files_);
    DriveTest::TearDown();
  }
  pc::dos::File& index() { return files_.descriptions; }
  // Works on a copy of the state, so looking up a slot does not move the test's own position. One
  // position goes into the three indexes because the view decides which of them is used.
  DescriptionSlot SlotOf(int view, int contradiction, int position) {
    viewer::ViewerState s = state_;
    s.current_view = static_cast<std::int16_t>(view);
    s.contradiction_index = static_cast<std::int16_t>(contradiction);
    s.principal_index = s.concrete_index = s.standard_index = static_cast<std::int16_t>(position);
    const auto at = viewer::SeekDescriptionEntry(index(), s, results_);
    EXPECT_TRUE(at);
    return at ? viewer::ReadSlot(index(), *at).value_or(DescriptionSlot{}) : DescriptionSlot{};
  }
  // Marks the current solution touched with a text in the left pane and writes
  // it.
  int Write(const std::vector<std::string>& lines) {
    left_ = viewer::MakePaneText(lines);
    // Without this mark WriteDescription returns 0 and writes nothing.
    state_.description_touched = 1;
    return viewer::WriteDescription(index(), state_, results_, left_);
  }
  viewer::WorkFiles files_;
  viewer::ViewerState state_;
  viewer::LoadedSolution results_;
  viewer::PaneText left_;
};

TEST_F(DescriptionsTest, TheIndexHasAnEntryPerContradictionAndAnUnsetSlotPerSolution) {
  // Offsets follow from the sizes: a 6-byte header and two 6-byte entries put the first slots at
  // 18; three slots of 4 bytes lead to 30, one more to 34, where the three standard slots begin,
  // ending at 46. The lengths are passed because the pieces contain zeros.
  const std::string expected = std::string("\0\0\x22\0\0\0", 6) +                  // counter 0, standard slots at 34
                               std::string("\x12\0\0\0\x02\x01", 6) +              // slots at 18: 2 + 1
                               std::string("\x1E\0\0\0\x01\0", 6) +                // slots at 30: 1 + 0
                               Slot(0, 0, 15) + Slot(0, 0, 15) + Slot(0, 0, 12) +  // contradiction 1
                               Slot(0, 0, 15) +                                    // contradiction 2
                               Slot(0, 0, 14) + Slot(0, 0, 14) + Slot(0, 0, 14);   // standard
  EXPECT_EQ(Get("b2(des).tmp"), expected);
}

TEST_F(DescriptionsTest, AFirstDescriptionTakesNumberOneAndItsPageIsWrittenWhole) {
  state_.current_view = viewer::kPrincipalView;
  EXPECT_EQ(viewer::FindDescription(index(), state_, results_), 0);
  EXPECT_EQ(Write({"My idea", "second line"}), 1);
  EXPECT_EQ(state_.description_counter, 1);
  EXPECT_EQ(SlotOf(viewer::kPrincipalView, 0, 0), (DescriptionSlot{1, 0, 1}));
  EXPECT_EQ(Get("b2(des).tmp").substr(0, 2), std::string("\x01\0", 2));
  // 0x15 is 21: 'My idea' and 'second line' with their zeros take 8 + 12, and the end mark 1. The
  // two length bytes are not counted, so the file has 23.
  EXPECT_EQ(Get("1.des"), std::string("\x15\0My idea\0second line\0\x07", 23));
  // A shorter edit replaces the page whole: nothing of the old one stays behind
  // it.
  EXPECT_EQ(Write({"Short"}), 1);
  EXPECT_EQ(Get("1.des"), std::string("\x07\0Short\0\x07", 9));
  EXPECT_EQ(state_.description_counter, 1);
  EXPECT_FALSE(Exists("1.des.$$$"));

  viewer::PaneText shown = viewer::MakePaneText({"concept"});
  ASSERT_EQ(viewer::ReadDescription(index(), state_, results_, shown), 1);
  ASSERT_EQ(shown.lines.size(), 1u);
  EXPECT_EQ(shown.Line(0), "Short");
}

TEST_F(DescriptionsTest, NothingIsWrittenUntilTheSolutionWasTouched) {
  state_.current_view = viewer::kConcreteView;
  left_ = viewer::MakePaneText({"text"});
  EXPECT_EQ(viewer::WriteDescription(index(), state_, results_, left_), 0);
  EXPECT_EQ(state_.description_counter, 0);
  EXPECT_FALSE(Exists("1.des"));
}

TEST_F(DescriptionsTest, BothPagesOfASolutionShareItsNumberWhicheverComesFirst) {
  state_.current_view = viewer::kPrincipalView;
  state_.principal_index = 1;
  state_.second_page = 1;
  EXPECT_EQ(Write({"page two"}), 1);  // the second page first
  // The number is taken by whichever page is written first; the other page only sets its own flag
  // and keeps number 1.
  EXPECT_EQ(SlotOf(viewer::kPrincipalView, 0, 1), (DescriptionSlot{0, 1, 1}));
  EXPECT_TRUE(Exists("1.ds"));
  state_.second_page = 0;
  EXPECT_EQ(Write({"page one"}), 1);
  EXPECT_EQ(SlotOf(viewer::kPrincipalView, 0, 1), (DescriptionSlot{1, 1, 1}));
  EXPECT_TRUE(Exists("1.des"));
  EXPECT_EQ(state_.description_counter, 1);
  // The concrete solution of the same contradiction comes after the principal
  // slots.
  state_.current_view = viewer::kConcreteView;
  EXPECT_EQ(Write({"concrete"}), 1);
  // Contradiction 1 has its slots at 18: the principal one with index 1 lies at 22 and the
  // concrete one at 18 + 2 * 4 = 26. A different slot means a new number, 2.
  EXPECT_EQ(SlotOf(viewer::kConcreteView, 0, 0), (DescriptionSlot{1, 0, 2}));
  EXPECT_EQ(SlotOf(viewer::kPrincipalView, 0, 1), (DescriptionSlot{1, 1, 1}));
}

TEST_F(DescriptionsTest, AStandardSolutionTakesANewNumberAtEveryWrite) {
  state_.current_view = viewer::kStandardView;
  state_.standard_index = 2;
  state_.second_page = 1;  // a standard solution has one page only
  EXPECT_EQ(Write({"first"}), 1);
  EXPECT_EQ(Write({"again"}), 1);
  EXPECT_EQ(SlotOf(viewer::kStandardView, 0, 2), (DescriptionSlot{1, 0, 2}));
  EXPECT_TRUE(Exists("1.des"));
  EXPECT_TRUE(Exists("2.des"));
  EXPECT_FALSE(Exists("2.ds"));
}

TEST_F(DescriptionsTest, PositionsOutsideTheResultsHaveNoSlot) {
  struct Case {
    int view, contradiction, principal, concrete, standard;
  };
  // The results hold two contradictions, with 2 + 1 and 1 + 0 slots, and three standard solutions;
  // the cases step just past these, go negative, or use a view without slots.
  const Case cases[] = {{viewer::kPrincipalView, 2, 0, 0, 0},  {viewer::kPrincipalView, 1, 1, 0, 0},
                        {viewer::kConcreteView, 1, 0, 0, 0},   {viewer::kStandardView, 0, 0, 0, 3},
                        {viewer::kPrincipalView, -1, 0, 0, 0}, {viewer::kSummaryView, 0, 0, 0, 0}};
  for (const Case& c : cases) {
    viewer::ViewerState s = state_;
    s.current_view = static_cast<std::int16_t>(c.view);
    s.contradiction_index = static_cast<std::int16_t>(c.contradiction);
    s.principal_index = static_cast<std::int16_t>(c.principal);
    s.concrete_index = static_cast<std::int16_t>(c.concrete);
    s.standard_index = static_cast<std::int16_t>(c.standard);
    // Marked touched, so that a return of 0 comes from the position and not from a missing mark.
    s.description_touched = 1;
    EXPECT_FALSE(viewer::SeekDescriptionEntry(index(), s, results_)) << c.view << " " << c.contradiction;
    EXPECT_EQ(viewer::WriteDescription(index(), s, results_, left_), 0);
  }
  EXPECT_EQ(state_.description_counter, 0);
}

TEST_F(DescriptionsTest, DamagedPagesLeaveTheConceptShown) {
  state_.current_view = viewer::kPrincipalView;
  ASSERT_EQ(Write({"kept"}), 1);
  // The intact page would have length 6. The first case claims 9 with 6 bytes following, the
  // second has a matching length of 5 but no 0x07, the third has length 0 and the fourth ends
  // inside the length.
  const std::string cases[] = {std::string("\x09\0kept\0\x07", 8),  // shorter than its length
                               std::string("\x05\0kept\0", 7),      // no end mark
                               std::string("\0\0", 2), std::string("\x01", 1)};
  for (const std::string& page : cases) {
    Put("1.des", page);
    viewer::PaneText shown = viewer::MakePaneText({"concept"});
    EXPECT_EQ(viewer::ReadDescription(index(), state_, results_, shown), 0);
    EXPECT_EQ(shown.Line(0), "concept");
  }
}

std::vector<std::string> Rows(const viewer::PaneText& t) {
  std::vector<std::string> out;
  for (std::size_t i = 0; i < t.lines.size(); ++i) out.emplace_back(t.Line(i));
  return out;
}

TEST(ConceptEditorRows, LinesBecomeRowsOfThirtyEightCharacters) {
  const std::string long_line(45, 'L');
  viewer::PaneText rows;
  EXPECT_EQ(viewer::FormatEditorRows(viewer::MakePaneText({"ab", long_line, ""}), rows), 3);
  const std::string blank(38, ' ');
  EXPECT_EQ(Rows(rows), (std::vector<std::string>{"ab" + blank.substr(2), long_line.substr(0, 38), blank}));
  EXPECT_EQ(rows.End(), 3u * 39);

  EXPECT_EQ(viewer::InsertEditorLine(rows, 2, 3), 4);
  EXPECT_EQ(Rows(rows)[1], blank);
  EXPECT_EQ(Rows(rows)[2], long_line.substr(0, 38));
  EXPECT_EQ(rows.End(), 4u * 39);
  EXPECT_EQ(viewer::DeleteEditorLine(rows, 1, 4), 3);
  EXPECT_EQ(Rows(rows), (std::vector<std::string>{blank, long_line.substr(0, 38), blank}));
  EXPECT_EQ(rows.End(), 3u * 39);
  // Positions outside the rows change nothing.
  EXPECT_EQ(viewer::InsertEditorLine(rows, 5, 3), 3);
  EXPECT_EQ(viewer::DeleteEditorLine(rows, 0, 3), 3);
  EXPECT_EQ(viewer::DeleteEditorLine(rows, 4, 3), 3);
  EXPECT_EQ(rows.End(), 3u * 39);
}

TEST(ConceptEditorRows, TheRowsStopAtOneHundredAndFive) {
  viewer::PaneText rows;
  const std::vector<std::string> many(120, "x");
  EXPECT_EQ(viewer::FormatEditorRows(viewer::MakePaneText(many), rows), 105);
  EXPECT_EQ(rows.End(), 105u * 39);
  EXPECT_EQ(viewer::InsertEditorLine(rows, 1, 105), 105);
  EXPECT_EQ(rows.End(), 105u * 39);
  EXPECT_EQ(viewer::DeleteEditorLine(rows, 105, 105), 104);
  EXPECT_EQ(viewer::InsertEditorLine(rows, 105, 104), 105);
  EXPECT_EQ(rows.End(), 105u * 39);
  EXPECT_EQ(rows.lines.size(), 105u);
}

TEST(ConceptEditorRows, AppendedLinesStayWithinTheBlock) {
  viewer::PaneText block = viewer::MakePaneText({"concept"});
  EXPECT_EQ(viewer::AppendBlockLines(block, viewer::MakePaneText({"one", "two", "three"}), 2), 2);
  EXPECT_EQ(Rows(block), (std::vector<std::string>{"concept", "one", "two"}));
  // Lines are taken whole, in order, while they fit with the end mark.
  viewer::PaneText full = viewer::MakePaneText(std::vector<std::string>(40, std::string(99, 'f')));
  const std::size_t end = full.End();
  // 40 lines of 99 characters with their zeros fill 4000 bytes. The 50-character line brings that
  // to 4051; the next would need 4152 and is refused. 'x' would still fit but is not taken, since
  // a line that does not fit ends the run.
  EXPECT_EQ(viewer::AppendBlockLines(full, viewer::MakePaneText({std::string(50, 'n'), std::string(100, 'm'), "x"}), 3),
            1);
  EXPECT_EQ(full.End(), end + 51);
  EXPECT_EQ(full.lines.size(), 41u);
  EXPECT_EQ(viewer::AppendBlockLines(full, viewer::MakePaneText({std::string(100, 'm')}), 1), 0);
  EXPECT_EQ(full.End(), end + 51);
}

}  // namespace
