#include "solverlib/status_screen.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "pc/input/poll.h"
#include "pc/video/program_screen.h"
#include "tests/pc/device_fixture.h"
#include "toolkit/event_sources.h"

namespace {

class StatusScreenTest : public pc_test::DeviceTest {
 protected:
  void SetUp() override {
    DeviceTest::SetUp();
    pc::ThisGraph().Init(pc::graph::kDriverEga, pc::graph::kModeHigh);
    tk_ = std::make_unique<toolkit::Toolkit>(pc::ThisEga(), pc::ThisGraph());
    tk_->delay = [this](int ms) { delayed_ms_ += ms; };
    screen_ = std::make_unique<solver::StatusScreen>(*tk_, solver::kReferenceStatus);
    screen_->Init();
    tk_->cursor.driver = &toolkit::PcMouseDriver();
    screen_->ResetMouse();
    screen_->Draw();
  }
  int Pixel(int x, int y) { return pc::ThisEga().PixelAt(0, x, y); }
  // The pixels of a row of the screen as hex digits.
  std::string Row(int x1, int x2, int y) {
    std::string out;
    for (int x = x1; x <= x2; ++x) out += "0123456789abcdef"[Pixel(x, y)];
    return out;
  }
  std::string Block(int x1, int y1, int x2, int y2) {
    std::string out;
    for (int y = y1; y <= y2; ++y) out += Row(x1, x2, y) + "\n";
    return out;
  }
  std::unique_ptr<toolkit::Toolkit> tk_;
  std::unique_ptr<solver::StatusScreen> screen_;
  int delayed_ms_ = 0;
};

TEST_F(StatusScreenTest, TheTitlesHaveTheirLengths) {
  EXPECT_EQ(solver::kReferenceStatus.outer_title.size(), 35u);
  EXPECT_EQ(solver::kReferenceStatus.outer_title.substr(7, 9), "\"QUARTEX\"");
}

TEST_F(StatusScreenTest, FormulaBarSegmentsFillTheFrameAndStayInIt) {
  const std::string empty = Row(100, 540, 107);
  screen_->FormulaProgress(1, 2);
  // Segment 1 of 2: x 111 .. 110 + 209.
  EXPECT_EQ(Pixel(110, 107), 0);
  EXPECT_EQ(Pixel(111, 107), 1);
  EXPECT_EQ(Pixel(319, 107), 1);
  EXPECT_EQ(Pixel(320, 107), 15);
  EXPECT_EQ(Pixel(111, 100), 0);  // the frame stays
  EXPECT_EQ(Pixel(111, 101), 1);
  EXPECT_EQ(Pixel(111, 114), 1);
  EXPECT_EQ(Pixel(111, 115), 0);
  EXPECT_EQ(delayed_ms_, 10);
  screen_->FormulaProgress(2, 2);
  EXPECT_EQ(Pixel(320, 107), 1);
  EXPECT_EQ(Pixel(529, 107), 1);
  EXPECT_EQ(Pixel(530, 107), 0);
  const std::string full = Row(100, 540, 107);
  // Beyond the total, or with a total of 0, nothing more is drawn.
  screen_->FormulaProgress(5, 2);
  screen_->FormulaProgress(1, 0);
  screen_->FormulaProgress(0, 0);
  EXPECT_EQ(Row(100, 540, 107), full);
  EXPECT_NE(full, empty);
}

TEST_F(StatusScreenTest, BaseBarFromAndTo) {
  screen_->BaseProgress(1, 3, 4);
  // 111 + 104 .. 110 + 314.
  EXPECT_EQ(Pixel(214, 157), 15);
  EXPECT_EQ(Pixel(215, 157), 1);
  EXPECT_EQ(Pixel(424, 157), 1);
  EXPECT_EQ(Pixel(425, 157), 15);
  const std::string drawn = Row(100, 540, 157);
  screen_->BaseProgress(0, 9, 0);
  EXPECT_EQ(Row(100, 540, 157), drawn);
}

// Counters show two digits: 150 shows 1 and 5, 7 shows blank and 7.
TEST_F(StatusScreenTest, CountersShowTwoDigits) {
  screen_->ShowPrincipleCount(15);
  const std::string fifteen = Block(200, 232, 430, 241);
  screen_->ShowPrincipleCount(150);
  EXPECT_EQ(Block(200, 232, 430, 241), fifteen);
  screen_->ShowPrincipleCount(0);
  const std::string zero = Block(200, 232, 430, 241);
  EXPECT_NE(zero, fifteen);
  screen_->ShowAnalysisCounts(7, 3);
  screen_->ShowConcreteCount(99);
  screen_->ShowStandardCount(2);
  EXPECT_EQ(Block(200, 232, 430, 241), zero);  // each counter its own line
}

TEST_F(StatusScreenTest, EscStopsAndPressesTheButton) {
  EXPECT_FALSE(screen_->StopRequested());
  Tap("a");
  EXPECT_FALSE(screen_->StopRequested());
  EXPECT_EQ(screen_->event().state, 2 * 256 + 'a');
  const std::string released = Block(280, 278, 360, 300);
  Tap("Esc");
  EXPECT_TRUE(screen_->StopRequested());
  EXPECT_EQ(delayed_ms_, 500);
  EXPECT_EQ(Block(280, 278, 360, 300), released);  // pressed, then released again
  // The code stays 27 while nothing new arrives.
  EXPECT_TRUE(screen_->StopRequested());
}

// A check that follows one which found nothing is skipped only while no
// input has come: a key another poll brought in (a bar step's pause) is seen.
TEST_F(StatusScreenTest, InputBetweenChecksIsSeen) {
  EXPECT_FALSE(screen_->StopRequested());
  EXPECT_FALSE(screen_->StopRequested());
  Tap("Esc");
  pc::PollPoint();
  EXPECT_TRUE(screen_->StopRequested());
  EXPECT_TRUE(screen_->StopRequested());
  EXPECT_TRUE(screen_->StopRequested());
  Tap("a");
  EXPECT_FALSE(screen_->StopRequested());
  EXPECT_FALSE(screen_->StopRequested());
  Move(300, 285);
  Button(1, true);
  pc::PollPoint();
  EXPECT_FALSE(screen_->StopRequested());  // the right button does not stop
  Button(1, false);
  EXPECT_FALSE(screen_->StopRequested());
  EXPECT_FALSE(screen_->StopRequested());
  Button(0, true);
  pc::PollPoint();
  EXPECT_TRUE(screen_->StopRequested());  // the left one held on STOP does
}

TEST_F(StatusScreenTest, OnlyTheLeftButtonHeldOnStopStops) {
  struct Case {
    int x, y, button;
    bool stops;
  };
  const Case cases[] = {
      {300, 285, 1, false}, {300, 285, 0, true}, {288, 282, 0, true}, {344, 298, 0, true},
      {287, 285, 0, false}, {345, 285, 0, false}, {300, 281, 0, false}, {300, 299, 0, false},
  };
  for (const Case& c : cases) {
    Move(c.x, c.y);
    Button(c.button, true);
    EXPECT_EQ(screen_->StopRequested(), c.stops) << c.x << "," << c.y << " button " << c.button;
    Button(c.button, false);
    EXPECT_FALSE(screen_->StopRequested());
  }
}

TEST_F(StatusScreenTest, TheMouseIsKeptToTheLowerPanel) {
  Move(10, 10);
  screen_->PollInputEvent();
  EXPECT_EQ(screen_->event().kind, 0);
  Button(0, true);
  screen_->PollInputEvent();
  EXPECT_EQ(screen_->event().state, 256 + 129);
  EXPECT_EQ(screen_->event().x, 180);
  EXPECT_EQ(screen_->event().y, 170);
  Button(0, false);
  Button(1, true);
  // One button change a poll: the release first, which leaves the code.
  EXPECT_FALSE(screen_->PollInputEvent());
  EXPECT_EQ(screen_->event().state, 129);
  EXPECT_TRUE(screen_->PollInputEvent());
  EXPECT_EQ(screen_->event().state, 256 + 131);
}

}  // namespace
