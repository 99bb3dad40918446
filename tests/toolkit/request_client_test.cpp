/*
 * Checks the client side of a request queue that is found through an interrupt vector. Publish
 * lays a signed block in the machine's memory and points the vector at it; the tests then call the
 * client and read the block back through the returned view. Without the vector or with a damaged
 * signature the client must leave everything as it was.
 */
#include "toolkit/request_client.h"

#include "pc/machine/interrupts.h"
#include "tests/pc/drive_fixture.h"

#include <gtest/gtest.h>

namespace {

class RequestClientTest : public pc_test::DriveTest {
 protected:
  // The view refers to the arena's bytes without copying them, so what PushRequest writes shows
  // through it. Queue positions count from 1.
  formats::RequestBlockView Publish(int count) {
    const pc::FarPtr address = pc::ThisMachine().ArenaAllocate(formats::kRequestBlockSize);
    std::uint8_t* bytes = pc::ThisMachine().Resolve(address, formats::kRequestBlockSize);
    formats::RequestBlockView block(std::span<std::uint8_t, formats::kRequestBlockSize>(bytes, formats::kRequestBlockSize));
    block.WriteSignature();
    block.SetCount(static_cast<std::uint8_t>(count));
    for (int n = 1; n <= count; ++n) block.SetProgram(n, 1);
    block.SetArg(3, "swap swap /m");
    pc::SetDataVector(pc::kServerVector, address);
    return block;
  }
};

TEST_F(RequestClientTest, PushTable) {
  struct Case { int count; int op; int position; int program; int count_after; };
  // All four cases land on position 2: one above a count of 1, the count itself for a negative
  // operation, and one below a count of 3 for 127 and 0.
  const Case cases[] = {
      {1, 2, 2, 2, 3},     // the shell queues the solver above itself
      {2, -3, 2, 3, 3},    // the solver replaces itself by the viewer
      {3, 127, 2, 0, 3},   // cancel the position below
      {3, 0, 2, 1, 3},     // parameters to the position below, program unchanged
  };
  for (const auto& c : cases) {
    auto block = Publish(c.count);
    toolkit::PushRequest(static_cast<std::int8_t>(c.op), 38, 0, 43, 0, 0, "ignored");
    EXPECT_EQ(block.Program(c.position), c.program) << c.op;
    EXPECT_EQ(block.Count(), c.count_after) << c.op;
    EXPECT_EQ(block.Param(c.position, 0), c.op == 127 ? 0 : 38) << c.op;
    EXPECT_EQ(block.Arg(3), "swap swap /m");  // no argument slot is written
    EXPECT_EQ(block.Arg(c.position), c.position == 3 ? "swap swap /m" : "");
  }
}

TEST_F(RequestClientTest, WithoutTheServerNothingChanges) {
  std::array<std::uint8_t, 6> p{7, 7, 7, 7, 7, 7};
  toolkit::ReadOwnParams(p);
  EXPECT_EQ(p, (std::array<std::uint8_t, 6>{7, 7, 7, 7, 7, 7}));
  toolkit::PushRequest(formats::PROG_SOLVER, 0, 0, 0, 0, 0, "");
  EXPECT_FALSE(toolkit::ServerRequestBlock().has_value());
  // A block without the signature is not the server's.
  auto block = Publish(1);
  std::uint8_t* bytes = pc::ThisMachine().Resolve(pc::GetDataVector(pc::kServerVector), formats::kRequestBlockSize);
  // One changed byte must be enough for the block to be ignored, so the count stays at 1.
  bytes[220] = 'x';
  toolkit::PushRequest(formats::PROG_SOLVER, 0, 0, 0, 0, 0, "");
  EXPECT_EQ(block.Count(), 1);
}

TEST_F(RequestClientTest, ReadOwnParamsKeepsBytesAtZeroParameters) {
  auto block = Publish(2);
  const std::uint8_t values[5] = {38, 0, 43, 0, 0};
  for (int i = 0; i < 5; ++i) block.SetParam(2, i, values[i]);
  std::array<std::uint8_t, 6> p{0, 1, 2, 3, 4, 5};
  toolkit::ReadOwnParams(p);
  // Parameters go to p[1] to p[5], and a zero leaves the old byte: 38 and 43 replace p[1] and
  // p[3], while 2, 4 and 5 stay.
  EXPECT_EQ(p, (std::array<std::uint8_t, 6>{3, 38, 2, 43, 4, 5}));
}

TEST_F(RequestClientTest, PositionsOutsideTheQueueAreRangeErrors) {
  // With five entries there is no position left above, and below a single entry lies position 0.
  EXPECT_EXIT({
    Publish(5);
    toolkit::PushRequest(formats::PROG_SOLVER, 0, 0, 0, 0, 0, "");
  }, ::testing::ExitedWithCode(201), "");
  EXPECT_EXIT({
    Publish(1);
    toolkit::PushRequest(formats::REQ_CANCEL_BELOW, 0, 0, 0, 0, 0, "");
  }, ::testing::ExitedWithCode(201), "");
}

}  // namespace
