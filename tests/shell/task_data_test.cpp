/*
 * Runs clearing, saving, loading and counting of a task against files under the fixture's root_
 * and a screen the tests can read. The flag given to SaveTask and LoadTask picks the file: true
 * for the working copy current.tmp, false for the file named in task.task_file_name. The outcome
 * shows in task_file_error, in the bytes on disk and in the message window on the window stack, so
 * tests clear that stack before they check a second outcome. The later tests follow the working
 * copy when it is unreadable, cannot be replaced, or must outlive the end of the shell.
 */
#include "shell/task_data.h"

#include "pc/input/input_queue.h"
#include "pc/machine/machine.h"
#include "shell/shell_frame.h"
#include "shell/shell_main.h"
#include "tests/shell/screen_text.h"
#include "tests/shell/shell_fixture.h"

#include <filesystem>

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
  // The DOS path in capitals reaches task/beam.id on the host; its folder has to exist before the
  // save.
  s->task.task_file_name = "TASK\\BEAM.ID";
  s->task.name_texts[0] = "Weight                   ";
  s->task.notebook[0] = "note" + std::string(32, ' ');
  shell::SaveTask(*s, false);
  // The 36-character note goes to disk as its 4 characters without the 32 trailing blanks, which
  // makes 4196 bytes.
  EXPECT_EQ(Get("task/beam.id").size(), 4189u + 2 + 1 + 4);  // N, then "note"
  EXPECT_EQ(s->task.task_file_name.size(), 40u);  // padded again

  // Clearing proves that the texts below come from the file. It leaves task_file_name in place,
  // and the load finds its file by that name.
  shell::ClearTask(*s);
  shell::LoadTask(*s, false);
  EXPECT_EQ(s->task_file_error, 0);
  EXPECT_EQ(s->task.name_texts[0].view(), "Weight                   ");
  EXPECT_EQ(s->task.notebook[0].view().substr(0, 5), "note ");
}

TEST_F(ShellTest, AFailedSaveKeepsTheOldFileAndShowsMessageEight) {
  MakeDir("task");
  Put("task/old.id", "previous");
  // No folder NOWHERE exists, so the file cannot be created and the save has to fail.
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

  // Emptied so that the depth of 0 below shows that the notice took itself off the stack.
  toolkit::ClearWindowStack(s->tk);
  Put("current.tmp", std::string(100, 'x'));
  shell::LoadTask(*s, true);  // at start: a timed notice, not left on the stack
  EXPECT_EQ(s->task_file_error, 1);
  EXPECT_EQ(s->tk.windows.stack.depth, 0);
  EXPECT_EQ(s->task.name_texts[1].view(), "Kept");

  // Still 1 from the damaged copy; reset so that a load that wrongly reports the missing file
  // would show.
  s->task_file_error = 0;
  std::filesystem::remove(root_ / "current.tmp");
  shell::LoadTask(*s, true);  // missing working copy: silent
  EXPECT_EQ(s->task_file_error, 0);
}

TEST_F(ShellTest, CountsAndGroupWindows) {
  shell::ClearTask(*s);
  s->task.name_texts[0] = "A";
  s->task.name_texts[1] = "B";
  // Entry 2 stays blank, so the count from 0 stops there at 2 and does not reach "D".
  s->task.name_texts[3] = "D";
  EXPECT_EQ(shell::CountFilled(*s, 0), 2);
  EXPECT_EQ(shell::CountFilled(*s, 10), 0);
  EXPECT_EQ(shell::CountFilled(*s, 5), 0);
  // Group 3 has indicators 1 and 2 ticked.
  s->task.check_table[30] = 1;
  // Indicator i of group g has its box at 10 * g + i - 1, so 31 is indicator 2 of group 3.
  s->task.check_table[31] = 1;
  s->task.check_table[40] = 1;  // group 4: one indicator only
  EXPECT_EQ(shell::TickedInGroup(*s, 3), 2);
  EXPECT_TRUE(shell::GroupHasPhases(*s, 3));
  EXPECT_FALSE(shell::GroupHasPhases(*s, 4));
  struct Case { std::uint8_t from; bool next; std::uint8_t to; };
  // Group g has its phases in window 44 + g. Only group 3 has two indicators, so paging goes from
  // 44 straight to 47 and then to 52, passing over 48 of group 4.
  const Case cases[] = {{44, true, 47}, {47, true, 52}, {52, false, 47}, {47, false, 44}};
  for (const auto& c : cases) {
    toolkit::ClearWindowStack(s->tk);
    toolkit::PushWindow(s->tk, c.from);
    EXPECT_EQ(c.next ? shell::NextGroupWindow(*s) : shell::PreviousGroupWindow(*s), c.to) << int(c.from);
  }
  // Positions count from 1, which leaves 0 free to mean that the text is blank.
  EXPECT_EQ(shell::FirstNonBlank("  x"), 3);
  EXPECT_EQ(shell::FirstNonBlank("   "), 0);
  EXPECT_EQ(shell::IntToText(-12), "-12");
}

}  // namespace

namespace {

using shell_test::ShellTest;

std::string Padded(std::string text, std::size_t width) {
  text.resize(width, ' ');
  return text;
}

std::string Bytes(const std::vector<std::uint8_t>& b) { return std::string(b.begin(), b.end()); }

TEST_F(ShellTest, AWorkingCopyThatCannotBeReadIsSetAsideNotLost) {
  shell::ClearTask(*s);
  const std::string damaged = "QUARTEX_VER_9.9 from a newer shell";
  Put("current.tmp", damaged);
  // With 001 in use, the damaged copy has to take the next free number, 002.
  Put("current.001", "taken");
  shell::LoadTask(*s, true);
  EXPECT_EQ(s->task_file_error, 1);
  EXPECT_FALSE(Exists("current.tmp"));
  EXPECT_EQ(Get("current.002"), damaged);
  EXPECT_EQ(Get("current.001"), "taken");
  // The task goes on as usual: a new working copy is written beside the kept one.
  s->task.name_texts[0] = Padded("Mass", 25);
  // The error flag is still 1 from the load; a save that succeeds sets it back to 0.
  shell::SaveTask(*s, true);
  EXPECT_EQ(s->task_file_error, 0);
  EXPECT_EQ(Get("current.002"), damaged);
}

TEST_F(ShellTest, AWorkingCopyThatCannotBeSetAsideIsNeverWrittenOrDeleted) {
  shell::ClearTask(*s);
  Put("current.tmp", "damaged");
  for (int n = 1; n <= 999; ++n) {
    // Adding 1000 and dropping the first digit keeps the leading zeros: 7 becomes 1007, then
    // "007".
    const std::string ext = std::to_string(1000 + n).substr(1);
    Put("current." + ext, "");
  }
  shell::LoadTask(*s, true);
  // With no free number left the damaged file stays where it is, and this flag makes the next save
  // fail instead of overwriting it.
  EXPECT_TRUE(s->working_copy_held);
  shell::SaveTask(*s, true);
  EXPECT_EQ(s->task_file_error, 1);
  EXPECT_EQ(toolkit::CurrentWindow(s->tk), shell::kMessageWindow);
  EXPECT_EQ(Get("current.tmp"), "damaged");
}

TEST_F(ShellTest, LoadingPadsShortEntriesAsTheFieldsExpect) {
  formats::TaskData hand_made;
  hand_made.long_texts[0] = "Beam";
  hand_made.name_texts[0] = "Mass";
  hand_made.catalogue_codes.fill(-1);
  Put("short.id", Bytes(formats::EncodeTaskFile(hand_made, false)));
  s->task.task_file_name = "SHORT.ID";
  shell::LoadTask(*s, false);
  ASSERT_EQ(s->task_file_error, 0);
  EXPECT_EQ(s->task.long_texts[0].view(), Padded("Beam", 39));
  EXPECT_EQ(s->task.name_texts[0].view(), Padded("Mass", 25));
  // An entry with text is padded to 39 characters, but an empty one becomes 40 blanks.
  EXPECT_EQ(s->task.long_texts[5].view(), std::string(40, ' '));
}

TEST_F(ShellTest, F2WithoutAFileNameSaysToNameItAndASaveSaysSo) {
  shell::ClearTask(*s);
  s->tk.delay = [](int) {};
  s->task.name_texts[0] = Padded("Mass", 25);
  s->task.task_file_name = "task\\*.id";
  MakeDir("task");
  shell::SaveTaskToItsFile(*s);
  EXPECT_EQ(s->task_file_error, 1);
  ASSERT_EQ(toolkit::CurrentWindow(s->tk), shell::kMessageWindow);
  const toolkit::WindowRecord& r = toolkit::Window(s->tk, shell::kMessageWindow);
  // The text number is the message number plus 18: message 20 shows text 38, and message 80 below
  // shows text 98.
  EXPECT_EQ(shell_test::ReadText(screen, r.x1 + 5, r.y1 + 28, 7, 0), "text 38");  // message 20
  EXPECT_TRUE(std::filesystem::is_empty(root_ / "task"));

  toolkit::ClearWindowStack(s->tk);
  s->task.task_file_name = "task\\mass.id";
  std::string during;
  // The notice is gone once the save returns, so the key bar is read from inside the delay that
  // keeps it up.
  s->tk.delay = [&](int ms) {
    if (ms == shell::kSavedNoticeMs) during = shell_test::ReadText(screen, 8, shell::kKeyBarTop + 5, 20, 0);
  };
  shell::SaveTaskToItsFile(*s);
  EXPECT_EQ(s->task_file_error, 0);
  EXPECT_TRUE(Exists("task/mass.id"));
  EXPECT_EQ(during, "text 98 task\\mass.id");  // message 80 and the name in the key bar's row
  EXPECT_EQ(s->tk.windows.stack.depth, 0);
}

TEST_F(ShellTest, LeavingKeepsUnsavedChangesInTheWorkingCopy) {
  shell::ClearTask(*s);
  MakeDir("task");
  // An empty task leaves nothing behind.
  EXPECT_TRUE(shell::PrepareToLeave(*s));
  EXPECT_FALSE(s->keep_working_copy);
  EXPECT_FALSE(Exists("current.tmp"));
  // A changed task goes into current.tmp, which the end keeps.
  s->task.name_texts[0] = Padded("Mass", 25);
  EXPECT_TRUE(shell::PrepareToLeave(*s));
  EXPECT_TRUE(s->keep_working_copy);
  ASSERT_TRUE(Exists("current.tmp"));
  Put("b1.tmp", "x");
  // The flag spares current.tmp alone; other work files such as b1.tmp still go.
  shell::DeleteWorkFiles(s->keep_working_copy);
  EXPECT_TRUE(Exists("current.tmp"));
  EXPECT_FALSE(Exists("b1.tmp"));
  // Saved in its task file: nothing is kept.
  s->task.task_file_name = "task\\mass.id";
  shell::SaveTask(*s, false);
  EXPECT_TRUE(shell::PrepareToLeave(*s));
  EXPECT_FALSE(s->keep_working_copy);
  // Changed after the save: kept again; and when current.tmp cannot be
  // written the shell stays.
  s->task.name_texts[1] = Padded("Speed", 25);
  // A folder under the name current.tmp makes it impossible to write the file.
  std::filesystem::remove(root_ / "current.tmp");
  MakeDir("current.tmp");
  EXPECT_FALSE(shell::PrepareToLeave(*s));
  EXPECT_EQ(toolkit::CurrentWindow(s->tk), shell::kMessageWindow);
}

}  // namespace

namespace {

TEST_F(ShellTest, ASwitchedOffRunKeepsTheUnsavedTask) {
  shell::ClearTask(*s);
  shell::KeepTaskAtSwitchOff(*s);  // running on: nothing
  EXPECT_FALSE(Exists("current.tmp"));
  s->task.name_texts[0] = Padded("Mass", 25);
  // The machine stays off once switched off: the child process alone sees it.
  EXPECT_EXIT(
      {
        pc::input::SwitchOff(pc::ThisMachine().block().input);
        shell::KeepTaskAtSwitchOff(*s);
        std::exit(Exists("current.tmp") ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
  // The child process wrote this file and the parent reads it. The name's length byte is at 759,
  // so its text starts at 760.
  EXPECT_EQ(Get("current.tmp").substr(760, 4), "Mass");
}

}  // namespace
