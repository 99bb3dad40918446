#include "shell/main_menu.h"

#include "pc/interrupts.h"
#include "shell/shell_frame.h"
#include "shell/task_data.h"
#include "tests/shell/shell_fixture.h"
#include "toolkit/request_client.h"

#include <gtest/gtest.h>

namespace {

using namespace toolkit;

class MainMenuTest : public shell_test::ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    shell::InitHandlerTables(*s);
    shell::InitKeyBar(*s);
    shell::ClearTask(*s);
    s->tk.delay = [](int) {};
    DrawWindow(s->tk, Window(s->tk, shell::kMainMenu));
    PushWindow(s->tk, shell::kMainMenu);
    shell::DrawMainMenu(*s);
    ClearEventRing(s->tk.events);
  }
  void Event(std::uint8_t kind, std::uint8_t code, int x = 0, int y = 0) {
    s->tk.events.current = {kind, code, static_cast<std::int16_t>(x), static_cast<std::int16_t>(y),
                            static_cast<std::uint16_t>(kind * 256 + code)};
    shell::HandleMainMenu(*s);
  }
  bool QuitSet() const { return s->tk.events.entries[NextEventIndex(s->tk.events)].code == kQuitCode; }
  // A request block as the server leaves it for the shell at position 1.
  formats::RequestBlockView PublishBlock() {
    const pc::FarPtr address = pc::ThisMachine().ArenaAllocate(formats::kRequestBlockSize);
    std::uint8_t* bytes = pc::ThisMachine().Resolve(address, formats::kRequestBlockSize);
    formats::RequestBlockView block(std::span<std::uint8_t, formats::kRequestBlockSize>(bytes, formats::kRequestBlockSize));
    block.WriteSignature();
    block.SetCount(1);
    block.SetProgram(1, 1);
    pc::SetDataVector(pc::kServerVector, address);
    return block;
  }
};

TEST_F(MainMenuTest, SelectionMovesWithKeysAndMouse) {
  auto& list = s->tk.lists[shell::kMainMenu];
  EXPECT_EQ(list.selected, 1);
  const std::string first = testing_pc::Region(screen, 94, 60, 437, 174);
  Event(kEventExtended, 80);
  EXPECT_EQ(list.selected, 2);
  Event(kEventExtended, 79);
  EXPECT_EQ(list.selected, 6);
  Event(kEventExtended, 80);
  EXPECT_EQ(list.selected, 6);
  Event(kEventExtended, 71);
  EXPECT_EQ(list.selected, 1);
  EXPECT_EQ(testing_pc::Region(screen, 94, 60, 437, 174), first);  // the bar moved back exactly
  // A press on another row selects it; a second press on it starts the item.
  const int row4 = 60 + 9 + 22 * 4 + 5;
  Event(kEventMouse, 0x81, 300, row4);
  EXPECT_EQ(list.selected, 4);
  EXPECT_EQ(s->tk.events.current.kind, kEventMouse);
  EXPECT_FALSE(QuitSet());
}

TEST_F(MainMenuTest, LeaveEscAndTheCloseBoxEndTheShell) {
  Event(kEventCharacter, 27);
  EXPECT_TRUE(QuitSet());
  ClearEventRing(s->tk.events);
  Event(kEventExtended, 79);  // item 6
  Event(kEventCharacter, 13);
  EXPECT_TRUE(QuitSet());
  ClearEventRing(s->tk.events);
  Event(kEventMouse, 0x81, 94 + 10, 60 + 10);  // the close box
  EXPECT_TRUE(QuitSet());
}

TEST_F(MainMenuTest, SolveWritesBothFilesAndQueuesTheSolver) {
  auto block = PublishBlock();
  s->task.has_optimal_values = 1;
  Event(kEventExtended, 80);
  Event(kEventExtended, 80);  // item 3
  EXPECT_EXIT(Event(kEventCharacter, 13), ::testing::ExitedWithCode(0), "");
  EXPECT_TRUE(Exists("b1.tmp"));
  EXPECT_EQ(Get("current.tmp").size(), 4252u);
  EXPECT_EQ(static_cast<std::uint8_t>(Get("current.tmp")[26]), 0);  // b1.tmp cleared the flag first
  EXPECT_EQ(block.Count(), 3);
  EXPECT_EQ(block.Program(2), 2);
}

TEST_F(MainMenuTest, CommandInterpreterShowsTheBoxAndQueuesProgramFour) {
  auto block = PublishBlock();
  for (int i = 0; i < 4; ++i) Event(kEventExtended, 80);  // item 5
  testing::internal::CaptureStdout();
  EXPECT_EXIT(Event(kEventCharacter, 13), ::testing::ExitedWithCode(0), "");
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(block.Program(2), 4);
  EXPECT_TRUE(Exists("current.tmp"));
  EXPECT_FALSE(Exists("b1.tmp"));
}

}  // namespace
