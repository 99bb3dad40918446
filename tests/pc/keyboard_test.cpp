#include "pc/input/keyboard.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>
#include <vector>

#include "device_fixture.h"
#include "pc/input/input_queue.h"
#include "pc/input/poll.h"
#include "pc/machine/interrupts.h"

namespace {

using namespace pc::keys;
using pc_test::DeviceTest;

class Keyboard : public DeviceTest {
 protected:
  std::vector<std::uint16_t> Drain() {
    std::vector<std::uint16_t> keys;
    std::uint16_t k = 0;
    while (pc::keyboard::KeyWaiting(k)) keys.push_back(pc::keyboard::ReadKey());
    return keys;
  }
};

// A program's keyboard handler: chains to the previous one, then notes
// each key the BIOS stored with the flags of that moment.
struct Hook {
  static inline std::vector<std::uint32_t> seen;
  static void Handler() {
    pc::GetIntVec(0x81)();
    while (!pc::keyboard::BufferEmpty()) {
      const std::uint16_t key = pc::keyboard::ReadKey();
      seen.push_back(std::uint32_t{pc::keyboard::FlagsWord()} << 16 | key);
    }
  }
};

TEST_F(Keyboard, KeysArriveOnlyAtPollPoints) {
  Tap("a");
  EXPECT_TRUE(pc::keyboard::BufferEmpty());
  EXPECT_EQ(Drain(), (std::vector<std::uint16_t>{0x1E61}));
}

TEST_F(Keyboard, PeekLeavesTheKeyAndFlushEmptiesTheBuffer) {
  Tap("F2");
  Tap("Enter");
  std::uint16_t k = 0;
  ASSERT_TRUE(pc::keyboard::KeyWaiting(k));
  EXPECT_EQ(k, 0x3C00);
  ASSERT_TRUE(pc::keyboard::KeyWaiting(k));
  EXPECT_EQ(k, 0x3C00);
  pc::keyboard::Flush();
  EXPECT_FALSE(pc::keyboard::KeyWaiting(k));
}

TEST_F(Keyboard, TheBufferHoldsFifteenKeys) {
  for (int i = 0; i < 17; ++i) Tap("x");
  pc::PollPoint();
  EXPECT_EQ(Drain().size(), static_cast<std::size_t>(pc::keyboard::kBufferKeys));
}

TEST_F(Keyboard, HookedVectorNineCallsTheBiosHandlerMovedTo81h) {
  pc::keyboard::Install();
  Hook::seen.clear();
  pc::SetIntVec(0x81, pc::GetIntVec(9));
  pc::SetIntVec(9, &Hook::Handler);
  Tap("Alt-W");
  Tap("Ctrl-Q");
  pc::PollPoint();
  pc::RestoreHooks();
  // Alt (bit 3; left Alt down: bit 1 of 0040:0018) and Ctrl (bit 2; left
  // Ctrl down: bit 0) were held when the keys were taken.
  EXPECT_EQ(Hook::seen, (std::vector<std::uint32_t>{0x02081100, 0x01041011}));
  EXPECT_EQ(pc::keyboard::ShiftFlags(), 0);  // both released afterwards
}

TEST_F(Keyboard, InsertTogglesOnceAPressAndGivesItsKey) {
  KeyDown(kScanInsert, true);
  KeyDown(kScanInsert, true);  // the held key repeats: no second toggle
  KeyUp(kScanInsert, true);
  EXPECT_EQ(Drain(), (std::vector<std::uint16_t>{0x5200, 0x5200}));
  EXPECT_EQ(pc::keyboard::ShiftFlags() & kInsertOn, kInsertOn);
  Tap("Ins");
  EXPECT_EQ(pc::keyboard::ShiftFlags() & kInsertOn, 0);
  // Keypad 0 with Num Lock is a digit and leaves the toggle.
  Tap("NumLock");
  KeyDown(kScanInsert);
  KeyUp(kScanInsert);
  EXPECT_EQ(Drain(), (std::vector<std::uint16_t>{0x5200, 0x5230}));
  EXPECT_EQ(pc::keyboard::ShiftFlags(), kNumLockOn);
}

TEST_F(Keyboard, LockKeysToggleTheirFlagsAndCapsChangesLetters) {
  Tap("CapsLock");
  Tap("ScrollLock");
  Tap("q");
  EXPECT_EQ(Drain(), (std::vector<std::uint16_t>{0x1051}));
  EXPECT_EQ(pc::keyboard::ShiftFlags(), kCapsLockOn | kScrollLockOn);
  Tap("CapsLock");
  Tap("ScrollLock");
  EXPECT_EQ(pc::keyboard::ShiftFlags(), 0);
}

TEST_F(Keyboard, TypedTextArrivesAsItsCharacterWithTheKeysScanCode) {
  Push({pc::kHostKeyDown, 0x10, pc::kHostTextFollows, 0, 0, 0});
  Push({pc::kHostText, 0x10, 0, 0xA9, 0, 0});  // 'й' on the Q key
  Push({pc::kHostKeyUp, 0x10, 0, 0, 0, 0});
  EXPECT_EQ(Drain(), (std::vector<std::uint16_t>{0x10A9}));
}

TEST_F(Keyboard, ReadKeyWaitsForAKeyFromAnotherProcess) {
  pc::keyboard::Install();
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    usleep(50000);
    Tap("Esc");
    _exit(0);
  }
  EXPECT_EQ(pc::keyboard::ReadKey(), 0x011B);
  int status = 0;
  waitpid(child, &status, 0);
}

}  // namespace

namespace {

// A program that polls between steps of its work is not idle: its empty
// polls do not tell the test runner so (and do not block as a spin loop).
TEST_F(Keyboard, BusyPollsDoNotReportIdle) {
  pc::InputQueue& q = Queue();
  std::uint16_t key = 0;
  const auto idle_reports_after_polls = [&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(2));  // past the report's rate limit
    const std::uint32_t before = pc::input::Load(q.idle);
    for (int i = 0; i < 100; ++i) pc::keyboard::KeyWaiting(key);
    return pc::input::Load(q.idle) - before;
  };
  EXPECT_GT(idle_reports_after_polls(), 0u);
  {
    pc::BusyScope busy;
    EXPECT_EQ(idle_reports_after_polls(), 0u);
  }
  EXPECT_GT(idle_reports_after_polls(), 0u);
}

}  // namespace
