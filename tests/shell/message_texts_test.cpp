/*
 * Checks how the lines of t2.txt are spread over labels, short labels and messages, and what some
 * windows and lists then hold. The first test feeds ReadMessageLines directly; the others start
 * from the fixture, whose 98 lines read "text 1" to "text 98", so an expected string tells which
 * line it came from. The last test opens message windows and compares the screen before and after.
 */
#include "shell/message_texts.h"

#include "pc/input/key_table.h"
#include "shell/message_window.h"
#include "tests/shell/shell_fixture.h"

#include <gtest/gtest.h>

namespace {

using shell_test::ShellTest;

TEST(MessageLines, SlotsCutLongLines) {
  shell::Texts texts;
  std::string file;
  for (int i = 1; i <= 97; ++i) file += (i == 26 ? std::string(50, 'm') : "line" + std::to_string(i)) + "\r\n";
  shell::ReadMessageLines(texts, file);
  EXPECT_EQ(texts.labels[0].view(), "line1");
  EXPECT_EQ(texts.short_labels[4].view(), "line25");
  EXPECT_EQ(texts.messages[8].view(), std::string(40, 'm'));
  EXPECT_EQ(texts.messages[9].view(), "line27");
  EXPECT_EQ(texts.messages[79].view(), "line97");
  shell::Texts short_file;
  shell::ReadMessageLines(short_file, "only\n");
  EXPECT_EQ(short_file.labels[0].view(), "only");
  EXPECT_TRUE(short_file.messages[79].empty());
}

TEST_F(ShellTest, WindowLayout) {
  const auto& w43 = toolkit::Window(s->tk, 43);
  const auto& w44 = toolkit::Window(s->tk, 44);
  EXPECT_EQ(w43.x1, 1);
  EXPECT_EQ(w44.x2, w43.x2);
  EXPECT_EQ(w44.title.view(), w43.title.view());
  EXPECT_EQ(w43.title.view(), "text 40");  // message m is line m + 18
  const auto& w55 = toolkit::Window(s->tk, 55);
  const auto& w56 = toolkit::Window(s->tk, 56);
  EXPECT_EQ(w56.x2, 639);
  EXPECT_EQ(w56.title.view(), w55.title.view());
  EXPECT_EQ(toolkit::Window(s->tk, 60).colours, 0xD0);
  EXPECT_EQ(toolkit::Window(s->tk, 38).title.view(), "text 30");  // message 12
  EXPECT_EQ(s->tk.lists[38].item_count, 6);
  EXPECT_EQ(std::string_view(s->tk.lists[38].items + 1, 7), "text 32");  // message 14, its text after the length byte
  EXPECT_EQ(s->tk.lists[40].rows, 24);
  EXPECT_EQ(s->tk.lists[12].bar_planes, 15);
}

TEST_F(ShellTest, MissingMessageFileIsAnErrorStop) {
  std::filesystem::remove(root_ / "t2.txt");
  // The statement runs in a child process, so the exit does not end the test program itself.
  EXPECT_EXIT(shell::LoadMessageTexts(*s), ::testing::ExitedWithCode(2), "");
}

TEST_F(ShellTest, MessageWindowKinds) {
  s->task.task_file_name = "TASK\\ONE.ID";
  s->tk.text.SetColours(0, 15);
  shell::ShowMessageWindow(*s, 'x', 0, 'w');  // other kinds show nothing
  EXPECT_EQ(s->tk.windows.stack.depth, 0);
  const std::string before = testing_pc::Region(screen, 0, 0, 640, 350);
  shell::ShowMessageWindow(*s, ';', 0, 'w');
  EXPECT_EQ(toolkit::CurrentWindow(s->tk), shell::kMessageWindow);
  // The last number is kind * 256 + code: 525 is 2 * 256 + 13 for Enter, and 539 below is 2 * 256
  // + 27 for Esc.
  s->tk.events.current = {toolkit::kEventCharacter, pc::keys::kCharEnter, 0, 0, 525};
  shell::HandleMessageWindow(*s);  // not Esc: ignored
  EXPECT_EQ(s->tk.windows.stack.depth, 1);
  s->tk.events.current = {toolkit::kEventCharacter, pc::keys::kCharEsc, 0, 0, 539};
  shell::HandleMessageWindow(*s);
  EXPECT_EQ(s->tk.windows.stack.depth, 0);
  EXPECT_EQ(testing_pc::Region(screen, 0, 0, 640, 350), before);
  int waited = 0;
  // The replaced delay adds up the time instead of sleeping. The 'd' call returns with its window
  // already closed, whereas 'w' left it open until Esc.
  s->tk.delay = [&](int ms) { waited += ms; };
  shell::ShowMessageWindow(*s, '<', 1500, 'd');
  EXPECT_EQ(waited, 1500);
  EXPECT_EQ(s->tk.windows.stack.depth, 0);
  EXPECT_EQ(testing_pc::Region(screen, 0, 0, 640, 350), before);
}

}  // namespace
