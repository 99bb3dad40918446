#include "viewer/dispatch.h"

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "pc/input/key_table.h"
#include "tests/imaging/kit_fixture.h"

namespace {

namespace keys = pc::keys;
using S = std::vector<std::string>;

struct Ended {
  int code;
};

// Two contradictions, the second without solutions; one standard
// solution; no optimal value.
viewer::LoadedSolution Results() {
  viewer::LoadedSolution r;
  r.names = {"Title", "Task", "width", "beam"};
  formats::SolutionContradiction c;
  c.header.parameter_name = 3;
  c.header.element_name = 4;
  c.principal = {{0, 1, 1, 0, 0}, {0, 2, 1, 0, 0}};
  c.concrete = {{0, 3, 1, 0, 0}};
  r.contradictions = {c, formats::SolutionContradiction{}};
  r.standard = {{}};
  return r;
}

// The viewer's commands over windows that record what they were asked.
class DispatchTest : public kit_test::KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    v_ = std::make_unique<viewer::Viewer>(ega(), pc::ThisGraph());
    ASSERT_EQ(v_->config.Open(), pc::dos::kOk);
    v_->terminate = [](int code) { throw Ended{code}; };
    v_->results = Results();
    auto& w = w_;
    w.box = [this](int x, int y, int, int, const std::string& t, const std::string&) { Log("box " + t + At(x, y)); };
    w.blank_right_pane = [this] { Log("blank"); };
    w.show_pane = [this](const viewer::PanePlace& p) { Log("pane " + std::to_string(p.pane) + " kind " + std::to_string(p.kind)); };
    w.reenter_pane = [this](const viewer::PanePlace& p) { Log("enter " + std::to_string(p.pane) + " kind " + std::to_string(p.kind)); };
    w.help = [this](int x, int y, int, int, int m) { Log("help " + std::to_string(m) + At(x, y)); };
    w.menu = [this] {
      const int item = menu_.empty() ? 0 : menu_.front();
      if (!menu_.empty()) menu_.pop_front();
      Log("menu " + std::to_string(item));
      return item;
    };
    w.nothing_to_show = [this](int view) { Log("nothing " + std::to_string(view)); };
    w.clear_work_area = [this] { Log("clear"); };
    w.quit_question = [this] {
      Log("quit?");
      return quit_;
    };
    w.information = [this](int n, int lines) { Log("information " + std::to_string(n) + " lines " + std::to_string(lines)); };
    w.printout = [this](int) { Log("printout"); };
    w.save_to_archive = [this] { Log("save"); };
    w.concept_editor = [this] { Log("editor"); };
    w.set_background = [this](int value) { Log("background " + std::to_string(value)); };
  }
  void TearDown() override {
    v_->config.Close();
    KitTest::TearDown();
  }
  static std::string At(int x, int y) { return " at " + std::to_string(x) + "," + std::to_string(y); }
  void Log(const std::string& s) { log_.push_back(s); }
  int Key(std::uint8_t scan, std::uint8_t character = 0, bool clicked = false) {
    v_->state.key_scan = scan;
    v_->state.key_character = character;
    v_->state.clicked = clicked ? 1 : 0;
    return viewer::DispatchCommand(*v_, w_, 1);
  }
  bool Logged(const std::string& s) const { return std::find(log_.begin(), log_.end(), s) != log_.end(); }
  std::unique_ptr<viewer::Viewer> v_;
  viewer::ViewWindows w_;
  std::deque<int> menu_;
  bool quit_ = false;
  S log_;
};

// Before a view was opened Esc in the menu asks to quit; No brings the menu
// back; once a view was open Esc closes the menu and keeps the view.
TEST_F(DispatchTest, TheMenuAsksToQuitOnlyBeforeAViewWasOpened) {
  menu_ = {0, viewer::kPrincipalView};
  EXPECT_EQ(Key(keys::kScanF10), 1);
  EXPECT_EQ((S(log_.begin(), log_.begin() + 3)), (S{"menu 0", "quit?", "menu 2"}));
  EXPECT_EQ(v_->state.current_view, viewer::kPrincipalView);
  EXPECT_EQ(v_->state.views_open, 1);
  EXPECT_EQ(v_->state.contradiction_shown, 1);
  EXPECT_TRUE(Logged("box Structural  at 7,19"));
  EXPECT_TRUE(Logged("box   Principal    at 270,19"));
  EXPECT_TRUE(Logged("pane 3 kind 8"));
  log_.clear();
  menu_ = {0};
  EXPECT_EQ(Key(keys::kScanF10), 1);
  EXPECT_EQ(log_, (S{"menu 0"}));
  EXPECT_EQ(v_->state.current_view, viewer::kPrincipalView);
  // And Yes ends the program.
  v_->state.views_open = 0;
  quit_ = true;
  menu_ = {0};
  EXPECT_THROW(Key(keys::kScanF10), Ended);
}

// A view without anything to show says so and leaves the screen alone; the
// summary and the optimal values come back to the menu.
TEST_F(DispatchTest, EmptyViewsLeaveTheScreenAsItWas) {
  v_->results.contradictions.clear();
  v_->results.standard.clear();
  menu_ = {viewer::kPrincipalView, viewer::kConcreteView, viewer::kStandardView, viewer::kOptimalView,
           viewer::kSummaryView, viewer::kPrintoutView, 0};
  quit_ = false;
  v_->terminate = [](int code) { throw Ended{code}; };
  // The last Esc with no view open asks to quit; answering Yes ends the loop here.
  w_.quit_question = [this] {
    Log("quit?");
    return true;
  };
  EXPECT_THROW(Key(keys::kScanF10), Ended);
  EXPECT_EQ(log_, (S{"menu 2", "nothing 2", "menu 3", "nothing 3", "menu 4", "nothing 4", "menu 5", "nothing 5",
                     "menu 1", "information 13 lines 0", "menu 7", "menu 0", "quit?"}));
  EXPECT_EQ(v_->state.views_open, 0);
  EXPECT_EQ(v_->state.current_view, viewer::kNoView);
}

TEST_F(DispatchTest, ThePrintoutOnlyFromASolutionView) {
  menu_ = {viewer::kPrincipalView};
  Key(keys::kScanF10);
  log_.clear();
  menu_ = {viewer::kPrintoutView, viewer::kSummaryView, viewer::kPrintoutView, 0};
  v_->state.current_view = viewer::kPrincipalView;
  Key(keys::kScanF10);
  EXPECT_EQ((S(log_.begin(), log_.begin() + 2)), (S{"menu 7", "printout"}));
  // From the summary the view before the menu is still the principal one.
  EXPECT_EQ(std::count(log_.begin(), log_.end(), "printout"), 2);
  v_->state.current_view = viewer::kSummaryView;
  log_.clear();
  menu_ = {viewer::kPrintoutView, 0};
  Key(keys::kScanF10);
  EXPECT_FALSE(Logged("printout"));
}

// With a pane focused PgDn belongs to the pane; a click on the panel's
// button moves to the next solution whatever the focus.
TEST_F(DispatchTest, PageKeysMoveOnlyFromThePanelOrByClick) {
  menu_ = {viewer::kPrincipalView};
  Key(keys::kScanF10);
  v_->state.contradiction_shown = 0;
  v_->state.pane_focus = viewer::kFocusLeft;
  log_.clear();
  Key(keys::kScanPgDn);
  EXPECT_EQ(v_->state.principal_index, 0);
  EXPECT_EQ(log_, (S{"enter 0 kind 0"}));
  log_.clear();
  Key(keys::kScanPgDn, 0, true);
  EXPECT_EQ(v_->state.principal_index, 1);
  EXPECT_TRUE(Logged("enter 0 kind 0"));
  EXPECT_TRUE(Logged("enter 2 kind 1"));
  EXPECT_TRUE(Logged("enter 3 kind 8"));
  // The last solution: no further.
  Key(keys::kScanPgDn, 0, true);
  EXPECT_EQ(v_->state.principal_index, 1);
}

TEST_F(DispatchTest, TabBackgroundHelpAndQuitting) {
  // Before a view is open F2 and Tab do nothing.
  Key(keys::kScanF2);
  Key(keys::kScanTab, keys::kCharTab);
  EXPECT_FALSE(Logged("save"));
  EXPECT_EQ(v_->state.pane_focus, viewer::kFocusPanel);
  // The background goes round.
  Key(0x6C);
  EXPECT_EQ(v_->state.background_value, 63);
  Key(0x6D);
  EXPECT_EQ(v_->state.background_value, 0);
  EXPECT_TRUE(Logged("background 63"));
  // In view 2 on the contradiction without principal solutions Tab goes 0, 1, 0.
  menu_ = {viewer::kPrincipalView};
  Key(keys::kScanF10);
  v_->state.contradiction_index = 1;
  Key(keys::kScanTab, keys::kCharTab);
  EXPECT_EQ(v_->state.pane_focus, viewer::kFocusLeft);
  Key(keys::kScanTab, keys::kCharTab);
  EXPECT_EQ(v_->state.pane_focus, viewer::kFocusPanel);
  // Help pages by view; F6 only on a concept.
  log_.clear();
  Key(keys::kScanF1);
  Key(keys::kScanF4);
  Key(keys::kScanF6);
  EXPECT_TRUE(Logged("help 113 at 80,80"));
  EXPECT_TRUE(Logged("help 213 at 80,40"));
  EXPECT_FALSE(Logged("editor"));
  v_->state.contradiction_shown = 0;
  Key(keys::kScanF6);
  EXPECT_TRUE(Logged("editor"));
  Key(keys::kScanF2);
  EXPECT_TRUE(Logged("save"));
  // Esc answered No goes on, with mode 1.
  EXPECT_EQ(Key(0x01, keys::kCharEsc), 1);
  quit_ = true;
  EXPECT_THROW(Key(0x01, keys::kCharEsc), Ended);
}

}  // namespace

namespace {

// Leaving the menu after the optimal values or the summary brings back the
// header of the view that is still shown.
TEST_F(DispatchTest, TheHeaderComesBackWithTheViewAfterTheMenu) {
  std::vector<std::string> headers;
  v_->kit.services.draw_text = [&headers](int, int y, const std::string& text, int) {
    if (y == 3) headers.push_back(text);
  };
  v_->results.optimal_values = {{3, 2.5f, 4, 0}};
  menu_ = {viewer::kStandardView};
  Key(keys::kScanF10);
  ASSERT_FALSE(headers.empty());
  const std::string standard = headers.back();
  menu_ = {viewer::kOptimalView, viewer::kSummaryView, 0};
  Key(keys::kScanF10);
  EXPECT_NE(std::find(headers.begin(), headers.end(), "OPTIMAL PARAMETER VALUES OF THE PROTOTYPE'S ELEMENTS"),
            headers.end());
  EXPECT_EQ(headers.back(), standard);
  EXPECT_EQ(v_->state.current_view, viewer::kStandardView);
}

// Item 6: an archive that cannot be opened brings the System menu again and
// leaves the state; one that opens makes the main loop show the menu again.
TEST_F(DispatchTest, AnArchiveFromTheSystemMenuIsOpenedOrTheMenuComesAgain) {
  menu_ = {viewer::kPrincipalView};
  Key(keys::kScanF10);
  log_.clear();
  std::deque<int> codes = {viewer::YES_CODE, viewer::YES_CODE};
  std::deque<bool> opens = {false, true};
  w_.system_menu = [&](std::string& name) {
    const int code = codes.empty() ? 0 : codes.front();
    if (!codes.empty()) codes.pop_front();
    name = "A.QTX";
    Log("system " + std::to_string(code));
    return code;
  };
  w_.open_archive = [&](const std::string& name) {
    const bool opened = opens.front();
    opens.pop_front();
    Log("open " + name + (opened ? " yes" : " no"));
    if (opened) v_->state.views_open = 0;  // as the opening does
    return opened;
  };
  v_->state.current_view = viewer::kPrincipalView;
  menu_ = {viewer::kSystemMenuView, viewer::kPrincipalView};
  const viewer::ViewerState before = v_->state;
  EXPECT_EQ(Key(keys::kScanF10), viewer::YES_CODE);
  EXPECT_EQ((S(log_.begin(), log_.begin() + 6)),
            (S{"menu 6", "system 777", "open A.QTX no", "system 777", "open A.QTX yes", "clear"}));
  EXPECT_EQ(v_->state.open_mode, before.open_mode);  // the opening sets it, not the menu
  EXPECT_EQ(v_->state.views_open, 1);
}

}  // namespace
