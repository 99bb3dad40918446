// The editor over a machine in the kit's graphics mode: its text windows
// recorded (and answered) instead of shown, its delays not waited, and its
// exit thrown so that a test sees the code.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "pc/video/program_screen.h"
#include "piceditor/editor.h"
#include "piceditor/editor_services.h"
#include "tests/imaging/kit_fixture.h"

namespace editor_test {

struct Exited {
  int code;
};

struct ShownWindow {
  int number, kind;
};

class EditorTest : public kit_test::KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    e_ = std::make_unique<piceditor::Editor>(pc::ThisEga(), pc::ThisGraph());
    piceditor::InstallToolkitServices(*e_);
    e_->delay = [](int) {};
    e_->kit.delay = [](int) {};
    e_->kit.wait_for_input = [](int) {};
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

  std::unique_ptr<piceditor::Editor> e_;
  std::vector<ShownWindow> windows_;
  int answer_ = 0;
};

}  // namespace editor_test
