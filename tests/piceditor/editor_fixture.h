// The editor over a machine in the kit's graphics mode: its text windows
// recorded (and answered) instead of shown, its delays not waited, and its
// exit thrown so that a test sees the code.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "pc/input/keyboard.h"
#include "pc/video/program_screen.h"
#include "piceditor/editor.h"
#include "piceditor/editor_services.h"
#include "pictoolkit/icons.h"
#include "tests/imaging/kit_fixture.h"

namespace editor_test {

struct Exited {
  int code;
};

// The program waited for input when the test had none left to give.
struct NoMoreInput {};

struct ShownWindow {
  int number, kind;
};

class EditorTest : public kit_test::KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    e_ = std::make_unique<piceditor::Editor>(pc::ThisEga(), pc::ThisGraph());
    piceditor::InstallToolkitServices(*e_);
    pictoolkit::CreateIconBuffers(e_->kit);
    e_->delay = [](int) {};
    e_->kit.delay = [](int) {};
    // Each wait for input types the next key of the test's script.
    e_->kit.wait_for_input = [this](int) {
      if (script_.empty()) throw NoMoreInput{};
      pc::keyboard::StoreKey(script_.front());
      script_.pop_front();
    };
    e_->terminate = [](int code) { throw Exited{code}; };
    e_->show_text_window = [this](int, int, int, int, int number, int kind) {
      windows_.push_back({number, kind});
      return answer_;
    };
  }
  void TearDown() override {
    e_.reset();
    KitTest::TearDown();
  }
  int Pixel(int page, int x, int y) const { return pc::ThisEga().PixelAt(page, x, y); }
  // Every pixel of a rectangle of a page, row by row.
  std::vector<int> Area(int page, int x, int y, int w, int h) const {
    std::vector<int> out;
    for (int r = 0; r < h; ++r)
      for (int c = 0; c < w; ++c) out.push_back(Pixel(page, x + c, y + r));
    return out;
  }
  // A pattern of all colours on page 0 (or 1).
  void PaintPattern(int page = 0) {
    for (int y = 0; y < pc::kScreenHeight; ++y)
      for (int x = 0; x < pc::kScreenWidth; ++x) pc::ThisEga().SetPixelAt(page, x, y, (x * 7 + y * 3 + x / 5) % 16);
  }
  void Fill(int page, int colour) {
    for (int y = 0; y < pc::kScreenHeight; ++y)
      for (int x = 0; x < pc::kScreenWidth; ++x) pc::ThisEga().SetPixelAt(page, x, y, colour);
  }

  // Keys typed one at a time, each when the program waits for input.
  void Keys(std::initializer_list<std::uint16_t> keys) { script_.insert(script_.end(), keys); }

  std::unique_ptr<piceditor::Editor> e_;
  std::deque<std::uint16_t> script_;
  std::vector<ShownWindow> windows_;
  int answer_ = 0;
};

}  // namespace editor_test
