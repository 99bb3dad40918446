/*
 * Opens the clear-field question over a data window and checks what each answer does to the
 * field's text, caret and catalogue code and to the screen. The fixture shows window 43 with field
 * 3 current, whose text is name_texts[1]. Tests then set one event at a time and call Dispatch,
 * which hands it to the window on top. A press on title button 1 stacks the question over the
 * window, and either answer takes it off again. On a check box the same press opens nothing.
 */
#include "shell/clear_field.h"

#include "pc/input/key_table.h"
#include "shell/data_window_events.h"
#include "shell/field_editor.h"
#include "tests/shell/field_fixture.h"

#include <gtest/gtest.h>

namespace {

using namespace toolkit;
using shell_test::FieldTest;

class ClearFieldTest : public FieldTest {
 protected:
  void SetUp() override {
    FieldTest::SetUp();
    s->task.name_texts[1] = Padded("Speed", 25);
    s->task.catalogue_codes[1] = 42;
    ClearWindowStack(s->tk);
    PushWindow(s->tk, 43);
    DrawWindow(s->tk, Window(s->tk, 43));
    s->current_field = 3;
    // Set on the record before the draw handler runs, so the first picture already has the caret
    // at column 4.
    shell::Field(*s, 3).caret_column = 4;
    s->tk.windows.draw_table[43]();
  }
  void PressButtonOne() {
    const WindowRecord& r = Window(s->tk, 43);
    // Title buttons are 24 pixels wide and counted from the right edge, so x2 - 19 falls inside
    // button 1.
    SetPress(r.x2 - 24 + 5, r.y1 + 10);
    Dispatch();
  }
  const WindowRecord& Question() { return Window(s->tk, shell::kClearFieldWindow); }
  std::string Whole() { return testing_pc::Region(screen, 0, 0, 640, 350); }
  std::string YesButton() {
    const KeyButton& b = s->tk.keys.buttons[9];
    return testing_pc::Region(screen, b.x, b.y, 78, 20);
  }
};

TEST_F(ClearFieldTest, ClosingTheQuestionChangesNothing) {
  // The full screen is compared, so closing must also restore the pixels under the question and
  // its Yes button.
  const std::string before = Whole();
  PressButtonOne();
  ASSERT_EQ(CurrentWindow(s->tk), shell::kClearFieldWindow);
  const std::string yes = YesButton();
  SetKey(27);
  Dispatch();
  EXPECT_EQ(CurrentWindow(s->tk), 43);
  EXPECT_EQ(Text(3), Padded("Speed", 25));
  EXPECT_EQ(s->task.catalogue_codes[1], 42);
  EXPECT_EQ(Whole(), before);
  // Asked again, the question shows its Yes button again; its close box closes it.
  PressButtonOne();
  EXPECT_EQ(YesButton(), yes);
  SetPress(Question().x1 + 10, Question().y1 + 10);
  Dispatch();
  EXPECT_EQ(CurrentWindow(s->tk), 43);
  EXPECT_EQ(Whole(), before);
}

TEST_F(ClearFieldTest, YesByEnterOrTheButtonBlanksTheField) {
  const KeyButton& yes = s->tk.keys.buttons[9];
  // The positions are read before the question opens. The release point, 60 and 18 pixels in,
  // still lies within the 78 by 20 button, and a release answers without a press before it.
  const struct { const char* how; std::uint8_t kind, code; int x, y; } answers[] = {
      {"enter", kEventCharacter, pc::keys::kCharEnter, 0, 0},
      {"press", kEventMouse, kButtonDown | kLeftPressed, yes.x + 20, yes.y + 10},
      {"release", kEventMouse, kLeftReleased, yes.x + 60, yes.y + 18},
  };
  for (const auto& a : answers) {
    SCOPED_TRACE(a.how);
    // The previous answer blanked the field, so text, code and a nonzero caret are put back;
    // otherwise later rounds would pass without clearing anything.
    s->task.name_texts[1] = Padded("Speed", 25);
    s->task.catalogue_codes[1] = 42;
    shell::MoveFieldCaret(*s, 3, 4);
    PressButtonOne();
    ASSERT_EQ(CurrentWindow(s->tk), shell::kClearFieldWindow);
    SetKey('x');  // other events do nothing
    Dispatch();
    SetEvent(kEventMouse, kButtonDown | kLeftPressed, Question().x1 + 100, Question().y1 + 60);
    Dispatch();
    ASSERT_EQ(CurrentWindow(s->tk), shell::kClearFieldWindow);
    SetEvent(a.kind, a.code, a.x, a.y);
    Dispatch();
    EXPECT_EQ(CurrentWindow(s->tk), 43);
    EXPECT_EQ(Text(3), std::string(25, ' '));
    EXPECT_EQ(shell::Field(*s, 3).caret_column, 0);
    EXPECT_EQ(s->task.catalogue_codes[1], -1);
    EXPECT_EQ(s->current_field, 3);
  }
  // On screen: the blank field, focused, with one caret at column 0.
  const std::string after = testing_pc::Region(screen, 24, 185, 232, 12);
  shell::UnfocusField(*s, 3);
  shell::FocusField(*s, 3);
  EXPECT_EQ(testing_pc::Region(screen, 24, 185, 232, 12), after);
}

TEST_F(ClearFieldTest, NeverOverACheckBox) {
  shell::SetFocusField(*s, 22);
  PressButtonOne();
  EXPECT_EQ(CurrentWindow(s->tk), 43);
  // Window 44 holds boxes only.
  ClearWindowStack(s->tk);
  PushWindow(s->tk, 44);
  s->current_field = 32;
  const WindowRecord& r = Window(s->tk, 44);
  SetPress(r.x2 - 24 + 5, r.y1 + 10);
  Dispatch();
  EXPECT_EQ(CurrentWindow(s->tk), 44);
}

TEST_F(ClearFieldTest, QuestionGolden) {
  PressButtonOne();
  const WindowRecord& q = Question();
  testing_pc::ExpectGolden("clear_field_question", testing_pc::Region(screen, q.x1, q.y1, q.x2 - q.x1 + 1, q.y2 - q.y1 + 1));
}

TEST_F(ClearFieldTest, TheFormulaKeypadIsRedrawnWhenTheFormulasAreOnTop) {
  int keypad = 0;
  s->redraw_formula_keypad = [&] { ++keypad; };
  ClearWindowStack(s->tk);
  PushWindow(s->tk, shell::kFormulasWindow);
  s->current_field = 625;
  shell::SetFieldText(*s, 625, "=A+B");
  // Called directly, without a title button press, since this window is stacked but not drawn. The
  // hook must then run exactly once.
  shell::AskClearField(*s);
  SetKey(13);
  Dispatch();
  EXPECT_EQ(Text(625), std::string(40, ' '));
  EXPECT_EQ(keypad, 1);
}

}  // namespace
