/*
 * Runs the real event sources on an emulated machine. Host events are pushed into the machine's
 * input queue, a wait point lets the machine process them, and the hooked keyboard interrupt and
 * mouse handler fill the ring. Drain then lists what arrived.
 */
#include "toolkit/event_sources.h"

#include <gtest/gtest.h>

#include <vector>

#include "pc/input/input_queue.h"
#include "pc/input/key_table.h"
#include "pc/input/keyboard.h"
#include "pc/input/mouse.h"
#include "pc/input/poll.h"
#include "pc/machine/interrupts.h"
#include "pc/machine/machine.h"

namespace {

using namespace toolkit;

class EventSources : public ::testing::Test {
 protected:
  // The machine has to be installed first, since the mouse reset and the interrupt hooks act on
  // it.
  void SetUp() override {
    pc::InstallMachine(pc::Machine::Create(pc::MachineOptions{}));
    pc::mouse::Reset();
    InstallEventSources(ring, 127);
  }
  // The hooks come off while their machine still exists. One test has already removed them by
  // then, so RemoveEventSources must allow a second call.
  void TearDown() override {
    RemoveEventSources();
    pc::InstallMachine(nullptr);
  }
  void Push(pc::HostEventType type, std::uint8_t code, std::uint8_t flags = 0, std::int16_t x = 0,
            std::int16_t y = 0) {
    ASSERT_TRUE(pc::input::Push(pc::ThisMachine().block().input, {type, code, flags, 0, x, y}));
  }
  std::vector<std::vector<int>> Drain() {
    std::vector<std::vector<int>> out;
    bool quit = false;
    while (ConsumeEvent(ring, [&] { out.push_back({ring.current.state, ring.current.x, ring.current.y}); }, quit)) {
    }
    return out;
  }
  EventRing ring;
};

TEST_F(EventSources, KeysReachTheRingThroughTheHookedInterrupt) {
  Push(pc::kHostKeyDown, 0x38);  // Alt-W, then F1 and Enter
  Push(pc::kHostKeyDown, 0x11);
  Push(pc::kHostKeyUp, 0x11);
  Push(pc::kHostKeyUp, 0x38);
  Push(pc::kHostKeyDown, pc::keys::kScanF1);
  Push(pc::kHostKeyDown, pc::keys::kScanEnter);
  pc::WaitPoint();
  // x holds the keyboard flags at the moment of each key: 0x0208 while left Alt was down, 0 for F1
  // after its release. 525 is 2 * 256 + 13, Enter as a character event.
  EXPECT_EQ(Drain(), (std::vector<std::vector<int>>{{4 * 256 + 17, 0x0208, 0}, {4 * 256 + 59, 0, 0}, {525, 0, 0}}));
  EXPECT_TRUE(pc::keyboard::BufferEmpty());
}

TEST_F(EventSources, AClickGivesAPressEventAndAReleaseEvent) {
  Push(pc::kHostMouseMove, 0, 0, 300, 200);
  Push(pc::kHostMouseButton, 0, pc::kHostButtonDown);
  Push(pc::kHostMouseButton, 0, 0);
  Push(pc::kHostMouseButton, 1, pc::kHostButtonDown);
  Push(pc::kHostMouseMove, 0, 0, 310, 205);
  for (int i = 0; i < 4; ++i) pc::WaitPoint();
  // Moving with no button held gives code 0. The last move comes while the right button is down
  // and so counts as a drag, 0x80.
  EXPECT_EQ(Drain(), (std::vector<std::vector<int>>{
                         {256, 300, 200}, {256 + 0x81, 300, 200}, {256 + 2, 300, 200}, {256 + 0x84, 300, 200},
                         {256 + 0x80, 310, 205}}));
}

TEST_F(EventSources, RemovingRestoresVectorNineAndKeepsTheCopyIn81h) {
  // Vector 81h holds the handler that vector 9 had before the hook.
  const pc::InterruptHandler bios = pc::GetIntVec(0x81);
  EXPECT_NE(pc::GetIntVec(9), bios);
  RemoveEventSources();
  EXPECT_EQ(pc::GetIntVec(9), bios);
  EXPECT_EQ(pc::GetIntVec(0x81), bios);
  Push(pc::kHostMouseMove, 0, 0, 10, 10);
  Push(pc::kHostKeyDown, 0x1E);
  pc::PollPoint();
  EXPECT_TRUE(Drain().empty());
  EXPECT_FALSE(pc::keyboard::BufferEmpty());  // the key stays with the BIOS
}

}  // namespace
