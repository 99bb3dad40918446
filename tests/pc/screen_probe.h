// Test helpers: a fresh adapter with the graphics library open, and text
// pictures of screen regions (one hex digit a pixel) compared with goldens.
#pragma once

#include "pc/video/ega.h"
#include "pc/video/graph.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

namespace testing_pc {

struct Screen {
  Screen() : state(std::make_unique<pc::EgaState>()) {
    pc::ResetAdapter(*state);
    ega = std::make_unique<pc::Ega>(*state);
    graph = std::make_unique<pc::Graph>(*ega);
    graph->Init(pc::graph::kDriverVga, pc::graph::kModeHigh);
  }
  int Pixel(int x, int y, int page = 0) const { return ega->PixelAt(page, x, y); }
  std::unique_ptr<pc::EgaState> state;
  std::unique_ptr<pc::Ega> ega;
  std::unique_ptr<pc::Graph> graph;
};

inline std::string Region(const Screen& s, int x0, int y0, int w, int h) {
  std::string out;
  for (int y = y0; y < y0 + h; ++y) {
    for (int x = x0; x < x0 + w; ++x) out += "0123456789abcdef"[s.Pixel(x, y)];
    out += '\n';
  }
  return out;
}

// Compares with golden/<name>.txt beside the tests. With QUARTEX_UPDATE_GOLDENS
// set, writes the golden instead and fails, so that a regenerated golden is
// always looked at before it is committed.
inline void ExpectGolden(const std::string& name, const std::string& actual) {
  const std::string path = std::string(QUARTEX_TEST_SOURCE_DIR) + "/golden/" + name + ".txt";
  if (std::getenv("QUARTEX_UPDATE_GOLDENS") != nullptr) {
    std::ofstream out(path, std::ios::binary);
    out << actual;
    ADD_FAILURE() << (out ? "golden written: " : "cannot write golden ") << path;
    return;
  }
  std::ifstream in(path, std::ios::binary);
  ASSERT_TRUE(in) << "missing golden " << path;
  std::stringstream expected;
  expected << in.rdbuf();
  EXPECT_EQ(actual, expected.str()) << "golden " << name;
}

}  // namespace testing_pc
