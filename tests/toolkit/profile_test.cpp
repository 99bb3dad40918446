// The two editions of the toolkit side by side: each difference of the
// profile shown by one routine run on the shell's and on the editor's
// edition, over the same window and the same field.
#include "toolkit/profile.h"

#include "pc/input/key_table.h"
#include "tests/pc/screen_probe.h"
#include "toolkit/buttons.h"
#include "toolkit/field_editor.h"
#include "toolkit/toolkit.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace {

using namespace toolkit;

constexpr std::uint8_t kWindow = 5;
// The title-button test reads entry n for slot n, so on the editor's edition slots 1 to 3 expect
// icons 8, 9 and 10. The 7 in entry 0 would show up only if the slots were counted from 0.
constexpr std::array<std::uint16_t, 6> kOwnIcons = {7, 8, 9, 10, 11, 12};

// One field of each kind over window 5: a text field 0 and a check box 1.
class TwoFields final : public FieldHost {
 public:
  TwoFields() {
    text_field.x = 100;
    text_field.y = 100;
    text_field.max_length = 6;
    text_field.window = kWindow;
    check_box.x = 100;
    check_box.y = 140;
    check_box.max_length = 3;
    check_box.is_check_box = 1;
    check_box.window = kWindow;
  }
  FieldRecord& Field(int n) override { return n == 0 ? text_field : check_box; }
  // Pads the stored text to the field's six characters, so "ab" reads as "ab" and four blanks; the
  // expected strings below include those blanks.
  std::string Text(int n) override { return n == 0 ? FitText(text, text_field.max_length) : ""; }
  // Keeps only the text after the edit. The host has a single text field, so the number is not
  // needed to find its place.
  void StoreEdit(int, const std::string&, const std::string& after) override { text = after; }
  std::uint8_t& Check(int) override { return check; }
  int& CurrentField() override { return current; }

  FieldRecord text_field, check_box;
  std::string text = "ab";
  std::uint8_t check = 0;
  int current = 0;
};

// Fills in the same window record whichever profile is passed, so a difference in the results
// comes from the profile. The screen is the base class because tk is built from its ega and graph,
// which must exist before the toolkit does.
struct Edition : testing_pc::Screen {
  explicit Edition(const Profile& p) : tk(*ega, *graph, p) {
    KbWindowRecord& r = KbWindow(tk, kWindow);
    r.x1 = 50;
    r.y1 = 50;
    r.x2 = 400;
    r.y2 = 300;
    r.title_bar_height = 10;
    r.title_button_count = 3;
    r.colours = 0xE1;
    r.icons = kOwnIcons;
  }
  // Puts window 5 on the stack. A test that leaves this call out works on a closed window.
  void Open() { PushWindow(tk, kWindow); }
  void Press(int x, int y) {
    // Writes the click straight into the current event, where the next EditField call finds it.
    tk.events.current = {kEventMouse, kButtonDown | kLeftPressed, static_cast<std::int16_t>(x),
                         static_cast<std::int16_t>(y), kStateLeftPress};
  }
  // The last value carries 2 in its high byte and the character in its low byte: 'x' (120) gives
  // 512 + 120 = 632.
  void Type(std::uint8_t c) { tk.events.current = {kEventCharacter, c, 0, 0, static_cast<std::uint16_t>(2 * 256 + c)}; }
  Toolkit tk;
  TwoFields fields;
};

// The pixels of title-button slot n of window 5.
std::string Slot(const Edition& e, int n) { return testing_pc::Region(e, 400 - 24 * n, 52, 22, 21); }

TEST(Profiles, TitleButtonsShowTheGlobalSymbolsOrTheWindowsOwnIcons) {
  for (const bool editor : {false, true}) {
    Edition e(editor ? kEditorProfile : kShellProfile);
    e.Open();
    DrawTitleButtons(e.tk);
    for (int n = 1; n <= 3; ++n) {
      const std::uint16_t expected = editor ? kOwnIcons[static_cast<std::size_t>(n)] : TitleButtonSymbol(n);
      EXPECT_EQ(TitleButtonGlyph(e.tk, kWindow, n), expected) << editor << " slot " << n;
      // The reference is painted on an untouched screen, button first and icon over it, with the
      // expected glyph passed in. Comparing pixels catches a DrawTitleButtons that paints another
      // glyph than TitleButtonGlyph names.
      Edition fresh(kShellProfile);
      DrawTitleButtonUp(fresh.tk, KbWindow(e.tk, kWindow), n);
      DrawTitleButtonIcon(fresh.tk, KbWindow(e.tk, kWindow), n, expected);
      EXPECT_EQ(Slot(e, n), Slot(fresh, n)) << editor << " slot " << n;
    }
  }
}

TEST(Profiles, ACheckBoxTakesClicksWithinItsEditionsWidth) {
  struct Case { int dx; bool shell, editor; };
  // The box starts at x = 100. The shell takes offsets up to 16 and the editor up to 24, so 16/17
  // and 24/25 test both sides of each edge.
  const Case cases[] = {{0, true, true}, {16, true, true}, {17, false, true}, {24, false, true}, {25, false, false}};
  for (const Case& c : cases)
    for (const bool editor : {false, true}) {
      Edition e(editor ? kEditorProfile : kShellProfile);
      e.Open();
      e.fields.current = 1;
      FocusField(e.tk, e.fields, 1);
      e.Press(100 + c.dx, 145);
      EditField(e.tk, e.fields, 1);
      // A new Edition starts with check at 0, so 1 means that the click was taken.
      EXPECT_EQ(e.fields.check, (editor ? c.editor : c.shell) ? 1 : 0) << "dx " << c.dx << " editor " << editor;
    }
}

TEST(Profiles, TheCaretIsTwoXorRowsOrOneLineDrawnAndErased) {
  // Field 0 at x = 100 writes its first character in the cell 104..111; at
  // column 0 the caret spans 104..112, below the text rows 100..109, over a
  // ground of colour 4.
  for (const bool editor : {false, true}) {
    Edition e(editor ? kEditorProfile : kShellProfile);
    e.graph->SetFillStyle(pc::graph::kSolidFill, 4);
    e.graph->Bar(90, 90, 200, 120);
    e.Open();
    FocusField(e.tk, e.fields, 0);
    const int paper = e.fields.text_field.focus_paper_colour;
    // The shell's XOR turns the ground into 4 ^ 15 = 11, while the editor's line is plain 0.
    EXPECT_EQ(e.Pixel(112, 110), editor ? 0 : (4 ^ 15)) << editor;          // the row under the text
    EXPECT_EQ(e.Pixel(112, 109), editor ? paper : (paper ^ 15)) << editor;  // one row or two
    EXPECT_EQ(e.Pixel(104, 110), editor ? 0 : (4 ^ 15)) << editor;
    // One column past the caret's right end at 112, where the ground must stay untouched.
    EXPECT_EQ(e.Pixel(113, 110), 4) << editor;
    UnfocusField(e.tk, e.fields, 0);
    // A second XOR gives 11 ^ 15 = 4, so the shell needs no saved copy of the ground. The editor's
    // white stays where the 4 was.
    EXPECT_EQ(e.Pixel(112, 110), editor ? 15 : 4) << editor;  // erased in white, or XORed back
  }
}

TEST(Profiles, ControlCharactersAreTypedByTheShellOnly) {
  for (const bool editor : {false, true}) {
    Edition e(editor ? kEditorProfile : kShellProfile);
    e.Open();
    FocusField(e.tk, e.fields, 0);
    e.Type(20);
    EditField(e.tk, e.fields, 0);
    // The literal is split after \x14 because a and b are hexadecimal digits and would otherwise
    // be read as part of the escape.
    EXPECT_EQ(e.fields.Text(0), editor ? "ab    " : std::string("\x14" "ab   ")) << editor;
    e.Type('x');
    EditField(e.tk, e.fields, 0);
    // The shell's caret moved past the character it took, so x lands at column 1 there; on the
    // editor the caret is still at column 0.
    EXPECT_EQ(e.fields.Text(0), editor ? "xab   " : std::string("\x14" "xab  ")) << editor;
  }
}

TEST(Profiles, AClickOnTheFocusedFieldPlacesTheCaretByTheEditionsRule) {
  struct Case { int dx; int shell, editor; };
  // The text "ab" ends at column 2: the shell's caret stops there.
  const Case cases[] = {{3, 0, 0}, {4, 0, 0}, {12, 1, 1}, {11, 1, 0}, {28, 2, 3}, {47, 2, 5}};
  for (const Case& c : cases)
    for (const bool editor : {false, true}) {
      Edition e(editor ? kEditorProfile : kShellProfile);
      e.Open();
      FocusField(e.tk, e.fields, 0);
      e.Press(100 + c.dx, 105);
      EditField(e.tk, e.fields, 0);
      // The editor's columns agree with (dx - 4) / 8: 11 gives 0, 12 gives 1 and 47 gives 5,
      // beyond the text. The shell already answers 1 at 11, and for both 28 and 47 it stops at 2.
      EXPECT_EQ(e.fields.text_field.caret_column, editor ? c.editor : c.shell) << "dx " << c.dx << " editor " << editor;
    }
}

TEST(Profiles, AFieldOfAClosedWindowIsFocusedByTheShellOnly) {
  for (const bool editor : {false, true}) {
    Edition e(editor ? kEditorProfile : kShellProfile);
    // Open is not called, so window 5 is not on the stack. The picture is taken before focusing to
    // show whether anything gets painted.
    const std::string before = testing_pc::Region(e, 100, 100, 64, 12);
    FocusField(e.tk, e.fields, 0);
    EXPECT_EQ(e.fields.text_field.focused, editor ? 0 : 1) << editor;
    // The comparison must be true on the editor and false on the shell, so the shell is also
    // required to have drawn something.
    EXPECT_EQ(testing_pc::Region(e, 100, 100, 64, 12) == before, editor) << editor;
  }
}

TEST(Profiles, AKeyButtonAlreadyUpIsDrawnAgainByTheEditorOnly) {
  for (const bool editor : {false, true}) {
    Edition e(editor ? kEditorProfile : kShellProfile);
    KeyButton& b = e.tk.keys.buttons[1];
    b.x = 1;
    b.y = 329;
    // A pressed state gives the first call something to release on both editions; the second call
    // then meets a button that is already up.
    b.state = kButtonPressed;
    DrawKeyButtonUp(e.tk, 1);
    ASSERT_EQ(b.state, kButtonReleased);
    const std::string drawn = testing_pc::Region(e, 10, 333, 50, 12);
    // Covers exactly the captured area, 10..59 by 333..344, so the captured pixels return only if
    // the second call really paints.
    e.graph->SetFillStyle(pc::graph::kSolidFill, 4);
    e.graph->Bar(10, 333, 59, 344);
    DrawKeyButtonUp(e.tk, 1);
    EXPECT_EQ(testing_pc::Region(e, 10, 333, 50, 12) == drawn, editor) << editor;
    EXPECT_EQ(b.state, kButtonReleased);
  }
}

TEST(Profiles, TheEditorsLabelNamesItsFormInItsFirstCharacter) {
  Edition e(kEditorProfile);
  // The 0 selects the form and is not shown; the rest fills one cell per character, padded with
  // blanks to eight.
  SetButtonLabel(e.tk, 2, "0 Help");
  EXPECT_EQ(e.tk.keys.buttons[2].label, (std::array<std::uint16_t, 8>{' ', 'H', 'e', 'l', 'p', ' ', ' ', ' '}));
  // After the leading 1 the text is read in pairs of a digit and a character: 1A becomes 256 + 65
  // = 321, and 0B becomes plain B.
  SetButtonLabel(e.tk, 2, "11A0B");
  EXPECT_EQ(e.tk.keys.buttons[2].label, (std::array<std::uint16_t, 8>{256 + 'A', 'B', ' ', ' ', ' ', ' ', ' ', ' '}));
  SetButtonLabel(e.tk, 2, "0 Help", 0);  // the shell's form shows every character
  EXPECT_EQ(e.tk.keys.buttons[2].label[0], '0');
}

TEST(Profiles, ThePalettesDifferInEntries2And12) {
  for (const bool editor : {false, true}) {
    Edition e(editor ? kEditorProfile : kShellProfile);
    SetShellPalette(e.tk);
    const pc::graph::Palette p = e.graph->GetPalette();
    EXPECT_EQ(p[2], editor ? 2 : 16);
    EXPECT_EQ(p[12], editor ? 39 : 15);
    // A control value: entry 9 is the same on both editions.
    EXPECT_EQ(p[9], 35);
  }
}

TEST(Profiles, TheEditorsStackAnswersNoWindowAtItsLimits) {
  Edition e(kEditorProfile);
  EXPECT_EQ(CurrentWindow(e.tk), kNoWindow);
  // Eleven pushes on a stack of ten: window 10 is dropped, which leaves 9 on top and 0 still open
  // at the bottom.
  for (std::uint8_t w = 0; w < 11; ++w) PushWindow(e.tk, w);
  EXPECT_EQ(e.tk.windows.stack.depth, kStackDepth);
  EXPECT_EQ(CurrentWindow(e.tk), 9);
  EXPECT_TRUE(IsWindowOpen(e.tk, 0));
  EXPECT_FALSE(IsWindowOpen(e.tk, 10));
  // Asking the shell's empty stack ends the program instead. EXPECT_EXIT runs the block in a child
  // process, so the test itself goes on.
  EXPECT_EXIT({
    Edition shell(kShellProfile);
    CurrentWindow(shell.tk);
  }, ::testing::ExitedWithCode(201), "");
}

}  // namespace

namespace {

// FitText returns exactly the length asked for, padding or cutting on the right; an empty text
// counts as blank.
TEST(FieldTexts, FitBlankAndSqueeze) {
  EXPECT_EQ(toolkit::FitText("abc", 5), "abc  ");
  EXPECT_EQ(toolkit::FitText("abcdef", 4), "abcd");
  EXPECT_TRUE(toolkit::IsBlankText(""));
  EXPECT_TRUE(toolkit::IsBlankText("   "));
  EXPECT_FALSE(toolkit::IsBlankText("  x "));
  // Blanks go, letters (code page 866 too: а, я, ё) go upper case, the rest stays.
  EXPECT_EQ(toolkit::SqueezeUpperCase(" e 257.pcx "), "E257.PCX");
  // The three letters lie at different distances from their capitals (A0 to 80, EF to 9F, F1 to
  // F0), so one fixed offset could not convert them all.
  EXPECT_EQ(toolkit::SqueezeUpperCase("\xA0\xEF \xF1-1"), "\x80\x9F\xF0-1");
}

}  // namespace
