// The frame's field services: the focus on activation and the transfer of
// a catalogue entry into the current field.
#include "shell/field_editor.h"
#include "shell/shell_frame.h"
#include "tests/shell/field_fixture.h"

#include <gtest/gtest.h>

namespace {

using namespace toolkit;
using shell_test::FieldTest;

class FrameFieldsTest : public FieldTest {
 protected:
  void SetUp() override {
    FieldTest::SetUp();
    // Catalogue list 5 holds dictionary entries 100 onwards.
    s->dictionary.groups.resize(8);
    s->dictionary.groups[5].first = 100;
    s->dictionary.groups[5].rows = 12;
    ClearWindowStack(s->tk);
    PushWindow(s->tk, 43);
    PushWindow(s->tk, 5);
    s->tk.lists[5].selected = 3;
  }
  void Current(int n) {
    s->current_field = n;
    shell::FocusField(*s, n);
  }
};

TEST_F(FrameFieldsTest, AnEmptyNameTakesTheEntryAndItsCode) {
  Current(2);
  shell::AppendToField(*s, "Mass", 102);
  EXPECT_EQ(Text(2), Padded("Mass", 25));
  EXPECT_EQ(s->task.catalogue_codes[0], 102);
  EXPECT_EQ(shell::Field(*s, 2).caret_column, 4);
  EXPECT_EQ(s->current_field, 3);  // on to the next field of the window
  EXPECT_EQ(shell::Field(*s, 2).focused, 0);
  EXPECT_EQ(shell::Field(*s, 3).focused, 1);
}

TEST_F(FrameFieldsTest, AFilledFieldIsExtendedAndCutToItsLength) {
  s->task.catalogue_codes[9] = -1;
  shell::SetFieldText(*s, 11, "Surface of the");
  Current(11);
  shell::AppendToField(*s, " outer shell wall", 102);
  EXPECT_EQ(Text(11), "Surface of the outer shel");
  EXPECT_EQ(s->task.catalogue_codes[9], -1);  // only an empty field takes the code
  EXPECT_EQ(shell::Field(*s, 11).caret_column, 25);
  EXPECT_EQ(s->current_field, 12);  // the weight beside it belongs to the same window
  // The last element name stays: the next field is the formula window's.
  Current(624);
  shell::AppendToField(*s, "Steel", 102);
  EXPECT_EQ(s->task.catalogue_codes[29], 102);
  EXPECT_EQ(s->current_field, 624);
  // A check box takes nothing.
  Current(22);
  shell::AppendToField(*s, "x", 102);
  EXPECT_EQ(s->task.check_table[0], 0);
  EXPECT_EQ(s->current_field, 22);
}

TEST_F(FrameFieldsTest, ActivationFocusesTheWindowsFirstField) {
  Current(5);
  shell::ActivateWindow(*s, 43);  // the current field is 43's already
  EXPECT_EQ(CurrentWindow(s->tk), 43);
  EXPECT_EQ(s->current_field, 5);
  shell::ActivateWindow(*s, 5);  // a list has no fields
  EXPECT_EQ(CurrentWindow(s->tk), 5);
  EXPECT_EQ(s->current_field, 5);
  ClearWindowStack(s->tk);
  PushWindow(s->tk, 43);
  PushWindow(s->tk, 52);
  Current(570);
  shell::ActivateWindow(*s, 43);
  EXPECT_EQ(s->current_field, 0);
  EXPECT_EQ(shell::Field(*s, 0).focused, 1);
  EXPECT_EQ(shell::Field(*s, 570).focused, 0);
}

}  // namespace
