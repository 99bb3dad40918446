/*
 * Checks which window is on top after function keys, Tab, Esc and mouse presses, which windows
 * hold their place against them, and how the event loop ends. The tests build a window stack,
 * place one event in the shared current slot and pass it through Dispatch, or call one of its
 * stages directly to see the return value. Unless a handler rewrites it, the event stays in the
 * slot, so a second Dispatch repeats the same key. ModalTest adds a help file to the same set-up.
 */
#include "shell/shell_frame.h"

#include "shell/task_data.h"

#include "formats/hypertext_file.h"
#include "pc/input/key_table.h"
#include "tests/shell/shell_fixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using shell_test::ShellTest;
using namespace toolkit;

class FrameTest : public ShellTest {
 protected:
  // Dispatch calls through event_table, so the handler tables have to be filled before the first
  // event.
  void SetUp() override {
    ShellTest::SetUp();
    shell::InitHandlerTables(*s);
    shell::InitKeyBar(*s);
  }
  // The last window named ends up on top.
  void Stack(std::initializer_list<std::uint8_t> windows) {
    ClearWindowStack(s->tk);
    for (const auto w : windows) PushWindow(s->tk, w);
  }
  void Event(std::uint8_t kind, std::uint8_t code, int x = 0, int y = 0) {
    s->tk.events.current = {kind, code, static_cast<std::int16_t>(x), static_cast<std::int16_t>(y),
                            static_cast<std::uint16_t>(kind * 256 + code)};
  }
  // What the event loop does with one event.
  void Dispatch() {
    // True means the event is used up. On false it goes to the window on top by then, which
    // SwitchWindowByEvent may have just changed.
    if (shell::HandleFunctionKey(*s) || shell::SwitchWindowByEvent(*s)) return;
    s->tk.windows.event_table[CurrentWindow(s->tk)]();
  }
};

TEST_F(FrameTest, ContextHelpPages) {
  struct Case { std::uint8_t window; std::uint8_t scan; std::uint16_t page; };
  // F1 has scan code 59 and F4 has 62. F1 gives page 100 + window for windows 52 and 43, F4 gives
  // 200 + 52 = 252, and window 5 has page 137 rather than 105.
  const Case cases[] = {{52, 59, 152}, {52, 62, 252}, {5, 59, 137}, {43, 59, 143}};
  for (const auto& c : cases) {
    Stack({c.window});
    Event(kEventExtended, c.scan);
    EXPECT_TRUE(shell::HandleFunctionKey(*s));
    EXPECT_EQ(s->help.current_page, c.page) << int(c.window);
    EXPECT_EQ(CurrentWindow(s->tk), shell::kHelpWindow);
    CloseHelpWindow(s->tk, s->help);
  }
}

TEST_F(FrameTest, TabAndF5SwitchWindowsExceptInModalOnes) {
  Stack({5, 43});
  Event(kEventExtended, pc::keys::kScanF5);  // F5
  Dispatch();
  EXPECT_EQ(CurrentWindow(s->tk), 5);
  // F5 is turned into Tab in the event itself, so code that reads it later sees Tab.
  EXPECT_EQ(s->tk.events.current.state, kStateTab);
  Event(kEventCharacter, pc::keys::kCharTab);
  Dispatch();
  EXPECT_EQ(CurrentWindow(s->tk), 43);
  Stack({5, 43, shell::kFormulasWindow});
  Event(kEventExtended, pc::keys::kScanF5);
  Dispatch();
  EXPECT_EQ(CurrentWindow(s->tk), shell::kFormulasWindow);
}

TEST_F(FrameTest, MouseSwitchingAndModalWindows) {
  Stack({5, 43});
  Event(kEventMouse, 0x81, 400, 100);  // on the catalogue list at the right
  // False although the list came to the top: the press is still to be handled by the newly active
  // window.
  EXPECT_FALSE(shell::SwitchWindowByEvent(*s));
  EXPECT_EQ(CurrentWindow(s->tk), 5);
  Event(kEventMouse, 0, 100, 100);  // a plain movement switches nothing
  EXPECT_FALSE(shell::SwitchWindowByEvent(*s));
  EXPECT_EQ(CurrentWindow(s->tk), 5);
  Stack({5, shell::kMainMenu});
  Event(kEventMouse, 0x81, 600, 300);  // on the list, outside the main menu: swallowed
  EXPECT_TRUE(shell::SwitchWindowByEvent(*s));
  EXPECT_EQ(CurrentWindow(s->tk), shell::kMainMenu);
}

TEST_F(FrameTest, NotebookTakesThePlaceOfTheRightHandWindow) {
  Stack({5, 43});
  Event(kEventExtended, pc::keys::kScanF3);  // F3
  Dispatch();
  EXPECT_EQ(CurrentWindow(s->tk), shell::kNotebookWindow);
  EXPECT_EQ(WindowBelowTop(s->tk), 43);
  // The notebook replaces list 5 instead of covering it, so the depth stays 2 and the second F3
  // has to put the list back.
  EXPECT_EQ(s->tk.windows.stack.depth, 2);
  Dispatch();  // F3 again brings the list back
  EXPECT_EQ(CurrentWindow(s->tk), 5);
  EXPECT_EQ(WindowBelowTop(s->tk), 43);
  Stack({shell::kFormulasWindow});
  Dispatch();
  EXPECT_EQ(CurrentWindow(s->tk), shell::kFormulasWindow);
}

TEST_F(FrameTest, TaskFilesWindowOpensOnce) {
  Stack({43});
  Event(kEventExtended, pc::keys::kScanF7);  // F7
  Dispatch();
  EXPECT_EQ(CurrentWindow(s->tk), shell::kTaskFilesWindow);
  EXPECT_EQ(s->tk.windows.stack.depth, 2);
  Dispatch();
  EXPECT_EQ(s->tk.windows.stack.depth, 2);
}

TEST_F(FrameTest, RestoreWithoutTheServer) {
  EXPECT_TRUE(shell::RestoreWindows(*s));
  s->task.has_optimal_values = 1;
  // With optimal values present the result turns false, and their window has been stacked over the
  // catalogue menu.
  EXPECT_FALSE(shell::RestoreWindows(*s));
  EXPECT_EQ(CurrentWindow(s->tk), shell::kOptimalValuesWindow);
  EXPECT_EQ(WindowBelowTop(s->tk), shell::kCatalogueMenu);
}

TEST_F(FrameTest, QuitKeysEndTheLoopAndWorkFilesGo) {
  for (const std::uint16_t key : {std::uint16_t{0x1011}, std::uint16_t{0x1100}}) {
    ClearEventRing(s->tk.events);
    Stack({43});
    // One key is left waiting in the ring, in slot 1 with write at 1. A low byte other than 0
    // makes a character event; otherwise the high byte becomes the code of an extended one. Both
    // values thus give code 0x11 and differ in kind.
    auto& e = s->tk.events.entries[1];
    e.kind = (key & 0xFF) ? kEventCharacter : kEventExtended;
    e.code = (key & 0xFF) ? static_cast<std::uint8_t>(key & 0xFF) : static_cast<std::uint8_t>(key >> 8);
    s->tk.events.write = 1;
    s->quit = false;
    int waits = 0;
    // The callback counts the waits: zero means the queued key ended the loop by itself. The limit
    // of 3 keeps a key that is not recognised from hanging the test.
    shell::RunEventLoop(*s, [&] { ++waits; if (waits > 3) s->quit = true; });
    EXPECT_EQ(waits, 0) << std::hex << key;
  }
  for (const char* f : {"current.tmp", "b1.tmp", "b2.txt", "tempo.tmp", "current.tm", "keep.id"}) Put(f, "x");
  shell::DeleteWorkFiles();
  for (const char* f : {"current.tmp", "b1.tmp", "b2.txt", "tempo.tmp", "current.tm"}) EXPECT_FALSE(Exists(f)) << f;
  EXPECT_TRUE(Exists("keep.id"));
  shell::DeleteWorkFiles();  // missing files are passed over
}

}  // namespace

namespace {

class ModalTest : public FrameTest {
 protected:
  void SetUp() override {
    FrameTest::SetUp();
    // Delays return at once. The two help pages are those F1 and F4 ask for over window 43: 100 +
    // 43 and 200 + 43.
    s->tk.delay = [](int) {};
    const auto help = formats::WriteHyperTextFile({{143, {}, {"The indicators"}}, {243, {}, {"More"}}});
    Put("hyp.hyp", std::string(help.begin(), help.end()));
  }
};

TEST_F(ModalTest, TabAndF5LeaveTheHelpWindowOnTopAndF1OpensItAgainAfter) {
  Stack({5, 43});
  Event(kEventExtended, pc::keys::kScanF1);  // F1
  Dispatch();
  ASSERT_EQ(CurrentWindow(s->tk), shell::kHelpWindow);
  ASSERT_TRUE(s->help.open);
  for (const auto& [kind, code] : {std::pair{kEventCharacter, pc::keys::kCharTab}, std::pair{kEventExtended, pc::keys::kScanF5}, std::pair{kEventCharacter, pc::keys::kCharTab}}) {
    Event(kind, static_cast<std::uint8_t>(code));
    Dispatch();
    EXPECT_EQ(CurrentWindow(s->tk), shell::kHelpWindow);
    EXPECT_EQ(s->tk.windows.stack.depth, 3);
  }
  Event(kEventCharacter, pc::keys::kCharEsc);  // Esc closes help, not the task windows
  Dispatch();
  EXPECT_EQ(CurrentWindow(s->tk), 43);
  Event(kEventExtended, pc::keys::kScanF1);
  Dispatch();
  EXPECT_EQ(CurrentWindow(s->tk), shell::kHelpWindow);
  // Help taken off the stack another way leaves its file open: F1 still opens it.
  ASSERT_TRUE(s->help.open);
  Stack({5, 43});
  Event(kEventExtended, pc::keys::kScanF1);
  Dispatch();
  EXPECT_EQ(CurrentWindow(s->tk), shell::kHelpWindow);
}

TEST_F(ModalTest, F3AndF7WaitForTheQuestionOrMessageOnTop) {
  Stack({5, 43, shell::kClearFieldWindow});
  Event(kEventExtended, pc::keys::kScanF3);  // F3
  Dispatch();
  EXPECT_EQ(CurrentWindow(s->tk), shell::kClearFieldWindow);
  EXPECT_EQ(s->tk.windows.stack.depth, 3);
  // Stack entries count from 1, so entry 2 is the window just below the question, which F3 has not
  // replaced.
  EXPECT_EQ(s->tk.windows.stack.entries[2], 43);
  // Two different values, so that saving or restoring a field number behind the question would
  // show.
  s->current_field = 3;
  s->saved_field = 7;
  for (const auto top : {shell::kClearFieldWindow, shell::kMessageWindow}) {
    Stack({43, shell::kTaskFilesWindow, top});
    Event(kEventExtended, pc::keys::kScanF7);  // F7
    Dispatch();
    EXPECT_EQ(CurrentWindow(s->tk), top);
    EXPECT_EQ(s->tk.windows.stack.depth, 3);
    EXPECT_EQ(s->current_field, 3);
    EXPECT_EQ(s->saved_field, 7);
  }
}

// F2 shows its notice in the key bar's row; afterwards the key bar is back as
// it was, with every button and label.
TEST_F(FrameTest, TheKeyBarComesBackAfterTheSavedNotice) {
  DrawKeyBar(s->tk);
  const auto key_bar = [&] {
    std::vector<int> pixels;
    for (int y = shell::kKeyBarTop - 2; y < 350; ++y)
      for (int x = 0; x < 640; ++x) pixels.push_back(screen.ega->PixelAt(0, x, y));
    return pixels;
  };
  const std::vector<int> before = key_bar();
  // Guards against a blank strip, with which the final comparison would prove nothing.
  ASSERT_NE(before, std::vector<int>(before.size(), 15));  // the buttons are drawn
  MakeDir("task");
  s->task.task_file_name = "task\\gear.id";
  bool noticed = false;
  // The delay is called while the notice is on the screen, so the picture is compared there and
  // then.
  s->tk.delay = [&](int ms) {
    if (ms == shell::kSavedNoticeMs) noticed = key_bar() != before;
  };
  Stack({43});
  Event(kEventExtended, pc::keys::kScanF2);
  Dispatch();
  EXPECT_TRUE(Exists("task/gear.id"));
  EXPECT_TRUE(noticed);
  EXPECT_EQ(key_bar(), before);
}

}  // namespace
