#include "imaging/virtual_buffer.h"

#include <gtest/gtest.h>

#include <vector>

#include "imaging/page_pixels.h"
#include "pc/dos/heap.h"
#include "tests/imaging/kit_fixture.h"

namespace {

using imaging::KitBuffer;

class VirtualBufferTest : public kit_test::KitTest {
 protected:
  void TearDown() override {
    for (KitBuffer& b : made_) imaging::FreeBuffer(b);
    KitTest::TearDown();
  }
  KitBuffer Make(int w, int h) {
    KitBuffer b = imaging::kNullBuffer;
    EXPECT_EQ(imaging::CreateBuffer(w, h, b), imaging::kKitOk);
    made_.push_back(b);
    return b;
  }
  // Two unrelated patterns, so that every pair of colours meets somewhere.
  static int Source(int x, int y) { return (x * 7 + y * 3) % 16; }
  static int Ground(int x, int y) { return (x + y * 5 + x * y) % 16; }
  void Paint(int page, int x0, int y0, int w, int h, int (*colour)(int, int)) {
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) ega().SetPixelAt(page, x0 + x, y0 + y, colour(x, y));
  }
  std::vector<KitBuffer> made_;
};

// Each put operation against a model of what a pixel becomes: the source
// taken from page 1 below row 349, put on page 0 over another pattern.
TEST_F(VirtualBufferTest, PutOperationsAgainstAModel) {
  struct Case {
    int operation;
    int (*model)(int page, int buffer);
  } const cases[] = {
      {imaging::kPutCopy, [](int, int b) { return b; }},
      {imaging::kPutAnd, [](int p, int b) { return p & b; }},
      {imaging::kPutOr, [](int p, int b) { return p | b; }},
      {imaging::kPutXor, [](int p, int b) { return p ^ b; }},
  };
  constexpr int kW = 37, kH = 30;
  // SetPixelAt stops at row 349: the rows below are written by the kit's own row writer.
  for (int y = 0; y < kH; ++y) {
    std::vector<std::uint8_t> row(kW);
    for (int x = 0; x < kW; ++x) row[static_cast<std::size_t>(x)] = static_cast<std::uint8_t>(Source(x, y));
    imaging::DrawPageRow(ega(), 1, 101, 370 + y, row);
  }
  const KitBuffer b = Make(kW, kH);
  ASSERT_EQ(imaging::FillBuffer(ega(), b, 1, 101, 370, 101 + kW - 1, 370 + kH - 1), imaging::kKitOk);
  for (const Case& c : cases) {
    Paint(0, 203, 11, kW, kH, Ground);
    ASSERT_EQ(imaging::PutBuffer(ega(), b, 0, 203, 11, c.operation), imaging::kKitOk);
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x)
        ASSERT_EQ(ega().PixelAt(0, 203 + x, 11 + y), c.model(Ground(x, y), Source(x, y)))
            << "operation " << c.operation << " at " << x << "," << y;
    EXPECT_EQ(ega().PixelAt(0, 202, 11), 0);  // nothing beside it
    EXPECT_EQ(ega().PixelAt(0, 203 + kW, 11), 0);
  }
  // XOR twice gives the ground back, as the previews rely on.
  Paint(0, 203, 11, kW, kH, Ground);
  imaging::PutBuffer(ega(), b, 0, 203, 11, imaging::kPutXor);
  imaging::PutBuffer(ega(), b, 0, 203, 11, imaging::kPutXor);
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) ASSERT_EQ(ega().PixelAt(0, 203 + x, 11 + y), Ground(x, y));
}

TEST_F(VirtualBufferTest, PutsAreCutAtThePageEdges) {
  Paint(0, 0, 0, 20, 20, Source);
  const KitBuffer b = Make(20, 20);
  ASSERT_EQ(imaging::FillBuffer(ega(), b, 0, 19, 19, 0, 0), imaging::kKitOk);  // corners in any order
  ASSERT_EQ(imaging::PutBuffer(ega(), b, 0, 630, 340, imaging::kPutCopy), imaging::kKitOk);
  ASSERT_EQ(imaging::PutBuffer(ega(), b, 1, -5, 400, imaging::kPutCopy), imaging::kKitOk);
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 10; ++x) EXPECT_EQ(ega().PixelAt(0, 630 + x, 340 + y), Source(x, y));
  for (int y = 0; y < 9; ++y)
    for (int x = 0; x < 15; ++x) EXPECT_EQ(ega().PixelAt(1, x, 400 + y), Source(x + 5, y));
  EXPECT_EQ(ega().PixelAt(0, 0, 350), 0);  // no row wrapped past page 0
  int w = 0, h = 0;
  ASSERT_EQ(imaging::BufferExtent(b, w, h), imaging::kKitOk);
  EXPECT_EQ(w, 20);
  EXPECT_EQ(h, 20);
  EXPECT_EQ(imaging::FillBuffer(ega(), b, 0, 700, 0, 800, 10), imaging::kKitOffPage);
  EXPECT_EQ(imaging::FillBuffer(ega(), b, 0, 0, 360, 10, 370), imaging::kKitOffPage);  // below page 0
  EXPECT_EQ(imaging::FillBuffer(ega(), b, 1, 0, 360, 10, 370), imaging::kKitOk);       // within page 1
}

TEST_F(VirtualBufferTest, HandlesAndOperationsThatAreRefused) {
  KitBuffer none = imaging::kNullBuffer;
  imaging::FreeBuffer(none);  // ignored
  EXPECT_EQ(imaging::PutBuffer(ega(), none, 0, 0, 0, 0), imaging::kKitBadBuffer);
  EXPECT_EQ(imaging::FillBuffer(ega(), 12345, 0, 0, 0, 1, 1), imaging::kKitBadBuffer);
  KitBuffer b = Make(8, 8);
  ASSERT_EQ(imaging::FillBuffer(ega(), b, 0, 0, 0, 7, 7), imaging::kKitOk);
  for (const int operation : {-1, 4, 100})
    EXPECT_EQ(imaging::PutBuffer(ega(), b, 0, 0, 0, operation), imaging::kKitBadOperation) << operation;
  const KitBuffer kept = b;
  imaging::FreeBuffer(b);
  EXPECT_EQ(b, imaging::kNullBuffer);
  EXPECT_EQ(imaging::PutBuffer(ega(), kept, 0, 0, 0, 0), imaging::kKitBadBuffer);  // freed
  ASSERT_EQ(imaging::SelectDisplay(ega(), 0), imaging::kKitNoDisplay);
  KitBuffer without = 7;
  EXPECT_EQ(imaging::CreateBuffer(8, 8, without), imaging::kKitNoDisplay);
  EXPECT_EQ(without, imaging::kNullBuffer);
}

// Buffers take their planes' bytes from the heap budget and give them back.
TEST_F(VirtualBufferTest, TheHeapBudgetBoundsTheBuffers) {
  pc::SetHeapBudget(100000);
  const std::uint32_t before = pc::MemAvail();
  EXPECT_EQ(imaging::BufferBytes(510, 250), 4u * 64 * 250);
  KitBuffer area = Make(510, 250);
  ASSERT_NE(area, imaging::kNullBuffer);
  EXPECT_EQ(pc::MemAvail(), before - 64000);
  KitBuffer refused = 99;
  EXPECT_EQ(imaging::CreateBuffer(510, 250, refused), imaging::kKitNoMemory);
  EXPECT_EQ(refused, imaging::kNullBuffer);
  EXPECT_EQ(pc::MemAvail(), before - 64000);  // nothing taken by the refusal
  // A fill larger than the buffer grows it, as far as the budget goes.
  KitBuffer small = Make(8, 10);
  EXPECT_EQ(imaging::FillBuffer(ega(), small, 0, 0, 0, 7, 10), imaging::kKitOk);  // 11 rows in a 10-row buffer
  EXPECT_EQ(imaging::FillBuffer(ega(), small, 0, 0, 0, 639, 349), imaging::kKitNoMemory);
  imaging::FreeBuffer(area);
  imaging::FreeBuffer(small);
  EXPECT_EQ(pc::MemAvail(), before);
  pc::SetHeapBudget(pc::kDefaultHeapBudget);
}

}  // namespace
