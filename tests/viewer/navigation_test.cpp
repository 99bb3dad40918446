#include "viewer/navigation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using viewer::NavigationKey;

// Contradiction 0: three principal solutions, the middle one with a second
// page, and one concrete solution; contradiction 1: one principal solution
// with a second page and none concrete; contradiction 2: none at all.
viewer::LoadedSolution Results() {
  viewer::LoadedSolution r;
  formats::SolutionContradiction c;
  c.principal = {{0, 1, 1, 0, 0}, {0, 2, 4, 6, 0}, {0, 3, 2, 0, 0}};
  c.concrete = {{0, 4, 1, 0, 0}};
  r.contradictions.push_back(c);
  c.principal = {{0, 5, 4, 6, 0}};
  c.concrete = {};
  r.contradictions.push_back(c);
  r.contradictions.push_back({});
  r.standard = {{}, {}};
  return r;
}

class NavigationTest : public testing::Test {
 protected:
  NavigationTest() {
    screen_.leave_solution = [this] { log_.push_back("leave"); };
    screen_.show_contradiction = [this] { log_.push_back("contradiction " + std::to_string(s_.contradiction_index)); };
    screen_.show_solution = [this] { log_.push_back(Where()); };
    screen_.show_concept = [this] { log_.push_back("concept " + Where()); };
    s_.current_view = viewer::kPrincipalView;
  }
  std::string Where() const {
    const int index = s_.current_view == viewer::kConcreteView   ? s_.concrete_index
                      : s_.current_view == viewer::kStandardView ? s_.standard_index
                                                                 : s_.principal_index;
    return std::to_string(s_.contradiction_index) + "." + std::to_string(index) + (s_.second_page ? "+" : "");
  }
  // The keys one after another: where each left the view ("-" when it did not move).
  std::vector<std::string> Walk(const std::vector<NavigationKey>& keys) {
    std::vector<std::string> at;
    for (const NavigationKey k : keys) at.push_back(viewer::Navigate(s_, r_, k, screen_) ? Where() : "-");
    return at;
  }
  viewer::LoadedSolution r_ = Results();
  viewer::ViewerState s_;
  viewer::NavigationScreen screen_;
  std::vector<std::string> log_;
};

using K = std::vector<NavigationKey>;
using S = std::vector<std::string>;
constexpr NavigationKey Up = viewer::kPageUp, Down = viewer::kPageDown, Home = viewer::kHome, End = viewer::kEnd;

// PgDn shows a second page before the next solution, PgUp walks back the
// same pages, and both stop at the ends.
TEST_F(NavigationTest, PagesOfTheSolutionsInOrder) {
  EXPECT_EQ(Walk({Up, Down, Down, Down, Down, Up, Up, Up, Up}),
            (S{"-", "0.1", "0.1+", "0.2", "-", "0.1+", "0.1", "0.0", "-"}));
  // Each move leaves the solution before showing the next one.
  EXPECT_EQ(std::vector<std::string>(log_.begin(), log_.begin() + 4), (S{"leave", "0.1", "leave", "0.1+"}));
}

// Home and End go to the first page of the first or last solution.
TEST_F(NavigationTest, HomeAndEndGoToTheFirstPageAtTheEnds) {
  EXPECT_EQ(Walk({Home, End, End, Up, Up, Home, Home}), (S{"-", "0.2", "-", "0.1+", "0.1", "0.0", "-"}));
  EXPECT_EQ(Walk({Down, Down, Home}), (S{"0.1", "0.1+", "0.0"}));
  // A second page is never kept for a solution that has none.
  EXPECT_EQ(Walk({Down, Down, End}), (S{"0.1", "0.1+", "0.2"}));
}

// While the contradiction is shown the keys change it and show its first
// solution; past the first or last one they move through the solutions.
TEST_F(NavigationTest, WhileTheContradictionIsShownTheKeysChangeIt) {
  s_.contradiction_shown = 1;
  s_.principal_index = 1;
  s_.second_page = 1;
  s_.description_touched = 1;
  EXPECT_EQ(Walk({Down}), (S{"1.0"}));
  EXPECT_EQ(log_, (S{"contradiction 1", "1.0"}));
  EXPECT_EQ(s_.description_touched, 0);
  EXPECT_EQ(Walk({End, End, Up, Home, Home}), (S{"2.0", "-", "1.0", "0.0", "-"}));
  // At the first contradiction PgUp goes back through its solutions; at the
  // last one, which has none, PgDn stops.
  EXPECT_EQ(Walk({Up, Down, Down, Down}), (S{"-", "1.0", "2.0", "-"}));
  s_.contradiction_index = 0;
  s_.principal_index = 2;
  EXPECT_EQ(Walk({Up, Up, Up, Up}), (S{"0.1+", "0.1", "0.0", "-"}));
}

TEST_F(NavigationTest, ConcreteAndStandardViewsAndEmptyLists) {
  s_.current_view = viewer::kConcreteView;
  EXPECT_EQ(Walk({Down, Up, Home, End}), (S{"-", "-", "-", "-"}));
  s_.contradiction_index = 1;
  EXPECT_EQ(Walk({Down, Up, Home, End}), (S{"-", "-", "-", "-"}));
  s_.current_view = viewer::kStandardView;
  EXPECT_EQ(Walk({Down, Down, Up, Up, End, Home}), (S{"1.1", "-", "1.0", "-", "1.1", "1.0"}));
  // The summary and the optimal values do not move.
  for (const auto view : {viewer::kSummaryView, viewer::kOptimalView}) {
    s_.current_view = view;
    EXPECT_EQ(Walk({Down, Up, Home, End}), (S{"-", "-", "-", "-"}));
  }
  EXPECT_TRUE(log_.size() == 8u) << log_.size();
}

TEST_F(NavigationTest, TabGoesRoundThePanesOfTheView) {
  struct Case {
    int view, contradiction;
    std::vector<int> focus;  // from the panel on
  } const cases[] = {
      {viewer::kPrincipalView, 0, {1, 2, 0}},
      {viewer::kPrincipalView, 2, {1, 0}},  // no principal solution
      {viewer::kConcreteView, 0, {1, 2, 0}},
      {viewer::kConcreteView, 1, {1, 0}},
      {viewer::kStandardView, 0, {1, 2, 3, 0}},
  };
  for (const Case& c : cases) {
    s_.current_view = static_cast<std::int16_t>(c.view);
    s_.contradiction_index = static_cast<std::int16_t>(c.contradiction);
    s_.pane_focus = viewer::kFocusPanel;
    std::vector<int> seen;
    do {
      s_.pane_focus = viewer::NextFocus(s_, r_);
      seen.push_back(s_.pane_focus);
    } while (s_.pane_focus != viewer::kFocusPanel && seen.size() < 6);
    EXPECT_EQ(seen, c.focus) << c.view << "/" << c.contradiction;
  }
  s_.current_view = viewer::kSummaryView;
  s_.pane_focus = viewer::kFocusLeft;
  EXPECT_EQ(viewer::NextFocus(s_, r_), viewer::kFocusLeft);
}

TEST_F(NavigationTest, TheBackgroundGoesRound) {
  struct Case {
    std::int16_t value;
    int step;
    std::int16_t result;
  } const cases[] = {{0, -1, 63}, {63, 1, 0}, {10, -1, 9}, {10, 1, 11}, {200, 1, 9}, {-5, 1, 60}};
  for (const Case& c : cases) EXPECT_EQ(viewer::StepBackground(c.value, c.step), c.result) << c.value;
}

TEST_F(NavigationTest, F3SwitchesBetweenTheContradictionAndTheConcept) {
  viewer::ToggleContradiction(s_, r_, screen_);
  EXPECT_EQ(s_.contradiction_shown, 1);
  viewer::ToggleContradiction(s_, r_, screen_);
  EXPECT_EQ(s_.contradiction_shown, 0);
  EXPECT_EQ(log_, (S{"contradiction 0", "concept 0.0"}));
  // Without solutions in the view the contradiction stays.
  s_.contradiction_index = 2;
  s_.contradiction_shown = 1;
  viewer::ToggleContradiction(s_, r_, screen_);
  EXPECT_EQ(s_.contradiction_shown, 1);
  EXPECT_EQ(log_.size(), 2u);
}

}  // namespace
