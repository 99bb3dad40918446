/*
 * Checks the low-level helpers that copy blocks between memory and the four EGA planes, set the
 * map mask and answer interrupt calls. The block tests compare the plane memory itself with a copy
 * taken beforehand, so a stray write outside the block is noticed as well. Widths are given in
 * bytes of 8 pixels, while x and y are in pixels.
 */
#include "pictoolkit/registers.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "pc/input/keyboard.h"
#include "tests/pictoolkit/pic_fixture.h"

namespace {

using namespace pictoolkit;
using pic_test::PicTest;

class RegisterTest : public PicTest {
 protected:
  // The fixed seed gives the same 3000 pixels on each run, so a failure can be repeated.
  void Scribble() {
    std::mt19937 random(7);
    for (int i = 0; i < 3000; ++i)
      screen.graph->PutPixel(static_cast<int>(random() % 640), static_cast<int>(random() % 350),
                             static_cast<int>(random() % 16));
  }
};

TEST_F(RegisterTest, AReadBlockWrittenBackLeavesTheScreenUnchanged) {
  Scribble();
  const auto before_state = std::make_unique<pc::EgaState>(*screen.state);
  const pc::EgaState& before = *before_state;
  std::vector<std::uint8_t> block(PlanarBlockBytes(10, 40));
  // Here x = 96 is byte 12 of a row of 80, and the width of 10 bytes covers 80 pixels. With 40
  // rows of 4 planes the last byte used is (4 * 39 + 3) * 10 + 9 = 1599.
  ASSERT_TRUE(ReadPlanarBlock(*screen.ega, block, 10, 40, 96, 100));
  // The block's layout: row r, plane p at (4r + p) * w.
  for (int r = 0; r < 40; ++r)
    for (int p = 0; p < 4; ++p)
      for (int k = 0; k < 10; ++k)
        ASSERT_EQ(block[static_cast<std::size_t>((4 * r + p) * 10 + k)], before.planes[p][(100 + r) * 80 + 12 + k]);
  ASSERT_TRUE(WritePlanarBlock(*screen.ega, block, 10, 40, 96, 100, 80));
  EnableAllPlanes(*screen.ega);
  for (int p = 0; p < 4; ++p)
    EXPECT_TRUE(std::equal(before.planes[p], before.planes[p] + pc::kPlaneSize, screen.state->planes[p])) << p;
  // Written elsewhere, the block shows the same pixels there.
  ASSERT_TRUE(WritePlanarBlock(*screen.ega, block, 10, 40, 400, 200, 80));
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 80; ++x) ASSERT_EQ(screen.Pixel(400 + x, 200 + y), screen.Pixel(96 + x, 100 + y));
}

TEST_F(RegisterTest, BlocksThatDoNotFitTheirBufferAreRefused) {
  Scribble();
  const auto before_state = std::make_unique<pc::EgaState>(*screen.state);
  const pc::EgaState& before = *before_state;
  // One byte too few is enough for a refusal. A single row of width 10 needs 4 * 10 = 40 bytes, so
  // a span of 39 is refused too, as is a width of zero.
  std::vector<std::uint8_t> small(PlanarBlockBytes(10, 40) - 1, 0);
  EXPECT_FALSE(ReadPlanarBlock(*screen.ega, small, 10, 40, 0, 0));
  EXPECT_FALSE(WritePlanarBlock(*screen.ega, small, 10, 40, 0, 0, 80));
  EXPECT_FALSE(ReadPlanarRow(*screen.ega, std::span<std::uint8_t>(small).first(39), 10, 0, 0));
  EXPECT_FALSE(WritePlanarBlock(*screen.ega, small, 0, 1, 0, 0, 80));
  EXPECT_TRUE(std::all_of(small.begin(), small.end(), [](std::uint8_t b) { return b == 0; }));
  for (int p = 0; p < 4; ++p) EXPECT_TRUE(std::equal(before.planes[p], before.planes[p] + pc::kPlaneSize, screen.state->planes[p]));
}

TEST_F(RegisterTest, TheLineBytesChooseTheRowsOfTheTarget) {
  std::vector<std::uint8_t> block(PlanarBlockBytes(1, 2), 0xFF);
  ASSERT_TRUE(WritePlanarBlock(*screen.ega, block, 1, 2, 8, 3, 40));  // base 3 * 40 + 1, rows 40 apart
  for (int p = 0; p < 4; ++p) {
    // The two rows land at 3 * 40 + 1 = 121 and 161. Byte 241 is 3 * 80 + 1, where the first row
    // would go if the usual 80 bytes a line were assumed.
    EXPECT_EQ(screen.state->planes[p][121], 0xFF);
    EXPECT_EQ(screen.state->planes[p][161], 0xFF);
    EXPECT_EQ(screen.state->planes[p][241], 0x00);
  }
}

TEST_F(RegisterTest, EnableAllPlanesSetsTheMapMask) {
  SetMapMask(*screen.ega, 0x02);
  EXPECT_EQ(screen.ega->MapMask(), 0x02);
  EnableAllPlanes(*screen.ega);
  EXPECT_EQ(screen.ega->MapMask(), 0x0F);
}

TEST_F(RegisterTest, KeyboardPeeksThroughTheInterruptCall) {
  EXPECT_EQ(CallInterrupt(0x16, 1, 0, 0, 0), 0) << "no key waits";
  ASSERT_TRUE(pc::keyboard::StoreKey(0x4B00));  // Left
  EXPECT_EQ(CallInterrupt(0x16, 1, 0, 0, 0), 0x4B00);
  EXPECT_EQ(CallInterrupt(0x16, 1, 0, 0, 0), 0x4B00) << "the key is not taken";
  EXPECT_FALSE(pc::keyboard::BufferEmpty());
  EXPECT_EQ(CallInterrupt(0x16, 0, 0, 0, 0), 0x4B00);
  EXPECT_TRUE(pc::keyboard::BufferEmpty());
  EXPECT_EQ(CallInterrupt(0x16, 2, 0, 0, 0) & 0xFF, pc::keyboard::ShiftFlags());
  // The result is AH and AL put together, so function 0Fh with 12h in AL comes back as 0F12h.
  EXPECT_EQ(CallInterrupt(0x10, 0x0F, 0x12, 0, 0), 0x0F12) << "other interrupts change nothing";
}

}  // namespace
