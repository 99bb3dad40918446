/*
 * Checks the plain values that the results views put into their patterns, without a screen, a
 * pattern file or a drive. Values are compared as ordered lists of strings, since a pattern's
 * fields take them by position: one added, lost or swapped would shift those after it. The same
 * small results serve most tests, where names are referred to by numbers counted from 1, so 3 is
 * "width" and 5 is "weight". Places outside the results must give empty lists or a null record.
 */
#include "viewer/view_values.h"

#include <gtest/gtest.h>

#include "view_fixture.h"

namespace {

using viewer::Values;

// Each call builds a new set of results, so no test sees what another did with its own.
viewer::LoadedSolution Results() { return viewer_test::ViewResults(); }

TEST(ViewValuesTest, SummaryAndContradiction) {
  const auto r = Results();
  EXPECT_EQ(viewer::SummaryValues(r), (Values{"2", "2", "2", "1", "2", "Title", "Task", "weight", "strength", "rigidity"}));
  EXPECT_EQ(viewer::ContradictionValues(r, 0),
            (Values{"1", "2", "Title", "Task", "2", "1",                       //
                    "width", "beam", "7.0E-1", "decrease ", "weight",          //
                    "width", "beam", "2.5E+1", "increase ", "strength",        //
                    "width", "beam", "7.0E-1", "2.5E+1"}));
  // Value 4 is the number of principal solutions, which this contradiction has had cleared; the
  // other values are still given.
  EXPECT_EQ(viewer::ContradictionValues(r, 1)[4], "0");
  EXPECT_TRUE(viewer::ContradictionValues(r, 2).empty());
}

// The concept pattern of each page and what it takes.
TEST(ViewValuesTest, ConceptLabelsPatternsAndValues) {
  const auto r = Results();
  // These follow the label on every page. They are in capitals and padded to ten characters,
  // unlike the "decrease " of the contradiction's own text.
  const Values sides = {"DECREASE  ", "weight", "INCREASE  ", "strength"};
  struct Case {
    viewer::ConceptPlace place;
    int pattern;
    Values tail;
    const char* label;
  } const cases[] = {
      {{0, 0, true, false}, 2, {"beam"}, "1.1p"},
      {{0, 1, true, false}, 4, {"width", "beam", "hot", "width", "7.0E-1", "cold", "width", "2.5E+1"}, "1.2p"},
      {{0, 1, true, true}, 6, {"width", "beam", "width", "7.0E-1", "2.5E+1"}, "1.2p+"},
      {{0, 0, false, false}, 2, {"beam"}, "1.1c"},
  };
  for (const Case& c : cases) {
    const formats::SolutionRef* ref = viewer::SolutionAt(r, c.place);
    ASSERT_NE(ref, nullptr) << c.label;
    // The record carries a pattern for each page: 4 and 6 for the second principal solution, 2 and
    // 0 for the first. The zero is what makes the first one have no second page.
    EXPECT_EQ(viewer::ConceptPattern(*ref, c.place.second_page), c.pattern) << c.label;
    Values want = {c.label};
    want.insert(want.end(), sides.begin(), sides.end());
    want.insert(want.end(), c.tail.begin(), c.tail.end());
    EXPECT_EQ(viewer::ConceptValues(r, c.place), want) << c.label;
  }
  EXPECT_TRUE(viewer::HasSecondPage(r.contradictions[0].principal[1]));
  EXPECT_FALSE(viewer::HasSecondPage(r.contradictions[0].principal[0]));
  EXPECT_EQ(viewer::SolutionNumber(r.contradictions[0].principal[1]), 312);
  // Places past the lists name nothing.
  for (const viewer::ConceptPlace p : {viewer::ConceptPlace{0, 2, true}, viewer::ConceptPlace{1, 0, true},
                                       viewer::ConceptPlace{0, 1, false}, viewer::ConceptPlace{2, 0, true},
                                       viewer::ConceptPlace{0, -1, true}}) {
    // The places tried are one past a list of two, an emptied list, one past the shorter concrete
    // list, a contradiction that does not exist and a negative index. None may yield even a label.
    EXPECT_EQ(viewer::SolutionAt(r, p), nullptr);
    EXPECT_TRUE(viewer::ConceptValues(r, p).empty());
  }
}

// The principal solution's text takes further values by its number.
TEST(ViewValuesTest, PrincipalTextValuesByNumber) {
  const auto r = Results();
  // These four come first whatever the number is; 16 and 312 take nothing more.
  const Values head = {"beam", "width", "7.0E-1", "2.5E+1"};
  const Values range = {"width", "7.0E-1", "2.5E+1"};
  // The two phase names come from the two sides of the contradiction, "hot" from the first and
  // "cold" from the second.
  const Values phases = {"hot", "cold", "width", "7.0E-1", "2.5E+1"};
  struct Case {
    int n;
    Values tail;
  } const cases[] = {
      {1, range},  {5, range},  {10, range}, {13, range}, {14, range},
      {6, phases}, {8, phases}, {11, phases},
      {7, {"width", "hot", "cold", "7.0E-1", "2.5E+1"}},
      {9, {"width", "7.0E-1", "width", "beam", "2.5E+1"}},
      {12, {"width", "7.0E-1", "width", "2.5E+1"}}, {15, {"width", "7.0E-1", "width", "2.5E+1"}},
      {16, {}}, {312, {}},
  };
  for (const Case& c : cases) {
    Values want = head;
    want.insert(want.end(), c.tail.begin(), c.tail.end());
    EXPECT_EQ(viewer::PrincipalTextValues(r, 0, c.n), want) << c.n;
  }
}

TEST(ViewValuesTest, ElementNamePointsByNumber) {
  using P = std::vector<std::pair<int, int>>;
  // The first point is the same in every case; a further one lies 77 lower, 126 to the right, or
  // both. The lists are compared in order, and a point to the right comes before one below.
  const P one = {{280, 107}}, two_down = {{280, 107}, {280, 184}}, two_across = {{280, 107}, {406, 107}};
  struct Case {
    int n;
    P points;
  } const cases[] = {
      {1, one}, {4, one}, {10, one}, {12, one},
      {5, two_down}, {9, two_down}, {13, two_down}, {40, two_down},
      {7, two_across}, {8, two_across},
      {11, {{280, 107}, {406, 107}, {280, 184}}},
      {6, {{280, 107}, {406, 107}, {280, 184}, {406, 184}}},
  };
  for (const Case& c : cases) EXPECT_EQ(viewer::ElementNamePoints(c.n), c.points) << c.n;
}

TEST(ViewValuesTest, OptimalValuesAndStandardHead) {
  const auto r = Results();
  // The second decimal is printed but does not carry the stored digit: 2.56 gives "2.60".
  EXPECT_EQ(viewer::OptimalValues(r), (Values{"width", "beam", "2.60", "rigidity", "beam", "-1.50"}));
  EXPECT_EQ(viewer::StandardHeadValues(r, 1), (Values{"Title", "Task", "2"}));
  // Indicators 0 and 2 of the mask, in their order; none for an empty mask
  // or a record that is not there.
  EXPECT_EQ(viewer::ServedIndicators(r, 0), (std::vector<std::string>{"weight", "rigidity"}));
  EXPECT_TRUE(viewer::ServedIndicators(r, 1).empty());
  EXPECT_TRUE(viewer::ServedIndicators(r, 2).empty());
}

TEST(ViewValuesTest, FieldValuesKeepTheirOrder) {
  const auto list = viewer::MakeFieldValues({"one", "", "three"});
  EXPECT_EQ(pictoolkit::FieldValue(list, 0), "one");
  // An empty value must keep its place, or "three" would move into the field before its own.
  EXPECT_EQ(pictoolkit::FieldValue(list, 1), "");
  EXPECT_EQ(pictoolkit::FieldValue(list, 2), "three");
}

}  // namespace
