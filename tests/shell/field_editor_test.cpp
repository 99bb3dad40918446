#include "shell/field_editor.h"

#include "tests/shell/field_fixture.h"

#include <gtest/gtest.h>

#include <variant>
#include <vector>

namespace {

using namespace toolkit;
using shell::Field;
using shell_test::FieldTest;

constexpr std::uint8_t kLeft = 75, kRight = 77, kHome = 71, kEnd = 79, kUp = 72, kDown = 80, kDel = 83;

struct Scan { std::uint8_t code; };
using Input = std::variant<char, Scan>;

class EditorTest : public FieldTest {
 protected:
  // Field n current and drawn focused, holding text with the caret at col.
  void Focus(int n, const std::string& text, int col) {
    if (Field(*s, n).focused) shell::UnfocusField(*s, n);
    shell::SetFieldText(*s, n, text);
    Field(*s, n).caret_column = static_cast<std::uint8_t>(col);
    s->current_field = n;
    shell::DrawField(*s, n);
    shell::FocusField(*s, n);
  }
  void Type(const std::vector<Input>& inputs) {
    for (const Input& in : inputs) {
      if (std::holds_alternative<char>(in)) SetKey(static_cast<std::uint8_t>(std::get<char>(in)));
      else SetScan(std::get<Scan>(in).code);
      shell::EditField(*s, s->current_field);
    }
  }
  // The pixels of field n: its text row and the two caret rows below it.
  std::string FieldPixels(const testing_pc::Screen& on, int n) {
    const shell::FieldRecord& f = Field(*s, n);
    return testing_pc::Region(on, f.x / 8 * 8, f.y, 8 * (f.max_length + 2) + 1, 12);
  }
  // The same field drawn from scratch, focused, on a blank screen.
  std::string FreshFocusedPixels(int n) {
    testing_pc::Screen other;
    shell::Shell fresh(*other.ega, *other.graph);
    fresh.task = s->task;
    fresh.fields = s->fields;
    fresh.current_field = n;
    shell::DrawField(fresh, n);
    shell::FocusField(fresh, n);
    return FieldPixels(other, n);
  }
};

TEST_F(EditorTest, EditingCases) {
  struct Case {
    const char* what;
    int field;
    std::string text;
    int col;
    std::vector<Input> inputs;
    std::string expected;
    int expected_col;
  };
  const Case cases[] = {
      {"insert", 574, "abc", 0, {'X'}, "Xabc  ", 1},
      {"insert in the middle", 574, "abc", 1, {'X', 'Y'}, "aXYbc ", 3},
      {"the last character falls off", 574, "abcdef", 2, {'X'}, "abXcde", 3},
      {"typing at the length does nothing", 574, "abcdef", 6, {'X'}, "abcdef", 6},
      {"typing before the length replaces the last", 574, "abcdef", 5, {'X'}, "abcdeX", 6},
      {"backspace", 574, "abcdef", 3, {'\b'}, "abdef ", 2},
      {"backspace at column 0", 574, "abcdef", 0, {'\b'}, "abcdef", 0},
      {"del", 574, "abcdef", 1, {Scan{kDel}}, "acdef ", 1},
      {"del at the length", 574, "abcdef", 6, {Scan{kDel}}, "abcdef", 6},
      {"home", 574, "abc", 3, {Scan{kHome}}, "abc   ", 0},
      {"end after the text", 574, "ab", 0, {Scan{kEnd}}, "ab    ", 2},
      {"end of a blank field", 574, "", 4, {Scan{kEnd}}, "      ", 0},
      {"end of a full field", 574, "abcdef", 0, {Scan{kEnd}}, "abcdef", 6},
      {"end over inner blanks", 2, "a b", 0, {Scan{kEnd}}, Padded("a b", 25), 3},
      {"left and right", 574, "abc", 2, {Scan{kLeft}, Scan{kLeft}, Scan{kRight}}, "abc   ", 1},
      {"keys that are not text", 574, "ab", 1, {'\t', '\r', '\x1b', '\x1a', '\x11', '\x01'}, "ab    ", 1},
      {"arrows and high codes are text", 574, "", 0, {'\x18', '\x12', '\xf7', '\xff'}, "\x18\x12\xf7\xff  ", 4},
      {"a title line", 0, "", 37, {'1', '2', '3'}, Padded(std::string(37, ' ') + "12", 39), 39},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Focus(c.field, c.text, c.col);
    Type(c.inputs);
    EXPECT_EQ(Text(c.field), c.expected);
    EXPECT_EQ(Field(*s, c.field).caret_column, c.expected_col);
    // What is on screen is the field drawn afresh: text, focus paper and one caret.
    EXPECT_EQ(FieldPixels(screen, c.field), FreshFocusedPixels(c.field));
  }
}

TEST_F(EditorTest, ArrowsLeaveAlongTheLinks) {
  Focus(2, "Mass", 0);
  Type({Scan{kLeft}});  // link to itself: stays
  EXPECT_EQ(s->current_field, 2);
  shell::MoveFieldCaret(*s, 2, 25);
  Type({Scan{kRight}});
  EXPECT_EQ(s->current_field, 12);
  EXPECT_EQ(Field(*s, 2).focused, 0);
  EXPECT_EQ(Field(*s, 12).focused, 1);
  Type({Scan{kDown}});
  EXPECT_EQ(s->current_field, 13);
  Type({Scan{kUp}, Scan{kUp}});
  EXPECT_EQ(s->current_field, 11);
  // The weight's caret starts at 3; Right reaches 4, then the direction box.
  Focus(12, "0.5", 3);
  Type({Scan{kRight}, Scan{kRight}});
  EXPECT_EQ(s->current_field, 22);
  Type({Scan{kRight}});  // a box whose Right is itself
  EXPECT_EQ(s->current_field, 22);
  Type({Scan{kLeft}});
  EXPECT_EQ(s->current_field, 12);
  // The task option box leads Left to the first element box.
  s->current_field = 614;
  shell::FocusField(*s, 614);
  Type({Scan{kLeft}});
  EXPECT_EQ(s->current_field, 604);
  // The unfocused look leaves no caret behind.
  Focus(3, "Speed", 2);
  Type({Scan{kDown}});
  EXPECT_EQ(FieldPixels(screen, 3), [&] {
    testing_pc::Screen other;
    shell::Shell fresh(*other.ega, *other.graph);
    fresh.task = s->task;
    fresh.fields = s->fields;
    shell::DrawField(fresh, 3);
    return FieldPixels(other, 3);
  }());
}

TEST_F(EditorTest, ClicksFocusFirstThenMoveTheCaret) {
  Focus(2, "Mass", 1);
  shell::DrawField(*s, 3);
  shell::SetFieldText(*s, 3, "Length of beam");
  Field(*s, 3).caret_column = 2;
  const shell::FieldRecord& f = Field(*s, 3);
  SetPress(f.x + 8 * 5 + 3, f.y + 4);
  shell::EditField(*s, 3);
  EXPECT_EQ(s->current_field, 3);
  EXPECT_EQ(f.caret_column, 2);  // the first click only focuses
  shell::EditField(*s, 3);
  EXPECT_EQ(f.caret_column, 5);
  SetPress(f.x + 8 * 20, f.y + 10);  // beyond the text: at its end
  shell::EditField(*s, 3);
  EXPECT_EQ(f.caret_column, 14);
  SetPress(f.x + 8 * 25 + 1, f.y);  // outside the field
  shell::EditField(*s, 3);
  EXPECT_EQ(f.caret_column, 14);
  shell::SetFieldText(*s, 3, std::string(25, 'x'));
  shell::MoveFieldCaret(*s, 3, f.caret_column);  // shows the new text
  SetPress(f.x + 8 * 25, f.y);  // the right edge of a full field
  shell::EditField(*s, 3);
  EXPECT_EQ(f.caret_column, 25);
  EXPECT_EQ(FieldPixels(screen, 3), FreshFocusedPixels(3));
  SetEvent(kEventMouse, kButtonDown, f.x + 8, f.y);  // moving with the button held also places it
  shell::EditField(*s, 3);
  EXPECT_EQ(f.caret_column, 1);
  SetEvent(kEventMouse, kLeftReleased, f.x + 8 * 3, f.y);  // a release does not
  shell::EditField(*s, 3);
  EXPECT_EQ(f.caret_column, 1);
}

TEST_F(EditorTest, HandEditedNamesLoseTheirCatalogueCode) {
  struct Case { int field; int code; std::vector<Input> inputs; bool reset; };
  const Case cases[] = {
      {2, 0, {'a'}, true},
      {11, 9, {Scan{kDel}}, true},
      {566, 12, {'\b'}, true},
      {620, 25, {'z'}, true},
      {2, 0, {Scan{kEnd}, Scan{kHome}, Scan{kRight}}, false},  // moving the caret is no edit
      {2, 0, {Scan{kEnd}, Scan{kDel}}, false},                 // nothing left to delete
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    s->task.catalogue_codes.fill(7);
    Focus(c.field, "Name", 2);
    Type(c.inputs);
    for (int k = 0; k < 40; ++k)
      EXPECT_EQ(s->task.catalogue_codes[static_cast<std::size_t>(k)], k == c.code && c.reset ? -1 : 7) << k;
  }
  s->task.catalogue_codes.fill(7);
  Focus(12, "0.5", 0);  // a weight has no code
  Type({'1'});
  for (const std::int16_t code : s->task.catalogue_codes) EXPECT_EQ(code, 7);
}

TEST_F(EditorTest, CheckBoxes) {
  const shell::FieldRecord& box = Field(*s, 23);
  auto& value = s->task.check_table[1];
  s->current_field = 22;
  shell::FocusField(*s, 22);
  // Keys and clicks on a box that has no focus change nothing.
  for (const char key : {'+', ' '}) {
    SetKey(static_cast<std::uint8_t>(key));
    shell::EditField(*s, 23);
  }
  EXPECT_EQ(value, 0);
  SetPress(box.x + 16, box.y + 10);  // focuses it
  shell::EditField(*s, 23);
  EXPECT_EQ(s->current_field, 23);
  EXPECT_EQ(value, 0);
  shell::EditField(*s, 23);  // a second click toggles
  EXPECT_EQ(value, 1);
  const struct { char key; std::uint8_t after; } keys[] = {{' ', 0}, {' ', 1}, {'-', 0}, {'-', 0}, {'+', 1}, {'+', 1}};
  for (const auto& k : keys) {
    SetKey(static_cast<std::uint8_t>(k.key));
    shell::EditField(*s, 23);
    EXPECT_EQ(value, k.after) << k.key;
  }
  SetPress(box.x + 17, box.y);  // beside the box
  shell::EditField(*s, 23);
  EXPECT_EQ(value, 1);
  SetScan(kDown);
  shell::EditField(*s, 23);
  EXPECT_EQ(s->current_field, 24);
  SetScan(kLeft);
  shell::EditField(*s, 24);
  EXPECT_EQ(s->current_field, 14);
}

// The looks: a focused text field with its caret, a plain one, a set box
// focused, a clear box plain and a set box plain.
TEST_F(EditorTest, LooksGolden) {
  shell::SetFieldText(*s, 3, "Speed");
  s->task.check_table[0] = 1;
  s->task.check_table[2] = 1;
  for (const int n : {3, 22, 23, 24}) shell::DrawField(*s, n);
  Focus(2, "Mass", 2);
  s->current_field = 22;
  shell::FocusField(*s, 22);
  testing_pc::ExpectGolden("field_looks", testing_pc::Region(screen, 24, 168, 296, 48));
}

}  // namespace
