// A picture of the picture pane's size whose rows differ from member to
// member, as the benchmarks put them into picture libraries.
#pragma once

#include <cstdint>
#include <vector>

#include "imaging/pcx.h"
#include "imaging/picture_kit.h"

namespace bench {

inline std::vector<std::uint8_t> PanePicture(int n) {
  imaging::PcxPixels p;
  p.width = 253;
  p.height = 160;
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < p.width; ++x)
      p.colours.push_back(static_cast<std::uint8_t>(((x / (3 + n % 5)) ^ (y / 4 + n)) % 16));
  return imaging::EncodePcx(p, imaging::DefaultScreenColours());
}

}  // namespace bench
