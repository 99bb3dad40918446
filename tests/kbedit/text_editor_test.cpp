// The text windows' line editor on the lines alone.
#include "kbedit/text_editor.h"

#include <gtest/gtest.h>

#include <string>

#include "pc/input/key_table.h"

namespace kbedit {
namespace {

using toolkit::CurrentEvent;

// Feeds hand-made events to EditTextLines and checks the text lines, the caret and the redraw it
// asks for, with no window on the screen. Editor holds what a call works on: the line buffer, the
// frame that says which part of it the window owns, and the list record with the scroll position
// and caret. That state carries over from one event to the next, so the order of the calls within
// a test matters. The line being edited is part + top_item + caret_row - 1, and first_row is the
// caret's column.
CurrentEvent Key(std::uint8_t kind, std::uint8_t code, std::int16_t x = 0) {
  // The last member joins both values in one word, kind in the high byte and code in the low.
  return {kind, code, x, 0, static_cast<std::uint16_t>(kind * 256 + code)};
}
// The 0x80 in x makes the character overwrite the one under the caret; with 0 it is inserted.
CurrentEvent Char(char c, bool replace = false) {
  return Key(toolkit::kEventCharacter, static_cast<std::uint8_t>(c), replace ? 0x80 : 0);
}
CurrentEvent Extended(std::uint8_t scan) { return Key(toolkit::kEventExtended, scan); }
const CurrentEvent kEnter = Key(toolkit::kEventCharacter, 13);
const CurrentEvent kBackspace = Key(toolkit::kEventCharacter, 8);
const CurrentEvent kCtrlY = Key(toolkit::kEventCharacter, 25);

std::string Pad(std::string s) {
  // Lines are always 40 characters, so resize pads a short text and would cut a longer one.
  s.resize(40, ' ');
  return s;
}

// Window 56: lines 75..99, 9 rows and one more shown; or window 45: lines
// 0..49, 21 rows.
struct Editor {
  KbTextLines lines;
  TextWindowFrame frame;
  toolkit::ListRecord w;

  Editor(int part, int count, int rows) {
    // All lines are first filled with dots and only the window's own part is blanked, so a write
    // outside that part shows up in ExpectOutsideUntouched.
    for (auto& line : lines) line = std::string(40, '.');
    for (int i = 0; i < count; ++i) lines[part + i] = Pad("");
    frame = {part, 100, 50};
    w.rows = static_cast<std::uint8_t>(rows);
    w.item_count = static_cast<std::int16_t>(count);
    w.top_item = 0;
    // The caret's row counts from 1 and its column from 0: this is the top left cell.
    w.caret_row = 1;
    w.first_row = 0;
  }
  TextEditResult Do(const CurrentEvent& e) { return EditTextLines(lines, frame, w, e); }
  void Type(std::string_view text) {
    for (char c : text) Do(Char(c));
  }
  std::string Line(int i) const { return lines[frame.part + i].str(); }
  // Lines outside the window's part are never touched.
  void ExpectOutsideUntouched() const {
    for (int i = 0; i < kTextLineCount; ++i) {
      if (i >= frame.part && i < frame.part + w.item_count) continue;
      EXPECT_EQ(lines[i].str(), std::string(40, '.')) << "line " << i;
    }
  }
};

TEST(TextEditor, TypingInsertsOrReplacesUpToColumn39) {
  Editor e(0, 50, 21);
  e.Type("abc");
  EXPECT_EQ(e.Line(0), Pad("abc"));
  EXPECT_EQ(e.w.first_row, 3);
  e.w.first_row = 1;
  EXPECT_EQ(e.Do(Char('X')).redraw, TextRedraw::kLine);
  EXPECT_EQ(e.Line(0), Pad("aXbc"));
  // The caret stands at column 2 after the X, so the Y replaces the b.
  e.Do(Char('Y', true));
  EXPECT_EQ(e.Line(0), Pad("aXYc"));

  // Column 39 takes nothing; the 40th character comes only by pushing.
  e.w.first_row = 39;
  EXPECT_EQ(e.Do(Char('z')).redraw, TextRedraw::kNothing);
  EXPECT_EQ(e.Line(0), Pad("aXYc"));
  // With 39 characters there is room for one more: the p moves the last q into column 39. The r
  // that follows finds the line full and is refused.
  e.lines[0] = Pad(std::string(39, 'q'));
  e.w.first_row = 0;
  e.Do(Char('p'));
  EXPECT_EQ(e.Line(0), "p" + std::string(39, 'q'));
  // A full line pushes nothing off its end.
  e.Do(Char('r'));
  EXPECT_EQ(e.Line(0), "p" + std::string(39, 'q'));
  e.ExpectOutsideUntouched();
}

TEST(TextEditor, CaretMovesAndScrolls) {
  Editor e(0, 50, 21);
  EXPECT_EQ(e.Do(Extended(pc::keys::kScanLeft)).redraw, TextRedraw::kNothing);
  EXPECT_EQ(e.Do(Extended(pc::keys::kScanUp)).redraw, TextRedraw::kNothing);  // first line at the top
  for (int i = 0; i < 45; ++i) e.Do(Extended(pc::keys::kScanRight));
  EXPECT_EQ(e.w.first_row, 39);
  // Down runs the caret to row 22, then scrolls until line 49 is on that row.
  int scrolls = 0;
  for (int i = 0; i < 60; ++i) scrolls += e.Do(Extended(pc::keys::kScanDown)).redraw == TextRedraw::kScrolledDown;
  EXPECT_EQ(e.w.caret_row, 22);
  EXPECT_EQ(e.w.top_item, 28);
  EXPECT_EQ(scrolls, 28);
  EXPECT_EQ(e.w.top_item + e.w.caret_row - 1, 49);
  const auto up = [&] { return e.Do(Extended(pc::keys::kScanUp)); };
  // The caret first climbs the 21 rows back to row 1 without scrolling; only the next key scrolls,
  // and line reports the one that came into view, 27.
  for (int i = 0; i < 21; ++i) EXPECT_EQ(up().redraw, TextRedraw::kCaret);
  const auto scrolled = up();
  EXPECT_EQ(scrolled.redraw, TextRedraw::kScrolledUp);
  EXPECT_EQ(scrolled.line, 27);
}

TEST(TextEditor, MouseSetsTheCaretOrScrolls) {
  Editor e(50, 25, 9);
  struct Case {
    int x, y;
    TextRedraw redraw;
    int col, row, first;
  };
  // The cases run in order on one editor, each starting from the state the last one left. Text
  // begins 5 pixels right and 16 down from the frame's origin at 100, 50. In the first case the
  // remainders are 24 and 53, which divided by 8 and 12 give column 3 and row 4. Column 60 is held
  // to 39, and a point left of the text gives column 0.
  const Case cases[] = {
      {100 + 5 + 8 * 3, 50 + 16 + 12 * 4 + 5, TextRedraw::kCaret, 3, 4, 0},
      {100 + 5 + 8 * 60, 50 + 16 + 12 * 10, TextRedraw::kCaret, 39, 10, 0},
      {90, 50 + 16 + 12 * 11, TextRedraw::kScrolledDown, 0, 10, 1},  // below the text: scroll
      {100, 50, TextRedraw::kScrolledUp, 0, 1, 0},                   // above the text
      {100, 50, TextRedraw::kNothing, 0, 1, 0},                      // at the top already
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.x << "," << c.y);
    const auto r = e.Do({toolkit::kEventMouse, 0x81, static_cast<std::int16_t>(c.x), static_cast<std::int16_t>(c.y), 0});
    EXPECT_EQ(r.redraw, c.redraw);
    EXPECT_EQ(e.w.first_row, c.col);
    EXPECT_EQ(e.w.caret_row, c.row);
    EXPECT_EQ(e.w.top_item, c.first);
  }
  EXPECT_EQ(e.Do({toolkit::kEventMouse, 0x02, 300, 300, 0}).redraw, TextRedraw::kNothing);  // a release
}

TEST(TextEditor, BackspaceAndDel) {
  Editor e(0, 25, 9);
  e.Type("hello");
  e.Do(kBackspace);
  EXPECT_EQ(e.Line(0), Pad("hell"));
  e.w.first_row = 1;
  e.Do(Extended(pc::keys::kScanDel));
  EXPECT_EQ(e.Line(0), Pad("hll"));
  // Backspace at column 0 of the first line does nothing.
  e.w.first_row = 0;
  EXPECT_EQ(e.Do(kBackspace).redraw, TextRedraw::kNothing);
  EXPECT_EQ(e.Line(0), Pad("hll"));
}

TEST(TextEditor, BackspaceAtColumnZeroJoinsWhatFits) {
  struct Case {
    const char* what;
    std::string above, here;
    std::string above_after, here_after, next_after;
    int col;
  };
  // The caret lands where the upper text ended, but no further than column 39. In the second case
  // 35 characters leave room for 5, so bcdef moves up and ghij stays. The line is removed, and the
  // ones below move up, only if nothing of it is left.
  const Case cases[] = {
      {"all fits", "first", "second", "firstsecond", "third", "", 5},
      {"part fits", std::string(35, 'a'), "bcdefghij", std::string(35, 'a') + "bcdef", "ghij", "third", 35},
      {"full line above", std::string(40, 'a'), "bc", std::string(40, 'a'), "bc", "third", 39},
      {"blank line goes", "first", "", "first", "third", "", 5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Editor e(25, 25, 9);
    e.lines[25] = Pad(c.above);
    e.lines[26] = Pad(c.here);
    e.lines[27] = Pad("third");
    e.w.caret_row = 2;
    EXPECT_EQ(e.Do(kBackspace).redraw, TextRedraw::kWindow);
    EXPECT_EQ(e.Line(0), Pad(c.above_after));
    EXPECT_EQ(e.Line(1), Pad(c.here_after));
    EXPECT_EQ(e.Line(2), Pad(c.next_after));
    EXPECT_EQ(e.w.caret_row, 1);
    EXPECT_EQ(e.w.first_row, c.col);
    e.ExpectOutsideUntouched();
  }
  // On the top row the window scrolls back to show the joined line.
  Editor e(0, 50, 21);
  e.lines[4] = Pad("four");
  e.lines[5] = Pad("five");
  e.w.top_item = 5;
  e.Do(kBackspace);
  EXPECT_EQ(e.Line(4), Pad("fourfive"));
  EXPECT_EQ(e.w.top_item, 4);
  EXPECT_EQ(e.w.caret_row, 1);
}

TEST(TextEditor, EnterSplitsUnlessTheLastLineIsInUse) {
  Editor e(75, 25, 9);
  e.Type("onetwo");
  e.w.first_row = 3;
  EXPECT_EQ(e.Do(kEnter).redraw, TextRedraw::kWindow);
  EXPECT_EQ(e.Line(0), Pad("one"));
  EXPECT_EQ(e.Line(1), Pad("two"));
  EXPECT_EQ(e.w.caret_row, 2);
  EXPECT_EQ(e.w.first_row, 0);

  // With the part's last line in use nothing is pushed off the end.
  e.lines[99] = Pad("last");
  // The whole buffer is compared, because a refused Enter must not even split the current line.
  const auto before = e.lines;
  e.w.first_row = 1;
  EXPECT_EQ(e.Do(kEnter).redraw, TextRedraw::kNothing);
  EXPECT_EQ(e.lines, before);
  e.ExpectOutsideUntouched();

  // On the bottom row the window scrolls, but never past the part's end.
  Editor b(0, 25, 9);
  b.w.top_item = 14;
  b.w.caret_row = 10;  // line 23
  b.lines[23] = Pad("abcd");
  b.w.first_row = 2;
  b.Do(kEnter);
  EXPECT_EQ(b.Line(23), Pad("ab"));
  EXPECT_EQ(b.Line(24), Pad("cd"));
  EXPECT_EQ(b.w.top_item, 15);
  EXPECT_EQ(b.w.top_item + b.w.caret_row - 1, 24);
  // The last line is blanked first, as Enter would otherwise be refused for the text in it and the
  // scroll limit would not be tested.
  b.lines[24] = Pad("");
  b.w.first_row = 0;
  b.Do(kEnter);  // on the last line: nothing below to scroll to
  EXPECT_EQ(b.w.top_item, 15);
  b.ExpectOutsideUntouched();
}

TEST(TextEditor, CtrlYRemovesTheLine) {
  Editor e(75, 25, 9);
  e.lines[75] = Pad("a");
  e.lines[76] = Pad("b");
  e.lines[99] = Pad("z");
  e.Do(kCtrlY);
  EXPECT_EQ(e.Line(0), Pad("b"));
  // Lines move up within the part only, and its last line becomes blank.
  EXPECT_EQ(e.Line(23), Pad("z"));
  EXPECT_EQ(e.Line(24), Pad(""));
  // On the last line of window 56 only line 99 is blanked.
  e.lines[99] = Pad("end");
  e.w.top_item = 15;
  e.w.caret_row = 10;
  e.Do(kCtrlY);
  EXPECT_EQ(e.Line(24), Pad(""));
  EXPECT_EQ(e.Line(23), Pad("z"));
  e.ExpectOutsideUntouched();
}

TEST(TextEditor, EventsWithoutCodeAreIgnored) {
  Editor e(0, 50, 21);
  const auto before = e.lines;
  EXPECT_EQ(e.Do(Key(toolkit::kEventCharacter, 0)).redraw, TextRedraw::kNothing);
  // Control characters the editor has no use for must not end up in the text.
  EXPECT_EQ(e.Do(Key(toolkit::kEventCharacter, 9)).redraw, TextRedraw::kNothing);  // Tab
  EXPECT_EQ(e.lines, before);
}

}  // namespace
}  // namespace kbedit
