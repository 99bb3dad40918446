#include "shell/data_window_events.h"

#include "shell/field_editor.h"
#include "tests/shell/field_fixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace toolkit;
using shell_test::FieldTest;

constexpr std::uint8_t kPgUp = 73, kPgDn = 81;

class CycleTest : public FieldTest {
 protected:
  void Names(int count) {
    for (int r = 0; r < count; ++r) s->task.name_texts[static_cast<std::size_t>(r)] = Padded("Indicator", 25);
  }
  // The task windows as the main menu opens them: the catalogue menu beside window w.
  void Open(std::uint8_t w) {
    ClearWindowStack(s->tk);
    PushWindow(s->tk, shell::kCatalogueMenu);
    DrawWindow(s->tk, Window(s->tk, shell::kCatalogueMenu));
    PushWindow(s->tk, w);
    DrawWindow(s->tk, Window(s->tk, w));
    s->current_field = shell::DataWindowFirstField(*s, w);
    s->tk.windows.draw_table[w]();
  }
  // The windows that PgDn (or PgUp) visits from w, and the field each opens on.
  std::vector<std::pair<int, int>> Walk(std::uint8_t w, std::uint8_t scan, int steps) {
    Open(w);
    std::vector<std::pair<int, int>> seen;
    for (int i = 0; i < steps; ++i) {
      SetScan(scan);
      Dispatch();
      seen.emplace_back(CurrentWindow(s->tk), s->current_field);
      EXPECT_EQ(s->tk.windows.stack.depth, 2);
      EXPECT_EQ(WindowBelowTop(s->tk), shell::kCatalogueMenu);
    }
    return seen;
  }
  using Path = std::vector<std::pair<int, int>>;
};

TEST_F(CycleTest, PgDnAndPgUpWithoutPhaseGroups) {
  Names(2);
  s->task.check_table[10] = 1;  // group 1 concerns one indicator only: no phase window
  EXPECT_EQ(Walk(43, kPgDn, 5), (Path{{44, 32}, {52, 564}, {53, 594}, {54, 615}, {55, 625}}));
  EXPECT_EQ(Walk(54, kPgUp, 5), (Path{{53, 594}, {52, 564}, {44, 32}, {43, 2}, {55, 625}}));
}

TEST_F(CycleTest, PhaseWindowsOfGroupsWithTwoIndicators) {
  Names(3);
  s->task.check_table[30] = s->task.check_table[32] = 1;  // group 3: indicators 1 and 3
  s->task.check_table[51] = 1;                            // group 5: one indicator
  s->task.check_table[70] = s->task.check_table[71] = 1;  // group 7
  s->task.check_table[43] = s->task.check_table[44] = 1;  // group 4: indicators 4 and 5 have no names
  EXPECT_EQ(Walk(44, kPgDn, 3), (Path{{47, 234}, {51, 498}, {52, 564}}));
  EXPECT_EQ(Walk(52, kPgUp, 3), (Path{{51, 498}, {47, 234}, {44, 32}}));
}

TEST_F(CycleTest, OptimalValuesJoinTheCycle) {
  Names(1);
  EXPECT_EQ(Walk(43, kPgUp, 1), (Path{{55, 625}}));
  s->task.has_optimal_values = 1;
  EXPECT_EQ(Walk(43, kPgUp, 2), (Path{{56, 635}, {55, 625}}));
  EXPECT_EQ(Walk(56, kPgDn, 1), (Path{{43, 2}}));
  EXPECT_EQ(shell::Field(*s, 2).focused, 1);
}

TEST_F(CycleTest, TitleButtonsTurnTheCycleToo) {
  Names(1);
  Open(53);
  const WindowRecord& r = Window(s->tk, 53);
  SetPress(r.x2 - 24 * 3 + 5, r.y1 + 10);  // button 3, down
  Dispatch();
  EXPECT_EQ(CurrentWindow(s->tk), 54);
  SetPress(r.x2 - 24 * 2 + 5, r.y1 + 10);  // button 2, up
  Dispatch();
  EXPECT_EQ(CurrentWindow(s->tk), 53);
}

TEST_F(CycleTest, LeavingTheWideWindowRestoresTheListBeside) {
  Names(1);
  ClearWindowStack(s->tk);
  PushWindow(s->tk, shell::kCatalogueMenu);
  // The list as the task entry first shows it: title buttons in their own
  // colours, the title grey as that of a window below the top.
  s->tk.text.state().foreground = 0;
  DrawWindow(s->tk, Window(s->tk, shell::kCatalogueMenu));
  s->tk.windows.draw_table[shell::kCatalogueMenu]();
  s->tk.text.state().foreground = 7;
  DrawWindowTitle(s->tk, Window(s->tk, shell::kCatalogueMenu));
  const std::string beside = testing_pc::Region(screen, 328, 23, 312, 304);
  s->task.has_optimal_values = 1;
  s->task.parameter_table[10] = Padded("12.5", 11);
  PushWindow(s->tk, shell::kOptimalValuesWindow);
  DrawWindow(s->tk, Window(s->tk, shell::kOptimalValuesWindow));
  s->tk.windows.draw_table[shell::kOptimalValuesWindow]();
  ASSERT_NE(testing_pc::Region(screen, 328, 23, 312, 304), beside);
  SetScan(kPgDn);
  Dispatch();
  EXPECT_EQ(CurrentWindow(s->tk), 43);
  EXPECT_EQ(testing_pc::Region(screen, 328, 23, 312, 304), beside);
  // The close, up and down symbols stand out dark on the grey faces.
  testing_pc::ExpectGolden("catalogue_title_buttons", testing_pc::Region(screen, 328, 23, 312, 14));
}

TEST_F(CycleTest, EscAndTheCloseBoxGoBackToTheMainMenu) {
  bool menu_drawn = false;
  for (const bool close_box : {false, true}) {
    Open(52);
    if (close_box) SetPress(Window(s->tk, 52).x1 + 10, Window(s->tk, 52).y1 + 10);
    else SetKey(27);
    Dispatch();
    EXPECT_EQ(s->tk.windows.stack.depth, 1);
    EXPECT_EQ(CurrentWindow(s->tk), shell::kMainMenu);
    // The menu's first item is inverted: its bar rows are not white any more.
    menu_drawn = screen.Pixel(Window(s->tk, shell::kMainMenu).x1 + 20, Window(s->tk, shell::kMainMenu).y1 + 31) != 15;
    EXPECT_TRUE(menu_drawn);
  }
}

TEST_F(CycleTest, KeysAndPressesReachTheFields) {
  Names(1);
  Open(52);
  SetKey('L');
  Dispatch();
  EXPECT_EQ(Text(564).substr(0, 1), "L");
  const shell::FieldRecord& upper = shell::Field(*s, 590);
  SetPress(upper.x + 2, upper.y + 2);
  Dispatch();
  EXPECT_EQ(s->current_field, 590);
  SetKey('9');
  Dispatch();
  EXPECT_EQ(Text(590), "09    ");  // the caret starts at column 1
  // Window 56 edits nothing.
  s->task.has_optimal_values = 1;
  Open(56);
  for (const char key : {'+', ' '}) {
    SetKey(static_cast<std::uint8_t>(key));
    Dispatch();
  }
  EXPECT_EQ(s->task.check_table[511], 0);
  SetPress(Window(s->tk, 56).x2 - 24 + 5, Window(s->tk, 56).y1 + 10);  // button 1: no question here
  Dispatch();
  EXPECT_EQ(CurrentWindow(s->tk), 56);
}

}  // namespace
