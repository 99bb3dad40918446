// The editor as a program over the fixture's machine: the toolkit's
// services lent, icons made, its text windows recorded (and answered)
// instead of shown, its exit thrown so that a test sees the code, and the
// keys of a script typed one at a time whenever it waits for input.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <string>
#include <vector>

#include "pc/input/keyboard.h"
#include "piceditor/editor_services.h"
#include "pictoolkit/icons.h"
#include "tests/piceditor/editor_fixture.h"

namespace editor_test {

struct Exited {
  int code;
};

// The program waited for input when the test had none left to give.
struct NoMoreInput {};

struct ShownWindow {
  int number, kind;
};

class ProgramTest : public piceditor_test::EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    e_ = &editor();
    piceditor::InstallToolkitServices(*e_);
    pictoolkit::CreateIconBuffers(e_->kit);
    e_->panes.assign(4, {});
    e_->terminate = [](int code) { throw Exited{code}; };
    e_->show_text_window = [this](int, int, int, int, int number, int kind) {
      windows_.push_back({number, kind});
      return answer_;
    };
    e_->kit.wait_for_input = [this](int) {
      if (script_.empty()) throw NoMoreInput{};
      pc::keyboard::StoreKey(script_.front());
      script_.pop_front();
    };
  }
  // Every pixel of a rectangle of a page, row by row.
  std::vector<int> Area(int page, int x, int y, int w, int h) const {
    std::vector<int> out;
    for (int r = 0; r < h; ++r)
      for (int c = 0; c < w; ++c) out.push_back(Pixel(x + c, y + r, page));
    return out;
  }
  static void Fill(int page, int colour) {
    for (int y = 0; y < pc::kScreenHeight; ++y)
      for (int x = 0; x < pc::kScreenWidth; ++x) pc::ThisEga().SetPixelAt(page, x, y, colour);
  }
  // Files of the built installation's SYSTEM folder put on the drive.
  void CopyInstalled(std::initializer_list<const char*> files) {
    for (const char* f : files)
      std::filesystem::copy_file(std::filesystem::path(QUARTEX_BUILD_DIR) / "install" / "SYSTEM" / f, root_ / f);
  }
  // Keys typed one at a time, each when the program waits for input.
  void Keys(std::initializer_list<std::uint16_t> keys) { script_.insert(script_.end(), keys); }

  piceditor::Editor* e_ = nullptr;
  std::vector<ShownWindow> windows_;
  int answer_ = 0;
  std::deque<std::uint16_t> script_;
};

}  // namespace editor_test
