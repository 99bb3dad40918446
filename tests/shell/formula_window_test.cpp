/*
 * Drives the formula window through the shell's event dispatch and checks the focused field's
 * text, its caret and the inks on the drawn screen. A press on the keypad or a parameter row
 * becomes the current event, Dispatch hands it to the top window, and the handler inserts a word
 * at the caret. The formula's first character decides which keys work, so the text must be set
 * before a click. Finished formulas also go to the solver's parser, which ties the keypad's words
 * to the language it accepts.
 */
#include "shell/formula_window.h"

#include "pc/input/key_table.h"
#include "shell/field_editor.h"
#include "solverlib/formula_parser.h"
#include "tests/shell/field_fixture.h"
#include "tests/shell/screen_text.h"

#include <gtest/gtest.h>

namespace {

using namespace toolkit;
using shell::kFormulaKeypad;
using shell_test::FieldTest;

// The first of the ten formula fields, 625 to 634, with 40 columns.
constexpr int kField = 625;

class FormulaWindowTest : public FieldTest {
 protected:
  void SetUp() override {
    FieldTest::SetUp();
    PushWindow(s->tk, shell::kFormulasWindow);
    Show("", 0);
  }
  // The first formula holds text, the caret at column; the window is drawn.
  void Show(const std::string& text, int column) {
    // Text, caret and current field are set before drawing, since the key inks follow the
    // formula's first character. The window is not pushed here, so a test that has left it must
    // push it again.
    shell::SetFieldText(*s, kField, text);
    shell::Field(*s, kField).caret_column = static_cast<std::uint8_t>(column);
    s->current_field = kField;
    DrawWindow(s->tk, Window(s->tk, shell::kFormulasWindow));
    s->tk.windows.draw_table[shell::kFormulasWindow]();
  }
  // Keys lie 82 apart across and 24 down from 298, 202, and the press lands well inside: row 1,
  // column 0 gives 338, 238.
  void ClickKey(int p, int j) { SetPress(298 + 82 * j + 40, 202 + 24 * p + 12), Dispatch(); }
  // Rows are 11 pixels apart and start with A, so k = 4 presses at y 255 and gives E.
  void ClickParameter(int k) { SetPress(100, 206 + 11 * k + 5), Dispatch(); }
  void ClickKey(std::string_view label) {
    for (int p = 0; p < 5; ++p)
      for (int j = 0; j < 4; ++j)
        if (kFormulaKeypad[p][j].label == label) return ClickKey(p, j);
    // FAIL returns from this helper only; the calling test goes on with nothing pressed.
    FAIL() << "no key " << label;
  }
  std::string Formula() {
    std::string t = Text(kField);
    // In a blank field find_last_not_of gives npos, and npos + 1 wraps to 0, so the result is
    // empty.
    return t.substr(0, t.find_last_not_of(' ') + 1);
  }
  std::string LabelAt(int p, int j, int ink) {
    return shell_test::ReadText(screen, 311 + 82 * j, 203 + 24 * p, kFormulaKeypad[p][j].label.size(), ink);
  }
};

TEST(FormulaKeyStateTest, FollowsTheFirstCharacter) {
  EXPECT_EQ(shell::FormulaKeyState(""), 0);
  EXPECT_EQ(shell::FormulaKeyState("   "), 0);
  EXPECT_EQ(shell::FormulaKeyState("=a+b"), 1);
  // The literal is split because a hex escape would take in the A as another digit.
  EXPECT_EQ(shell::FormulaKeyState("\xF7" "A\x18"), 2);
  EXPECT_EQ(shell::FormulaKeyState("x=1"), 4);
}

// Every key in every state: a usable key inserts its word at the caret and
// shows in ink 0, the others show in ink 12 and insert nothing.
TEST_F(FormulaWindowTest, EachKeyInsertsOnlyInItsState) {
  const std::string starts[] = {"", "=A", "\xF7" "A", "A"};
  const std::uint8_t states[] = {0, 1, 2, 4};
  for (int st = 0; st < 4; ++st)
    for (int p = 0; p < 5; ++p)
      for (int j = 0; j < 4; ++j) {
        const shell::FormulaKey& key = kFormulaKeypad[p][j];
        const std::string& start = starts[st];
        Show(start, static_cast<int>(start.size()));
        // A key has one kind, so it is usable from at most one of the four starts.
        const bool usable = key.kind == states[st];
        SCOPED_TRACE(std::string(key.label) + " in state " + std::to_string(states[st]));
        EXPECT_EQ(LabelAt(p, j, usable ? 0 : 12), key.label);
        ClickKey(p, j);
        EXPECT_EQ(Formula(), usable ? start + std::string(key.inserts) : start);
        EXPECT_EQ(shell::Field(*s, kField).caret_column, start.size() + (usable ? key.inserts.size() : 0));
      }
}

TEST_F(FormulaWindowTest, FunctionKeysInsertTheLanguagesWords) {
  const std::pair<const char*, const char*> words[] = {{"Sqrt", "sqrt"}, {"Exp", "exp"}, {"Ln", "ln"},
                                                       {"Arctan", "atan"}, {"Sin", "sin"}, {"Cos", "cos"},
                                                       {"Tan", "tan"}};
  for (auto [label, word] : words) {
    Show("=", 1);
    ClickKey(label);
    EXPECT_EQ(Formula(), std::string("=") + word);
  }
}

TEST_F(FormulaWindowTest, KeypadFormulasParse) {
  ClickKey("=");
  for (const char* k : {"Sqrt", "("}) ClickKey(k);
  ClickParameter(0);
  for (const char* k : {")", "*", "Arctan", "("}) ClickKey(k);
  ClickParameter(1);
  for (const char* k : {"^", "("}) ClickKey(k);
  ClickParameter(2);
  for (const char* k : {"-", "Ln", "("}) ClickKey(k);
  ClickParameter(3);
  // These close ln, the exponent and atan in turn.
  ClickKey(")"), ClickKey(")"), ClickKey(")");
  ASSERT_EQ(Formula(), "=sqrt(A)*atan(B^(C-ln(D)))");
  solver::ParsedFormula parsed;
  // The field holds the formula from its sign onward, so a name is put in front for the parser.
  EXPECT_EQ(solver::ParseFormula("H1" + Formula(), parsed).status, solver::ParseStatus::kAccepted);

  // The next key works in state 0; with the earlier = still in place it would insert nothing.
  Show("", 0);
  ClickKey("\xF7");
  ClickParameter(0);
  ClickKey("\x18");
  ClickKey(",");
  ClickParameter(1);
  ClickKey("\x19");
  ASSERT_EQ(Formula(), "\xF7" "A\x18,B\x19");
  EXPECT_EQ(solver::ParseFormula("H1" + Formula(), parsed).status, solver::ParseStatus::kAccepted);
}

TEST_F(FormulaWindowTest, NothingIsInsertedPastTheFieldsEnd) {
  // Room is counted from the caret. From column 37 sqrt would end at 41, past the 40 columns, and
  // is refused whole, while one bracket ends at 38.
  const std::string text = "=" + std::string(36, 'A');  // 37 characters
  Show(text, 37);
  ClickKey("Sqrt");  // four characters need four free columns
  EXPECT_EQ(Formula(), text);
  ClickKey("(");
  EXPECT_EQ(Formula(), text + "(");
  Show(text + "+AB", 40);
  ClickParameter(4);
  EXPECT_EQ(Formula(), text + "+AB");
  // In the middle the insertion pushes the last characters off.
  Show(text + "+AB", 1);
  // The field is full, yet a letter at column 1 fits: the rest moves right and the final B is
  // lost.
  ClickParameter(4);
  EXPECT_EQ(Formula(), "=E" + std::string(36, 'A') + "+A");
  EXPECT_EQ(shell::Field(*s, kField).caret_column, 2);
}

TEST_F(FormulaWindowTest, TypingTheFirstCharacterChangesTheKeypadAtOnce) {
  EXPECT_EQ(LabelAt(1, 0, 12), "+");
  EXPECT_EQ(LabelAt(0, 0, 0), "=");
  SetKey('=');
  Dispatch();
  EXPECT_EQ(Formula(), "=");
  // The test draws nothing after the key, so the handler itself must repaint the keypad when the
  // state changes.
  EXPECT_EQ(LabelAt(1, 0, 0), "+");
  EXPECT_EQ(LabelAt(3, 2, 0), "Arctan");
  EXPECT_EQ(LabelAt(0, 0, 12), "=");
  SetEvent(kEventCharacter, pc::keys::kCharBackspace);
  Dispatch();
  EXPECT_EQ(LabelAt(1, 0, 12), "+");
}

TEST_F(FormulaWindowTest, LettersGoToTheFocusedFormula) {
  SetPress(shell::Field(*s, kField + 3).x + 12, shell::Field(*s, kField + 3).y + 2);
  Dispatch();
  EXPECT_EQ(s->current_field, kField + 3);
  ClickKey("=");
  ClickParameter(9);
  EXPECT_EQ(Text(kField + 3).substr(0, 2), "=J");
  EXPECT_EQ(Formula(), "");
}

TEST_F(FormulaWindowTest, PgDnAndPgUpLeaveForTheNeighbours) {
  SetScan(81);
  Dispatch();
  EXPECT_EQ(CurrentWindow(s->tk), shell::kIndicatorsWindow);
  EXPECT_EQ(s->current_field, 2);
  // PgDn left another window on top, which would get the next event, so the stack is rebuilt.
  ClearWindowStack(s->tk);
  PushWindow(s->tk, shell::kFormulasWindow);
  Show("", 0);
  SetScan(73);
  Dispatch();
  EXPECT_EQ(CurrentWindow(s->tk), shell::kElementNamesWindow);
  EXPECT_EQ(s->current_field, 615);
}

}  // namespace

namespace {

// The rows are labelled as the solver's messages name the formulas: П1 .. П10.
TEST_F(FormulaWindowTest, FormulaLabelsAreTheSolversOwn) {
  const std::string pe = "\x8F";  // П in code page 866
  EXPECT_EQ(shell_test::ReadText(screen, 15, 85, 2, 0), pe + "1");
  // The tenth row is at 85 + 99 = 184, the y of field 634, and its label starts 24 pixels left of
  // that field.
  EXPECT_EQ(shell_test::ReadText(screen, 271, 85 + 11 * 9, 3, 0), pe + "10");
}

}  // namespace
