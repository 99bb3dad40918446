/*
 * Checks the one-line text editor at two levels. ApplyEditKey is tested as a plain function, which
 * changes a text and a cursor for one key and says whether editing goes on. EditLine is tested as
 * the full routine, which draws the field, waits for keys and returns the scan code of the key
 * that ended it. For the second level the fixture types a scripted key whenever the machine is
 * idle, and the tests read the recorded calls and the pixels. An edition can replace the
 * punctuation, the length limit and the handling of Esc.
 */
#include "pictoolkit/line_editor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pc/input/key_table.h"
#include "pc/input/poll.h"
#include "tests/pictoolkit/toolkit_fixture.h"

namespace {

namespace pt = pictoolkit;
namespace keys = pc::keys;

// The step through an unsigned byte keeps a char above 0x7F from being sign-extended into the high
// byte, where the scan code belongs.
std::uint16_t Char(char c) { return static_cast<std::uint16_t>(static_cast<std::uint8_t>(c)); }
// The scan code fills the high byte and the character the low one: scan 28 with character 13 gives
// 0x1C0D.
std::uint16_t Scan(std::uint8_t scan, std::uint8_t ch = 0) { return static_cast<std::uint16_t>(scan << 8 | ch); }

struct Case {
  const char* name;
  std::string text;
  int p;
  std::vector<std::uint16_t> keys;
  int edit_class;
  std::string text_after;
  int p_after;
  pt::EditOutcome outcome;  // of the last key
};

TEST(LineEditor, KeysEditTheTextAndMoveTheCursor) {
  using O = pt::EditOutcome;
  // Exactly as long as the default limit allows, so one more character must be refused while
  // deleting still works.
  const std::string full(200, 'x');
  // The keys of a row are applied one after another to the same text. In the row for del, home and
  // end the cursor goes from 200 to 0, the deletion leaves 199 characters, and End then stops at
  // 199. Class 1 takes digits, class 2 letters and spaces, class 3 punctuation as well.
  const Case cases[] = {
      {"insert at the cursor", "abcd", 2, {Char('Z')}, 3, "abZcd", 3, O::kGoOn},
      {"class 1 refuses letters", "12", 2, {Char('a'), Char('-')}, 1, "12", 2, O::kGoOn},
      {"class 1 takes digits", "12", 0, {Char('7')}, 1, "712", 1, O::kGoOn},
      {"class 2 letters and space", "ab", 2, {Char(' '), Char('Q'), Char('5'), Char('.')}, 2, "ab Q", 4, O::kGoOn},
      {"? and = are ignored in every class", "ab", 2, {Char('?'), Char('=')}, 3, "ab", 2, O::kGoOn},
      {"code page 866 letters are refused", "ab", 2, {static_cast<std::uint16_t>(0x1280)}, 3, "ab", 2, O::kGoOn},
      {"class 3 punctuation", "", 0, {Char('\\'), Char(':'), Char('.'), Char('$'), Char('"')}, 3, "\\:.$\"", 5,
       O::kGoOn},
      {"the 201st character is refused", full, 200, {Char('y')}, 3, full, 200, O::kGoOn},
      {"backspace at 200", full, 200, {Scan(keys::kScanBackspace, 8)}, 3, std::string(199, 'x'), 199, O::kGoOn},
      {"del, home, end at 200", full, 200, {Scan(keys::kScanHome), Scan(keys::kScanDel), Scan(keys::kScanEnd)}, 3,
       std::string(199, 'x'), 199, O::kGoOn},
      {"left stops at 0", "ab", 1, {Scan(keys::kScanLeft), Scan(keys::kScanLeft)}, 3, "ab", 0, O::kGoOn},
      {"right stops at the end", "ab", 1, {Scan(keys::kScanRight), Scan(keys::kScanRight)}, 3, "ab", 2, O::kGoOn},
      {"del at the end does nothing", "ab", 2, {Scan(keys::kScanDel)}, 3, "ab", 2, O::kGoOn},
      {"backspace at 0 does nothing", "ab", 0, {Scan(keys::kScanBackspace, 8)}, 3, "ab", 0, O::kGoOn},
      {"del takes the character at the cursor", "abc", 1, {Scan(keys::kScanDel)}, 3, "ac", 1, O::kGoOn},
      {"enter ends", "ab", 1, {Scan(keys::kScanEnter, 13)}, 3, "ab", 1, O::kEnter},
      {"esc ends and keeps the edits", "ab", 2, {Char('c'), Scan(keys::kScanEsc, 27)}, 3, "abc", 3, O::kEscape},
      {"F1 asks for help", "ab", 2, {Scan(keys::kScanF1)}, 3, "ab", 2, O::kHelp},
      {"other keys are ignored", "ab", 1, {Scan(keys::kScanF5), Scan(keys::kScanPgUp), Char('\t')}, 3, "ab", 1,
       O::kGoOn},
  };
  for (const Case& c : cases) {
    std::string text = c.text;
    int p = c.p;
    pt::EditOutcome outcome = pt::EditOutcome::kGoOn;
    // Text and cursor are changed in place, while the outcome is overwritten by each key, so the
    // last one is compared.
    for (const std::uint16_t k : c.keys) outcome = pt::ApplyEditKey(text, p, k, c.edit_class);
    EXPECT_EQ(text, c.text_after) << c.name;
    EXPECT_EQ(p, c.p_after) << c.name;
    EXPECT_EQ(outcome, c.outcome) << c.name;
  }
}

// An edition with punctuation of its own and fields as long as they show.
TEST(LineEditor, AnEditionsPunctuationAndLongestText) {
  constexpr std::string_view kOwn = " _&!()?";
  struct Own {
    const char* name;
    std::string text;
    std::vector<std::uint16_t> keys;
    int edit_class;
    std::size_t longest;
    std::string text_after;
  };
  // The edition's own set replaces the usual punctuation in class 3, so a colon or backslash is
  // refused there. Class 4 still takes these path characters and refuses the question mark. The
  // limit of 4 refuses a fifth character, but after a backspace there is room for one again.
  const Own cases[] = {
      {"its punctuation", "", {Char('?'), Char('_'), Char('&'), Char('('), Char(' ')}, 3, 200, "?_&( "},
      {"no drive or folder marks", "a", {Char(':'), Char('\\'), Char('.'), Char('$')}, 3, 200, "a"},
      {"but a path takes them", "a", {Char(':'), Char('\\'), Char('.'), Char('?')}, 4, 200, "a:\\."},
      {"class 1 still digits only", "", {Char('?'), Char('4')}, 1, 200, "4"},
      {"no more than the field shows", "abc", {Char('d'), Char('e')}, 3, 4, "abcd"},
      {"a full field still deletes", "abcd", {Scan(keys::kScanBackspace, 8), Char('x')}, 3, 4, "abcx"},
  };
  for (const Own& c : cases) {
    std::string text = c.text;
    // Typing starts at the end of the text.
    int p = static_cast<int>(text.size());
    for (const std::uint16_t k : c.keys) pt::ApplyEditKey(text, p, k, c.edit_class, kOwn, c.longest);
    EXPECT_EQ(text, c.text_after) << c.name;
  }
}

TEST(LineEditor, TheCursorStaysInTheLastCellOfALongText) {
  // n = 8 and a 12-character text with the cursor after it: characters 4 .. 11.
  EXPECT_EQ(pt::FirstVisible(12, 8), 4);
  EXPECT_EQ(pt::FirstVisible(8, 8), 0);
  EXPECT_EQ(pt::FirstVisible(3, 8), 0);
}

// The routine on the screen: typed keys come one at a time whenever it
// waits, as a user's do.
class EditLineRun : public pictoolkit_test::ToolkitTest {
 protected:
  void SetUp() override {
    ToolkitTest::SetUp();
    current_ = this;
    // The callback captures nothing and reaches the test through current_, which is why that is
    // set first.
    pc::SetIdleAnswer([] {
      EditLineRun* t = current_;
      // Once the script is used up Esc is typed, so a test whose keys don't end the editor still
      // finishes.
      t->Tap(t->next_ < t->keys_.size() ? t->keys_[t->next_++] : "Esc");
    });
  }
  void TearDown() override {
    // Taken out before the base class is torn down, so that no idle call can reach a fixture that
    // is going away.
    pc::SetIdleAnswer(nullptr);
    ToolkitTest::TearDown();
  }
  static inline EditLineRun* current_ = nullptr;
  std::vector<const char*> keys_;
  std::size_t next_ = 0;
};

TEST_F(EditLineRun, ALongTextShowsItsLastCharactersWithTheCursorAfterThem) {
  std::string text = "abcdefghijkl";
  keys_ = {"Esc"};
  EXPECT_EQ(pt::EditLine(kit(), text, "cegaga.fon", 100, 50, 8, 7, 4, 13, 3), 1);
  // Characters 4 .. 11 in the eight cells from x = 100, one pixel in.
  std::vector<std::string> drawn;
  // rfind with position 0 only matches at the start, so this keeps the calls that begin with
  // "text".
  for (const std::string& c : calls_)
    if (c.rfind("text", 0) == 0) drawn.push_back(c);
  ASSERT_EQ(drawn.size(), 8u);
  EXPECT_EQ(drawn.front(), "text 'e' at 101,51 style 1");
  // The eighth cell starts at 100 + 7 * 7 = 149, and the text stands one pixel further in.
  EXPECT_EQ(drawn.back(), "text 'l' at 150,51 style 1");
  EXPECT_EQ(calls_.front(), "font cegaga.fon");
  EXPECT_EQ(Pixel(98, 50), 13);      // the field's background from x - 2
  EXPECT_EQ(Pixel(100 + 7 * 9, 60), 13);
}

TEST_F(EditLineRun, EnterEndsWithTheEditsAndEscKeepsThemToo) {
  std::string text = "ab";
  keys_ = {"Left", "x", "Enter"};
  // 28 is the scan code of Enter and 1 that of Esc. Left moves the cursor from the end to 1, so
  // the x goes between the two letters.
  EXPECT_EQ(pt::EditLine(kit(), text, "cegag.fon", 100, 50, 8, 8, 4, 13, 3), 28);
  EXPECT_EQ(text, "axb");
  keys_ = {"End", "q", "Esc"};
  // Starts the new key script from its beginning; without this its first key would be skipped.
  next_ = 0;
  EXPECT_EQ(pt::EditLine(kit(), text, "cegag.fon", 100, 50, 8, 8, 4, 13, 3), 1);
  EXPECT_EQ(text, "axbq");
}

TEST_F(EditLineRun, HelpOpensTheProgramsWindowAndTheFieldIsDrawnAgain) {
  int helped = 0;
  kit().services.show_line_editor_help = [&](int) { ++helped; };
  std::string text = "ab";
  keys_ = {"F1", "Enter"};
  EXPECT_EQ(pt::EditLine(kit(), text, "cegag.fon", 100, 50, 8, 8, 4, 13, 3), 28);
  EXPECT_EQ(helped, 1);
  // The help may have left another font loaded, so the field loads its own before it is drawn
  // again.
  EXPECT_EQ(std::count(calls_.begin(), calls_.end(), "font cegag.fon"), 2);  // loaded again after the help
}

}  // namespace

namespace {

// An edition whose field is the cells it shows: painted from x, as long as
// it shows, F1 help for its length and the edition's hint after it, Esc
// empties the text.
TEST_F(EditLineRun, AnEditionsFieldIsItsShownCellsAndEscEmptiesIt) {
  kit().edition.line_editor = {" _&!()?", true, true};
  std::vector<int> helped;
  kit().services.show_line_editor_help = [&](int n) { helped.push_back(n); };
  int hints = 0;
  kit().services.show_edit_key_hint = [&] { ++hints; };
  // The ground has a colour other than the field's 13, so the checks can find the exact edges of
  // the painted field.
  pc::ThisGraph().SetFillStyle(pc::graph::kSolidFill, 2);
  pc::ThisGraph().Bar(0, 0, 639, 349);
  std::string text = "abc";
  // The field has 4 cells, so d is taken as the fourth character and e is refused.
  keys_ = {"d", "e", "F1", "Enter"};
  EXPECT_EQ(pt::EditLine(kit(), text, "cegag.fon", 100, 50, 4, 8, 4, 13, 3), 28);
  EXPECT_EQ(text, "abcd");
  // The help receives the number of cells, and the hint is shown once.
  EXPECT_EQ(helped, std::vector<int>{4});
  EXPECT_EQ(hints, 1);
  EXPECT_EQ(Pixel(99, 55), 2);  // nothing left of x
  EXPECT_EQ(Pixel(100, 55), 13);
  // Cell width 8 times 4 cells gives 100 + 32 = 132, the last painted column.
  EXPECT_EQ(Pixel(132, 55), 13);  // x + c n
  EXPECT_EQ(Pixel(133, 55), 2);
  // The text is already full, so x is refused. Esc then empties it, where the default editor keeps
  // the edits.
  keys_ = {"x", "Esc"};
  next_ = 0;
  EXPECT_EQ(pt::EditLine(kit(), text, "cegag.fon", 100, 50, 4, 8, 4, 13, 3), 1);
  EXPECT_EQ(text, "");
}

}  // namespace
