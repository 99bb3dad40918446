/*
 * Compares pixels to check the hint and status lines at the foot of the screen. The toolkit draws
 * on the fixture's screen, the expected bar and texts are drawn by hand on a fresh second screen,
 * and the count of differing pixels must be zero. One test samples pixels instead, to show that
 * nothing was drawn. The fixture first puts fonts and a small message file in place; a test that
 * depends on the current font or text colour sets it before the call.
 */
#include "pictoolkit/status_line.h"

#include <gtest/gtest.h>

#include "cp866/cp866.h"
#include "pictoolkit/fonts.h"
#include "tests/pictoolkit/pic_fixture.h"

namespace {

using namespace pictoolkit;
using pic_test::PicTest;

class StatusLineTest : public PicTest {
 protected:
  void SetUp() override {
    PicTest::SetUp();
    PutShippedFonts();
    // 1084 and 1090 differ only in the case of one letter, so a hint that reads the wrong one of
    // the two shows up in the pixels.
    PutMessages("z.err", {{1, {"first"}, {}},
                          {1084, {" - Help"}, {}},
                          {1090, {" - help"}, {}},
                          {1091, {" - delete"}, {}},
                          {1092, {" - keys"}, {}},
                          {1093, {" - done"}, {}},
                          {1094, {"Wait"}, {}},
                          {1095, {" - yes or no"}, {}},
                          {1096, {" - back"}, {}}});
    tk->message_file = "z.err";
  }
  // The status line drawn by hand on a second screen: the bar, then the
  // pieces (x, colour, text) in style 1.
  void Expect(const std::string& what, std::string_view font, const std::vector<std::tuple<int, int, std::string>>& parts) {
    // A separate state keeps the font and colour set here out of *tk, whose own values carry over
    // from one hint to the next.
    testing_pc::Screen expected;
    ToolkitState other(*expected.ega, *expected.graph);
    other.graph.SetFillStyle(pc::graph::kSolidFill, 2);
    other.graph.Bar(0, 335, 639, 349);
    ASSERT_EQ(LoadFont(other, font), 1);
    for (const auto& [x, colour, text] : parts) {
      other.font.text_colour = static_cast<std::int16_t>(colour);
      DrawFontText(other, x, 338, text, kStyleRaised);
    }
    // The whole screen counts, so remains of an earlier hint or drawing above row 335 fail as
    // well.
    EXPECT_EQ(Differences(screen, expected, 0, 0, 640, 350), 0) << what;
  }
};

TEST_F(StatusLineTest, HintsDrawTheirKeysAndMessages) {
  ShowHelpKeyHint(*tk, 0);
  Expect("help hint 0", kHintFont, {{10, 1, "F1"}, {30, 1, " - help"}});
  ShowHelpKeyHint(*tk, 1);
  Expect("help hint 1", kHintFont, {{10, 1, "F1"}, {30, 1, " - help"}, {130, 1, "F8"}, {150, 1, " - delete"}});
  ShowEditKeyHint(*tk);
  Expect("edit hint", kHintFont, {{10, 4, "F1"}, {120, 4, "Enter"}, {30, 1, " - keys"}, {180, 1, " - done"}});
  ShowWaitHint(*tk);
  Expect("wait hint", kNormalFont, {{200, 1, "Wait"}});
  ASSERT_EQ(LoadFont(*tk, kSmallFont), 1);
  ShowAltF1Hint(*tk, 3);
  Expect("Alt-F1 hint 3", kSmallFont, {{230, 4, "Y\\N"}, {270, 1, " - yes or no"}, {20, 4, "Alt-F1"}, {70, 1, " - back"}});
  // Kind 1 lacks the Y\N pair that kind 3 has just drawn on the same screen, so that pair must be
  // gone.
  ShowAltF1Hint(*tk, 1);
  Expect("Alt-F1 hint 1", kSmallFont, {{20, 4, "Alt-F1"}, {70, 1, " - back"}});
  ShowCursorKeysHint(*tk, 4);
  Expect("cursor hint", kHintFont,
         {{13, 1, "F1"}, {250, 1, "\x1A\x18\x19\x1B"}, {20, 4, " - Help"}, {280, 4, pc::Cp866FromUtf8(" - Курсор")}});
}

TEST_F(StatusLineTest, TheCursorHintOnlyForKind4) {
  // Colour 9 differs from the bar's colour 2, so samples on row 340 that stay 9 show that not even
  // the bar was drawn.
  screen.graph->SetFillStyle(pc::graph::kSolidFill, 9);
  screen.graph->Bar(0, 330, 639, 349);
  for (const int kind : {0, 3, 5}) {
    ShowCursorKeysHint(*tk, kind);
    for (int x = 0; x < 640; x += 7) ASSERT_EQ(screen.Pixel(x, 340), 9) << kind;
  }
}

TEST_F(StatusLineTest, AMissingMessageFileDrawsTheLineBufferAsItWas) {
  tk->message_file = "none.err";
  const std::string old = "older";
  std::copy(old.begin(), old.end(), tk->message_line.begin());
  ShowWaitHint(*tk);
  Expect("wait hint", kNormalFont, {{200, 1, "older"}});
}

TEST_F(StatusLineTest, StatusTextsAndTheirNumber) {
  // ShowStatusText is passed neither font nor colour, so both are set in the state beforehand.
  ASSERT_EQ(LoadFont(*tk, kHintFont), 1);
  tk->font.text_colour = 1;
  struct Case { std::string a, b, c; int number; std::string shown; };
  const std::string long_text(100, 'L');
  // Zero is a number to show, and only kNoStatusNumber leaves it out. In the last case the 100
  // letters alone fill the 79 places, so b, c and the 5 vanish.
  for (const Case& k : std::vector<Case>{{"File ", "a.pcx", " size ", kNoStatusNumber, "File a.pcx size "},
                                         {"File ", "a.pcx", " size ", 0, "File a.pcx size 0"},
                                         {"n=", "", "", -12, "n=-12"},
                                         {long_text, "b", "c", 5, std::string(79, 'L')}}) {
    // The call may shorten its arguments, hence copies of the constant case.
    std::string a = k.a, b = k.b, c = k.c;
    ShowStatusText(*tk, a, b, c, k.number);
    Expect(k.shown, kHintFont, {{10, 1, k.shown}});
    EXPECT_LE(a.size(), 79u) << "cut in place";
  }
}

TEST_F(StatusLineTest, PositionStatusInTheLibrarysFont) {
  std::string a = " Var = ", b = " Home = ", c = " End  = ";
  ShowPositionStatus(*tk, a, 3, b, 1, c, 12);
  testing_pc::Screen expected;
  expected.graph->SetFillStyle(pc::graph::kSolidFill, 2);
  expected.graph->Bar(0, 335, 639, 349);
  expected.graph->SetColour(4);
  expected.graph->OutTextXY(10, 338, " Var = 3 Home = 1 End  = 12");
  EXPECT_EQ(Differences(screen, expected, 0, 0, 640, 350), 0);
}

// An edition's position line: in its font and style, a label longer than
// 79 characters cut to the edition's length.
TEST_F(StatusLineTest, PositionStatusInAnEditionsFont) {
  tk->edition.position_label_cut = 39;
  tk->edition.position_font = "cegag.fon";
  tk->edition.position_style = 2;
  // The lengths lie on both sides of the limit: 80 is cut to 39, while 79 stays whole.
  std::string a(80, 'a'), b = " Home = ", c = std::string(79, 'c');
  ShowPositionStatus(*tk, a, 3, b, 1, c, 12);
  EXPECT_EQ(a, std::string(39, 'a'));
  EXPECT_EQ(c.size(), 79u);
  testing_pc::Screen expected;
  ToolkitState other(*expected.ega, *expected.graph);
  other.edition = tk->edition;
  other.graph.SetFillStyle(pc::graph::kSolidFill, 2);
  other.graph.Bar(0, 335, 639, 349);
  ASSERT_EQ(LoadFont(other, "cegag.fon"), 1);
  other.font.text_colour = 4;
  // The joined line is cut at 79 too: 39 + 10 characters leave room for 30 of c, and the 12 is
  // never reached.
  DrawFontText(other, 10, 338, (std::string(39, 'a') + "3 Home = 1" + std::string(79, 'c')).substr(0, 79), 2);
  EXPECT_EQ(Differences(screen, expected, 0, 0, 640, 350), 0);
}

}  // namespace
