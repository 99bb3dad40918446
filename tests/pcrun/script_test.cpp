/*
 * Checks the script parser in both directions: one script that uses each command form it accepts,
 * and a table of single faults with the exact message for each. ParseScript fills a list of
 * commands, or returns false with an error that begins with the line number.
 */
#include "script.h"

#include <gtest/gtest.h>

#include "cp866/cp866.h"

namespace {

using namespace pcrun;

TEST(Script, EveryCommandWithItsArguments) {
  std::vector<Command> c;
  std::string error;
  ASSERT_TRUE(ParseScript("# a comment\n"
                          "wait idle\n"
                          "  key Alt-W   # trailing comment\n"
                          "type \"say \\\"да\\\" \\\\ # not a comment\"\n"
                          "\n"
                          "move 639 349\r\n"
                          "click 300 200\n"
                          "click 10 20 right\n"
                          "press right\n"
                          "release\n"
                          "sleep 500\n"
                          "shot main-menu_1.a\n",
                          c, error))
      << error;
  ASSERT_EQ(c.size(), 10u);
  EXPECT_EQ(c[0].op, Op::kWaitIdle);
  EXPECT_EQ(c[1].op, Op::kKey);
  EXPECT_EQ(c[1].text, "Alt-W");
  EXPECT_EQ(c[1].line, 3);
  EXPECT_EQ(c[2].op, Op::kType);
  // Inside quotes a # is plain text and a backslash escapes a quote or itself. The UTF-8 script
  // text arrives in code page 866.
  EXPECT_EQ(c[2].text, pc::Cp866FromUtf8("say \"да\" \\ # not a comment"));
  EXPECT_EQ(c[3].op, Op::kMove);
  EXPECT_EQ(c[3].x, 639);
  // This line ended in \r\n; the carriage return must not spoil the last number.
  EXPECT_EQ(c[3].y, 349);
  EXPECT_EQ(c[4].op, Op::kClick);
  EXPECT_EQ(c[4].button, 0);
  EXPECT_EQ(c[5].button, 1);
  EXPECT_EQ(c[6].op, Op::kPress);
  EXPECT_EQ(c[6].button, 1);
  EXPECT_EQ(c[7].op, Op::kRelease);
  EXPECT_EQ(c[7].button, 0);
  EXPECT_EQ(c[8].ms, 500u);
  EXPECT_EQ(c[9].text, "main-menu_1.a");
}

TEST(Script, BadLinesAreRefusedWithTheirNumber) {
  struct Case {
    const char* text;
    const char* error;
  };
  // Several cases sit just past a limit: x = 640 where 639 is the last column, and 3600001 ms
  // where 3600000 is allowed. The long F numbers do not fit a 32-bit or 64-bit integer and must
  // still be reported as typed. A dot is allowed in a shot name but not at its start.
  const Case cases[] = {
      {"wait\n", "line 1: expected \"wait idle\" or \"wait end\""},
      {"wait idle\nkey F13\n", "line 2: unknown key \"F13\""},
      {"key F3333333333\n", "line 1: unknown key \"F3333333333\""},
      {"key F99999999999999999999\n", "line 1: unknown key \"F99999999999999999999\""},
      {"key F1x\n", "line 1: unknown key \"F1x\""},
      {"key Alt-F0\n", "line 1: unknown key \"Alt-F0\""},
      {"key F11\n", "line 1: unknown key \"F11\""},
      {"type hello\n", "line 1: expected type \"text\""},
      {"type \"open\n", "line 1: unclosed quote"},
      {"move 640 10\n", "line 1: expected move X Y inside 640x350"},
      {"move -1 10\n", "line 1: expected move X Y inside 640x350"},
      {"click 1 2 middle\n", "line 1: expected click X Y [left|right] inside 640x350"},
      {"press up\n", "line 1: expected press [left|right]"},
      {"sleep 3600001\n", "line 1: expected sleep MS (0..3600000)"},
      {"sleep 5x\n", "line 1: expected sleep MS (0..3600000)"},
      {"shot ../escape\n", "line 1: expected shot NAME (letters, digits, '_', '-', '.')"},
      {"shot .hidden\n", "line 1: expected shot NAME (letters, digits, '_', '-', '.')"},
      {"dance\n", "line 1: unknown command \"dance\""},
  };
  for (const auto& k : cases) {
    std::vector<Command> c;
    std::string error;
    EXPECT_FALSE(ParseScript(k.text, c, error)) << k.text;
    EXPECT_EQ(error, k.error) << k.text;
  }
}

}  // namespace
