// A machine in the kit's graphics mode with the toolkit's state over it:
// icons in kit buffers of their own colours, delays recorded instead of
// waited, and the program's services recorded as calls.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "imaging/virtual_buffer.h"
#include "pc/video/program_screen.h"
#include "pictoolkit/toolkit_state.h"
#include "tests/imaging/kit_fixture.h"

namespace pictoolkit_test {

// The normal look of icon n is a block of colour NormalColour(n), its
// pressed look one of PressedColour(n); key buttons are 65 x 28, the small
// icons 20 x 12.
inline int NormalColour(int n) { return 1 + n % 14; }
inline int PressedColour(int n) { return 15 - n % 14; }
inline int IconWidth(int n) { return n < 15 ? 65 : 20; }
inline int IconHeight(int n) { return n < 15 ? 28 : 12; }

class ToolkitTest : public kit_test::KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    kit_ = std::make_unique<pictoolkit::ToolkitState>(pc::ThisEga(), pc::ThisGraph());
    kit_->delay = [this](int ms) { delays_.push_back(ms); };
    auto& s = kit_->services;
    s.draw_message = [this](int x, int y, int number, int style) {
      calls_.push_back("message " + std::to_string(number) + " at " + std::to_string(x) + "," + std::to_string(y) +
                       " style " + std::to_string(style));
    };
    s.set_text_colour = [this](int colour) { calls_.push_back("colour " + std::to_string(colour)); };
    s.load_font = [this](const std::string& name) { calls_.push_back("font " + name); };
    s.draw_text = [this](int x, int y, const std::string& text, int style) {
      calls_.push_back("text '" + text + "' at " + std::to_string(x) + "," + std::to_string(y) + " style " +
                       std::to_string(style));
    };
    s.show_wait_hint = [this] { calls_.push_back("wait hint"); };
    s.clear_status_line = [this] { calls_.push_back("clear status"); };
    s.show_kit_error = [this](int code) { calls_.push_back("error " + std::to_string(code)); };
  }
  void TearDown() override {
    for (auto& b : kit_->icons.normal) imaging::FreeBuffer(b);
    for (auto& b : kit_->icons.pressed) imaging::FreeBuffer(b);
    kit_.reset();
    KitTest::TearDown();
  }
  // Fills both icon tables: each icon drawn on page 1 and taken into a buffer.
  void MakeIcons() {
    pc::Graph& g = pc::ThisGraph();
    for (int n = 0; n < pictoolkit::kIconCount; ++n) {
      for (const bool pressed : {false, true}) {
        auto& table = pressed ? kit_->icons.pressed : kit_->icons.normal;
        auto& b = table[static_cast<std::size_t>(n)];
        ASSERT_EQ(imaging::CreateBuffer(IconWidth(n), IconHeight(n), b), imaging::kKitOk);
        g.SetActivePage(1);
        g.SetFillStyle(pc::graph::kSolidFill, pressed ? PressedColour(n) : NormalColour(n));
        g.Bar(0, 0, IconWidth(n) - 1, IconHeight(n) - 1);
        g.SetActivePage(0);
        ASSERT_EQ(imaging::FillBuffer(ega(), b, 1, 0, 0, IconWidth(n) - 1, IconHeight(n) - 1), imaging::kKitOk);
      }
    }
  }
  int Pixel(int x, int y) const { return pc::ThisEga().PixelAt(0, x, y); }
  // Page 0 as one colour byte a pixel.
  std::vector<std::uint8_t> Screen() const {
    std::vector<std::uint8_t> out;
    out.reserve(pc::kScreenWidth * pc::kScreenHeight);
    for (int y = 0; y < pc::kScreenHeight; ++y)
      for (int x = 0; x < pc::kScreenWidth; ++x) out.push_back(static_cast<std::uint8_t>(Pixel(x, y)));
    return out;
  }
  // A pattern of every colour over the whole of page 0.
  void PaintPattern() {
    for (int y = 0; y < pc::kScreenHeight; ++y)
      for (int x = 0; x < pc::kScreenWidth; ++x) pc::ThisEga().SetPixelAt(0, x, y, (x / 3 + y * 7 + x * y) % 16);
  }
  pictoolkit::ToolkitState& kit() { return *kit_; }

  std::unique_ptr<pictoolkit::ToolkitState> kit_;
  std::vector<int> delays_;
  std::vector<std::string> calls_;
};

}  // namespace pictoolkit_test
