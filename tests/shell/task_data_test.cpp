#include "shell/task_data.h"

#include "tests/shell/shell_fixture.h"

#include <gtest/gtest.h>

namespace {

using shell_test::ShellTest;

TEST_F(ShellTest, ClearTaskSaveAndLoadRoundTrip) {
  shell::ClearTask(*s);
  EXPECT_EQ(s->task.weight_texts[3].view(), "0.5 ");
  EXPECT_EQ(s->task.range_texts[19].view(), "0     ");
  EXPECT_EQ(s->task.catalogue_codes[7], -1);
  shell::SaveTask(*s, true);
  EXPECT_EQ(Get("current.tmp").size(), 4252u);
  EXPECT_EQ(s->task_file_error, 0);

  MakeDir("task");
  s->task.task_file_name = "TASK\\BEAM.ID";
  s->task.name_texts[0] = "Weight                   ";
  s->task.notebook[0] = "note" + std::string(32, ' ');
  shell::SaveTask(*s, false);
  EXPECT_EQ(Get("task/beam.id").size(), 4189u + 2 + 1 + 4);  // N, then "note"
  EXPECT_EQ(s->task.task_file_name.size(), 40u);  // padded again

  shell::ClearTask(*s);
  shell::LoadTask(*s, false);
  EXPECT_EQ(s->task_file_error, 0);
  EXPECT_EQ(s->task.name_texts[0].view(), "Weight                   ");
  EXPECT_EQ(s->task.notebook[0].view().substr(0, 5), "note ");
}

TEST_F(ShellTest, AFailedSaveKeepsTheOldFileAndShowsMessageEight) {
  MakeDir("task");
  Put("task/old.id", "previous");
  s->task.task_file_name = "TASK\\NOWHERE\\OLD.ID";
  shell::SaveTask(*s, false);
  EXPECT_EQ(s->task_file_error, 1);
  EXPECT_EQ(toolkit::CurrentWindow(s->tk), shell::kMessageWindow);
  EXPECT_EQ(Get("task/old.id"), "previous");
}

TEST_F(ShellTest, DamagedFilesLeaveTheTaskAsItWas) {
  shell::ClearTask(*s);
  s->task.name_texts[1] = "Kept";
  Put("bad.id", "QUARTEX_VER_2.0 and more bytes");
  s->task.task_file_name = "BAD.ID";
  shell::LoadTask(*s, false);
  EXPECT_EQ(s->task_file_error, 1);
  EXPECT_EQ(s->task.name_texts[1].view(), "Kept");
  EXPECT_EQ(toolkit::CurrentWindow(s->tk), shell::kMessageWindow);  // waits to be closed

  toolkit::ClearWindowStack(s->tk);
  Put("current.tmp", std::string(100, 'x'));
  shell::LoadTask(*s, true);  // at start: a timed notice, not left on the stack
  EXPECT_EQ(s->task_file_error, 1);
  EXPECT_EQ(s->tk.windows.stack.depth, 0);
  EXPECT_EQ(s->task.name_texts[1].view(), "Kept");

  s->task_file_error = 0;
  std::filesystem::remove(root_ / "current.tmp");
  shell::LoadTask(*s, true);  // missing working copy: silent
  EXPECT_EQ(s->task_file_error, 0);
}

TEST_F(ShellTest, CountsAndGroupWindows) {
  shell::ClearTask(*s);
  s->task.name_texts[0] = "A";
  s->task.name_texts[1] = "B";
  s->task.name_texts[3] = "D";
  EXPECT_EQ(shell::CountFilled(*s, 0), 2);
  EXPECT_EQ(shell::CountFilled(*s, 10), 0);
  EXPECT_EQ(shell::CountFilled(*s, 5), 0);
  // Group 3 has indicators 1 and 2 ticked.
  s->task.check_table[30] = 1;
  s->task.check_table[31] = 1;
  s->task.check_table[40] = 1;  // group 4: one indicator only
  EXPECT_EQ(shell::TickedInGroup(*s, 3), 2);
  EXPECT_TRUE(shell::GroupHasPhases(*s, 3));
  EXPECT_FALSE(shell::GroupHasPhases(*s, 4));
  struct Case { std::uint8_t from; bool next; std::uint8_t to; };
  const Case cases[] = {{44, true, 47}, {47, true, 52}, {52, false, 47}, {47, false, 44}};
  for (const auto& c : cases) {
    toolkit::ClearWindowStack(s->tk);
    toolkit::PushWindow(s->tk, c.from);
    EXPECT_EQ(c.next ? shell::NextGroupWindow(*s) : shell::PreviousGroupWindow(*s), c.to) << int(c.from);
  }
  EXPECT_EQ(shell::FirstNonBlank("  x"), 3);
  EXPECT_EQ(shell::FirstNonBlank("   "), 0);
  EXPECT_EQ(shell::IntToText(-12), "-12");
}

}  // namespace
