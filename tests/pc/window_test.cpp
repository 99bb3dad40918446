#include "pc/host/window.h"

#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "device_fixture.h"
#include "pc/input/input_queue.h"
#include "virtual_display.h"

// SDL and the X and D-Bus libraries below it keep a few allocations to the
// end of the process; the leak check of sanitized builds is for our code.
extern "C" int __lsan_is_turned_off() { return 1; }

namespace {

using pc_test::DeviceTest;

class WindowTest : public DeviceTest {
 protected:
  void SetUp() override {
    DeviceTest::SetUp();
    if (const char* d = std::getenv("DISPLAY"); d == nullptr || *d == '\0') {
      xvfb_ = std::make_unique<pc_test::VirtualDisplay>();
      if (xvfb_->name().empty()) GTEST_SKIP() << "no display and no Xvfb: the window test needs one (install xvfb)";
      setenv("DISPLAY", xvfb_->name().c_str(), 1);
    }
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    std::string why;
    window_ = pc::Window::Open(pc::ThisMachine().block(), why);
    ASSERT_TRUE(window_) << why;
    // What the window reported on its own while it appeared is not wanted here.
    window_->Step(50);
    pc::HostEvent h{};
    while (pc::input::Peek(Queue(), h)) pc::input::Pop(Queue());
  }
  void TearDown() override {
    window_.reset();
    if (xvfb_) unsetenv("DISPLAY");
    xvfb_.reset();
    DeviceTest::TearDown();
  }
  std::unique_ptr<pc_test::VirtualDisplay> xvfb_;
  std::unique_ptr<pc::Window> window_;
};

TEST_F(WindowTest, HostKeysAndClicksGoIntoTheQueueAsPcEvents) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.scancode = SDL_SCANCODE_F2;
  SDL_PushEvent(&e);
  e.type = SDL_KEYUP;
  SDL_PushEvent(&e);
  e = {};
  e.type = SDL_MOUSEBUTTONDOWN;
  e.button.button = SDL_BUTTON_RIGHT;
  e.button.x = 400;  // the middle of the 800x600 window
  e.button.y = 300;
  SDL_PushEvent(&e);
  ASSERT_TRUE(window_->Step(0));
  std::vector<pc::HostEvent> got;
  pc::HostEvent h{};
  while (pc::input::Peek(Queue(), h)) {
    got.push_back(h);
    pc::input::Pop(Queue());
  }
  ASSERT_EQ(got.size(), 4u);
  EXPECT_EQ(got[0].type, pc::kHostKeyDown);
  EXPECT_EQ(got[0].code, 0x3C);
  EXPECT_EQ(got[1].type, pc::kHostKeyUp);
  EXPECT_EQ(got[2].type, pc::kHostMouseMove);
  EXPECT_EQ(got[2].x, 320);
  EXPECT_EQ(got[2].y, 175);
  EXPECT_EQ(got[3].type, pc::kHostMouseButton);
  EXPECT_EQ(got[3].code, 1);
  EXPECT_EQ(got[3].flags, pc::kHostButtonDown);
}

TEST_F(WindowTest, TypedTextComesInTheHostsLayoutAsCodePage866) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.scancode = SDL_SCANCODE_Q;
  SDL_PushEvent(&e);
  e = {};
  e.type = SDL_TEXTINPUT;
  std::snprintf(e.text.text, sizeof e.text.text, "%s", "й");
  SDL_PushEvent(&e);
  SDL_PushEvent(&e);  // text without its key press (an input method) is not taken
  ASSERT_TRUE(window_->Step(0));
  pc::HostEvent down{}, text{}, extra{};
  ASSERT_TRUE(pc::input::Peek(Queue(), down));
  pc::input::Pop(Queue());
  ASSERT_TRUE(pc::input::Peek(Queue(), text));
  pc::input::Pop(Queue());
  EXPECT_EQ(down.flags & pc::kHostTextFollows, pc::kHostTextFollows);
  EXPECT_EQ(text.type, pc::kHostText);
  EXPECT_EQ(text.code, 0x10);
  EXPECT_EQ(text.character, 0xA9);
  EXPECT_FALSE(pc::input::Peek(Queue(), extra));
}

TEST_F(WindowTest, ClosingTheWindowEndsItsSteps) {
  EXPECT_TRUE(window_->Step(0));
  SDL_Event e{};
  e.type = SDL_QUIT;
  SDL_PushEvent(&e);
  EXPECT_FALSE(window_->Step(0));
}

}  // namespace
