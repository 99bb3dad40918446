// An editor over a headless machine in the kit's graphics mode: its two
// area buffers made, its settings record open on an empty drive, its
// delays recorded, and the kit errors and messages it shows recorded.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "imaging/virtual_buffer.h"
#include "piceditor/editor.h"
#include "tests/imaging/kit_fixture.h"

namespace piceditor_test {

using Page = std::vector<std::uint8_t>;

class EditorTest : public kit_test::KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    editor_ = std::make_unique<piceditor::Editor>(pc::ThisEga(), pc::ThisGraph());
    piceditor::Editor& e = *editor_;
    ASSERT_EQ(e.config.Open(), 0);
    ASSERT_EQ(imaging::CreateBuffer(510, 250, e.area_buffer), imaging::kKitOk);
    ASSERT_EQ(imaging::CreateBuffer(510, 250, e.block_buffer), imaging::kKitOk);
    e.delay = [this](int ms) { delays_.push_back(ms); };
    e.kit.delay = e.delay;
    e.kit.services.show_kit_error = [this](int code) { errors_.push_back(code); };
  }
  void TearDown() override {
    imaging::FreeBuffer(editor_->area_buffer);
    imaging::FreeBuffer(editor_->block_buffer);
    editor_->config.Close();
    editor_.reset();
    KitTest::TearDown();
  }
  piceditor::Editor& editor() { return *editor_; }
  static int Pixel(int x, int y, int page = 0) { return pc::ThisEga().PixelAt(page, x, y); }
  // A page as one colour byte a pixel.
  static Page Screen(int page = 0) {
    Page out;
    out.reserve(640 * 350);
    for (int y = 0; y < 350; ++y)
      for (int x = 0; x < 640; ++x) out.push_back(static_cast<std::uint8_t>(Pixel(x, y, page)));
    return out;
  }
  // Every colour over the whole page.
  static void PaintPattern(int page = 0) {
    for (int y = 0; y < 350; ++y)
      for (int x = 0; x < 640; ++x) pc::ThisEga().SetPixelAt(page, x, y, (x / 3 + y * 7 + x * y) % 16);
  }

  std::unique_ptr<piceditor::Editor> editor_;
  std::vector<int> delays_;
  std::vector<int> errors_;
};

}  // namespace piceditor_test
