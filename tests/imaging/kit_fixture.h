// A machine in the kit's graphics mode over an empty drive, with pictures
// put on it and read back.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "imaging/picture_kit.h"
#include "pc/video/program_screen.h"
#include "tests/pc/device_fixture.h"

namespace kit_test {

class KitTest : public pc_test::DeviceTest {
 protected:
  void SetUp() override {
    DeviceTest::SetUp();
    ASSERT_EQ(imaging::SelectDisplay(pc::ThisEga(), imaging::kDisplayEga), imaging::kKitOk);
    ASSERT_EQ(imaging::EnterGraphicsMode(pc::ThisGraph()), imaging::kKitOk);
  }
  static imaging::PcxPixels Pattern(int w, int h) {
    imaging::PcxPixels p;
    p.width = w;
    p.height = h;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) p.colours.push_back(static_cast<std::uint8_t>(1 + (x + 2 * y) % 15));
    return p;
  }
  void PutPicture(const std::string& name, const imaging::PcxPixels& p, const std::array<std::uint32_t, 16>& palette) {
    const auto bytes = imaging::EncodePcx(p, palette);
    Put(name, std::string(bytes.begin(), bytes.end()));
  }
  // Host names: the drive keeps the names it makes in lower case.
  std::optional<imaging::PcxPixels> GetPicture(const std::string& name) {
    const std::string bytes = Get(name);
    return imaging::DecodePcx(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
  }
  pc::Ega& ega() { return pc::ThisEga(); }
  std::array<std::uint32_t, 16> palette_{};
};

}  // namespace kit_test
