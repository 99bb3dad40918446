/*
 * Feeds the mouse driver moves and button changes and checks what it reports back. Move and Button
 * only queue their input; it reaches the reported state when a poll runs, through PollPoint or
 * inside GetStatus. The expected counts therefore depend on how many polls came first. Tests on
 * the Mouse fixture start from a successful Reset.
 */
#include "pc/input/mouse.h"

#include <gtest/gtest.h>

#include <vector>

#include "device_fixture.h"
#include "pc/input/poll.h"
#include "pc/machine/interrupts.h"

namespace {

using namespace pc::mouse;
using pc_test::DeviceTest;

class Mouse : public DeviceTest {
 protected:
  void SetUp() override {
    DeviceTest::SetUp();
    ASSERT_TRUE(Reset());
  }
  const pc::MouseState& State() { return pc::ThisMachine().block().mouse; }
};

TEST_F(Mouse, ResetReportsTwoButtonsAndHidesTheCursor) {
  int buttons = 0;
  EXPECT_TRUE(Reset(&buttons));
  EXPECT_EQ(buttons, 2);
  EXPECT_FALSE(CursorShown(State()));
  const Status s = GetStatus();
  EXPECT_EQ(s.x, 320);
  EXPECT_EQ(s.y, 175);
}

TEST_F(Mouse, TheHideCounterNeedsAShowForEveryHide) {
  ShowCursor();
  EXPECT_TRUE(CursorShown(State()));
  ShowCursor();  // never above "shown"
  // Had the second show counted, the single show after these two hides would already reveal the
  // cursor.
  HideCursor();
  HideCursor();
  ShowCursor();
  EXPECT_FALSE(CursorShown(State()));
  ShowCursor();
  EXPECT_TRUE(CursorShown(State()));
}

TEST_F(Mouse, PressAndReleaseCountsAreSinceTheLastCall) {
  Move(100, 50);
  Button(kLeft, true);
  Button(kLeft, false);
  Move(200, 60);
  Button(kLeft, true);
  Button(kLeft, false);
  Button(kRight, true);
  // One poll delivers at most one button change, so the five changes above need five polls.
  for (int i = 0; i < 5; ++i) pc::PollPoint();
  const ButtonInfo press = PressInfo(kLeft);
  EXPECT_EQ(press.count, 2);
  EXPECT_EQ(press.x, 200);
  EXPECT_EQ(press.y, 60);
  EXPECT_EQ(PressInfo(kLeft).count, 0);  // cleared by the call
  const ButtonInfo release = ReleaseInfo(kLeft);
  EXPECT_EQ(release.count, 2);
  EXPECT_EQ(release.buttons, 2);  // the right button is down now
  EXPECT_EQ(PressInfo(kRight).count, 1);
  EXPECT_EQ(ReleaseInfo(kRight).count, 0);
}

TEST_F(Mouse, AClickIsSeenPressedByOnePollAndReleasedByTheNext) {
  Move(30, 40);
  Button(kLeft, true);
  Button(kLeft, false);
  EXPECT_EQ(GetStatus().buttons, 1);
  EXPECT_EQ(GetStatus().buttons, 0);
}

TEST_F(Mouse, RangesConfineThePointerAndSwapReversedBounds) {
  SetHorizontalRange(457, 180);
  SetVerticalRange(170, 300);
  Move(10, 10);
  Status s = GetStatus();
  EXPECT_EQ(s.x, 180);
  EXPECT_EQ(s.y, 170);
  SetPosition(600, 340);
  s = GetStatus();
  EXPECT_EQ(s.x, 457);
  EXPECT_EQ(s.y, 300);
}

TEST_F(Mouse, MotionCountersCountMickeysSinceTheLastRead) {
  // The first position only sets the starting point: the step from (100, 100) to (110, 95) gives
  // 10 across and -5 * 2 = -10 down.
  Move(100, 100);
  Move(110, 95);  // merged with the first into one report, motion kept
  pc::PollPoint();
  std::int16_t dx = 0, dy = 0;
  ReadMotion(dx, dy);
  EXPECT_EQ(dx, 10);
  EXPECT_EQ(dy, -10);  // two mickeys a pixel down
  ReadMotion(dx, dy);
  EXPECT_EQ(dx, 0);
  EXPECT_EQ(dy, 0);
}

// The handler takes no context argument, so its calls land in a static log that outlives a test
// and must be cleared first.
struct Calls {
  static inline std::vector<std::vector<int>> log;
  static void Handler(std::uint16_t c, std::uint16_t b, std::int16_t x, std::int16_t y) {
    log.push_back({c, b, x, y});
  }
};

TEST_F(Mouse, TheEventHandlerRunsForTheConditionsOfItsMask) {
  Calls::log.clear();
  SetEventHandler(kLeftPressed | kLeftReleased, &Calls::Handler);
  Move(5, 6);
  Button(kLeft, true);
  // Outside the mask, so it logs nothing, yet it appears as buttons 2 in the left release.
  Button(kRight, true);
  Button(kLeft, false);
  for (int i = 0; i < 4; ++i) pc::PollPoint();
  EXPECT_EQ(Calls::log, (std::vector<std::vector<int>>{{kLeftPressed, 1, 5, 6}, {kLeftReleased, 2, 5, 6}}));
  SetEventHandler(0, &Calls::Handler);
  Button(kRight, false);
  pc::PollPoint();
  EXPECT_EQ(Calls::log.size(), 2u);
}

TEST_F(Mouse, RestoringTheHooksRemovesTheHandler) {
  Calls::log.clear();
  SetEventHandler(0x7F, &Calls::Handler);
  pc::RestoreHooks();
  Move(1, 1);
  pc::PollPoint();
  EXPECT_TRUE(Calls::log.empty());
}

class NoMouse : public DeviceTest {};

TEST_F(NoMouse, AnAbsentDriverAnswersNothing) {
  pc::ThisMachine().block().mouse.absent = 1;
  // Starts non-zero so that the 0 below proves a failed Reset still writes the count.
  int buttons = 5;
  EXPECT_FALSE(Reset(&buttons));
  EXPECT_EQ(buttons, 0);
  Button(kLeft, true);
  EXPECT_EQ(GetStatus().buttons, 0);
}

}  // namespace
