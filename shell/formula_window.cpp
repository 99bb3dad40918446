// The formula window.
#include "shell/formula_window.h"

#include "shell/clear_field.h"
#include "shell/data_window_events.h"
#include "shell/field_editor.h"
#include "shell/field_table.h"
#include "shell/shell_state.h"
#include "shell/solver_input.h"

#include <string>

namespace shell {

// Runs the window where the formulas are entered by keyboard, by clicks on the parameter list or
// by an on-screen keypad. Each key has a label, the text it inserts and a kind; it works only
// while its kind equals the state that FormulaKeyState reads from the first character of the
// current formula. Both sorts of click insert through InsertAtCaret, which stores the text and
// moves the caret. After each event the keypad labels are coloured again, since the formula or the
// current field may have changed.
const std::array<std::array<FormulaKey, kKeypadColumns>, kKeypadRows> kFormulaKeypad = {{
    {{{"=", "=", 0}, {"(", "(", 1}, {")", ")", 1}, {"\xF7", "\xF7", 0}}},
    {{{"+", "+", 1}, {"-", "-", 1}, {"*", "*", 1}, {"\x18", "\x18", 2}}},
    {{{"/", "/", 1}, {"^", "^", 1}, {"Sqrt", "sqrt", 1}, {"\x19", "\x19", 2}}},
    {{{"Exp", "exp", 1}, {"Ln", "ln", 1}, {"Arctan", "atan", 1}, {"\x12", "\x12", 2}}},
    {{{"Sin", "sin", 1}, {"Cos", "cos", 1}, {"Tan", "tan", 1}, {",", ",", 2}}},
}};

namespace {

// Key (p, j) has its image at 295 + 82 * j, 198 + 24 * p. DrawKeyLabel and HandleClick write out
// their own origins, which must move along with these.
constexpr int kKeyX = 295, kKeyY = 198, kKeyWidth = 82, kKeyHeight = 24;
constexpr int kRowStep = 11;

void Text(Shell& s, int x, int y, std::string_view text, std::uint8_t ink) {
  s.tk.text.SetColours(ink, 15);
  s.tk.text.DrawTextTransparent(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), text);
}

void Opaque(Shell& s, int x, int y, std::string_view text, std::uint8_t paper) {
  s.tk.text.SetColours(0, paper);
  s.tk.text.DrawTextOpaque(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), text);
}

bool IsFormulaField(int n) { return n >= kFirstFormulaField && n < kFirstFormulaField + kFormulaCount; }

std::uint8_t CurrentState(Shell& s) { return FormulaKeyState(FieldText(s, s.current_field)); }

void DrawKeyLabel(Shell& s, int p, int j, std::uint8_t state) {
  const FormulaKey& key = kFormulaKeypad[static_cast<std::size_t>(p)][static_cast<std::size_t>(j)];
  // Black marks a key that can be used now, colour 12 one that cannot.
  Text(s, 311 + kKeyWidth * j, 203 + kKeyHeight * p, key.label, key.kind == state ? 0 : 12);
}

// Inserts text at the caret of the current field when it fits before the
// field's end; the characters pushed past the end fall off.
bool InsertAtCaret(Shell& s, std::string_view text) {
  const int n = s.current_field;
  const FieldRecord& f = Field(s, n);
  const int col = f.caret_column;
  // In a field of 40 characters with the caret at 38, "ln" ends at 40 and fits, while "exp" would
  // end at 41 and is refused whole.
  if (col + static_cast<int>(text.size()) > f.max_length) return false;
  std::string formula = FieldText(s, n);
  formula.insert(static_cast<std::size_t>(col), text);
  // FieldText returns the full padded length, so the insertion made the string too long; cutting
  // it back usually loses just trailing blanks.
  formula.resize(f.max_length);
  SetFieldText(s, n, formula);
  MoveFieldCaret(s, n, col + static_cast<int>(text.size()));
  return true;
}

void PressKey(Shell& s, int p, int j) {
  const FormulaKey& key = kFormulaKeypad[static_cast<std::size_t>(p)][static_cast<std::size_t>(j)];
  const FieldRecord& f = Field(s, s.current_field);
  const std::uint8_t state = CurrentState(s);
  // Tested before anything is drawn, so a refused key does not even appear to go down.
  if (key.kind != state || f.caret_column + static_cast<int>(key.inserts.size()) > f.max_length) return;
  const int x = kKeyX + kKeyWidth * j, y = kKeyY + kKeyHeight * p;
  toolkit::PutButtonDownImage(s.tk, x, y);
  DrawKeyLabel(s, p, j, state);
  InsertAtCaret(s, key.inserts);
  s.tk.delay(200);
  toolkit::PutButtonUpImage(s.tk, x, y);
  // Still the state from before the insertion: after "=" in an empty formula it is 0 here, and the
  // redraw in HandleFormulasWindow brings in state 1.
  DrawKeyLabel(s, p, j, state);
}

void HandleClick(Shell& s) {
  toolkit::EventRing& ring = s.tk.events;
  const toolkit::CurrentEvent& e = ring.current;
  if (toolkit::MouseInRect(ring, 297, 617, 84, 195)) {
    // The click is offered to each formula field in turn; the current field is not assumed to be
    // the one hit.
    for (int n = kFirstFormulaField; n < kFirstFormulaField + kFormulaCount; ++n) EditField(s, n);
  } else if (toolkit::MouseInRect(ring, 31, 247, 206, 315)) {
    // A click at y 230 gives 24 / 11 = 2, so the letter C is inserted, the same letter
    // DrawFormulasWindow puts before that row.
    const int row = (e.y - 206) / kRowStep;
    if (row < kFormulaCount && Field(s, s.current_field).caret_column < Field(s, s.current_field).max_length)
      InsertAtCaret(s, std::string(1, static_cast<char>('A' + row)));
  } else if (toolkit::MouseInRect(ring, 298, 615, 202, 311)) {
    // The rectangle keeps the row within 0..4 and the column within 0..3, so the keypad table is
    // not overrun. A click at x 400, y 260 gives row 2, column 1, the "^" key.
    PressKey(s, (e.y - 202) / kKeyHeight, (e.x - 298) / kKeyWidth);
  }
}

}  // namespace

std::uint8_t FormulaKeyState(std::string_view formula) {
  const char first = formula.empty() ? ' ' : formula.front();
  // Judged by the first character alone, so a formula with a leading blank counts as empty
  // whatever follows.
  if (first == ' ') return 0;
  if (first == '=') return 1;
  if (first == '\xF7') return 2;
  // No key has kind 4, so a formula that starts in another way turns the whole keypad off.
  return 4;
}

void DrawFormulasWindow(Shell& s) {
  toolkit::Toolkit& tk = s.tk;
  toolkit::CursorHidden hidden(tk.cursor);
  toolkit::DrawTitleButtons(tk);
  const auto message = [&s](int m) { return s.texts.messages[static_cast<std::size_t>(m)].str(); };
  const auto label = [&s](int l) { return s.texts.labels[static_cast<std::size_t>(l)].view(); };
  Text(s, 15, 52, message(64) + message(65), 0);
  Text(s, 15, 63, message(66), 0);
  Text(s, 55, 74, label(7), 0);
  Text(s, 55, 195, label(8), 0);
  Text(s, 401, 74, label(9), 0);
  for (int k = 0; k < kFormulaCount; ++k) {
    const int y = 85 + kRowStep * k, py = 206 + kRowStep * k;
    Opaque(s, 47, y, s.task.name_texts[static_cast<std::size_t>(k)].view(), 11);
    Opaque(s, 47, py, s.task.name_texts[static_cast<std::size_t>(10 + k)].view(), 11);
    // The label the solver's messages give the formula too.
    const std::string h = formats::kFormulaLetter.str() + std::to_string(k + 1);
    Opaque(s, 15, y, h, 15);
    Opaque(s, 271, y, h, 15);
    Opaque(s, 39, y, "=", 15);
    // Formulas refer to the parameters by these letters, in list order from A.
    Opaque(s, 31, py, std::string(1, static_cast<char>('A' + k)) + "-", 10);
  }
  for (int n = kFirstFormulaField; n < kFirstFormulaField + kFormulaCount; ++n) DrawField(s, n);
  // Must come before CurrentState below, which reads the text of the current field.
  if (!IsFormulaField(s.current_field)) s.current_field = kFirstFormulaField;
  FocusField(s, s.current_field);
  const std::uint8_t state = CurrentState(s);
  for (int p = 0; p < kKeypadRows; ++p)
    for (int j = 0; j < kKeypadColumns; ++j) {
      // The image goes first, or it would cover the label.
      toolkit::PutButtonUpImage(tk, kKeyX + kKeyWidth * j, kKeyY + kKeyHeight * p);
      DrawKeyLabel(s, p, j, state);
    }
}

void DrawFormulaKeypad(Shell& s) {
  toolkit::CursorHidden hidden(s.tk.cursor);
  const std::uint8_t state = CurrentState(s);
  // Labels alone are redrawn: the button images do not depend on the state.
  for (int p = 0; p < kKeypadRows; ++p)
    for (int j = 0; j < kKeypadColumns; ++j) DrawKeyLabel(s, p, j, state);
}

void HandleFormulasWindow(Shell& s) {
  toolkit::Toolkit& tk = s.tk;
  const toolkit::CurrentEvent& e = tk.events.current;
  if (e.code == 0) return;
  const std::uint8_t b = toolkit::TitleBarHit(tk);
  if (b < 4) toolkit::AnimateTitleButton(tk, b);
  if (e.kind == toolkit::kEventCharacter || e.kind == toolkit::kEventExtended) EditField(s, s.current_field);
  if (e.state == toolkit::kStateLeftPress) HandleClick(s);
  // Comes after the edits, to show their result, and before the title buttons, which may put
  // another window on top.
  DrawFormulaKeypad(s);
  if (b == 1) AskClearField(s);
  FollowTitleButton(s, b);
}

}  // namespace shell
