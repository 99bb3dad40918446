/*
 * Runs the machine's clock and speaker through two fixtures: one on the headless machine, where a
 * delay only moves machine time, and one with headless off, where a delay really waits. The tests
 * sharing the first fixture advance that time with Delay and compare every reading derived from
 * it: milliseconds, time of day, date, BIOS ticks and tone lengths.
 */
#include "pc/machine/clock.h"

#include <gtest/gtest.h>

#include <chrono>

#include "device_fixture.h"
#include "pc/input/poll.h"
#include "pc/machine/speaker.h"

namespace {

using pc_test::DeviceTest;
using Wall = std::chrono::steady_clock;

class VirtualClock : public DeviceTest {
 protected:
  void ConfigureMachine(pc::MachineOptions& o) override { o.tone_log = (root_ / "tones.log").string(); }
};

TEST_F(VirtualClock, DelaysAddUpWithoutRealWaiting) {
  const std::uint64_t start = pc::clock::Milliseconds();
  const auto wall = Wall::now();
  // The solver's pacing: 500 bar steps of 10 ms, a button press and the final pause.
  for (int i = 0; i < 500; ++i) pc::clock::Delay(10);
  pc::clock::Delay(500);
  pc::clock::Delay(3000);
  // 500 x 10 + 500 + 3000 = 8500 ms of machine time; the wall clock check below fails if even the
  // last pause were really waited out.
  EXPECT_EQ(pc::clock::Milliseconds() - start, 8500u);
  EXPECT_LT(Wall::now() - wall, std::chrono::milliseconds(500));
}

TEST_F(VirtualClock, TheTimeOfDayIsSettableAndMovesWithTheDelays) {
  // 27 December 2026, 23:59:58 (a Sunday).
  pc::clock::SetStartTime(pc::ThisMachine().block(), 1798415998);
  pc::clock::TimeOfDay t = pc::clock::GetTime();
  EXPECT_EQ(t.hour, 23);
  EXPECT_EQ(t.minute, 59);
  EXPECT_EQ(t.second, 58);
  pc::clock::Delay(1250);
  t = pc::clock::GetTime();
  // 58 s plus 1.25 s gives 59.25 s. The next second passes midnight, so hour, second, day and
  // weekday must all roll over together.
  EXPECT_EQ(t.second, 59);
  EXPECT_EQ(t.hundredths, 25);
  pc::clock::Delay(1000);
  t = pc::clock::GetTime();
  EXPECT_EQ(t.hour, 0);
  EXPECT_EQ(t.second, 0);
  const pc::clock::Date d = pc::clock::GetDate();
  EXPECT_EQ(d.year, 2026);
  EXPECT_EQ(d.month, 12);
  EXPECT_EQ(d.day, 28);
  // Weekdays count from Sunday = 0, so Monday the 28th is 1.
  EXPECT_EQ(d.weekday, 1);
}

TEST_F(VirtualClock, TheBiosTickCountFollowsTheTimeOfDay) {
  pc::clock::SetStartTime(pc::ThisMachine().block(), 3600);  // 01:00:00
  pc::PollPoint();
  const std::uint8_t* b = pc::ThisMachine().block().bios_data + 0x6C;
  // The count is stored low byte first: 65543 is 0x10007, held as 07 00 01 00. The top byte is
  // cast before its shift because a value of 0x80 or more would not fit a signed int.
  const std::uint32_t ticks = b[0] | b[1] << 8 | b[2] << 16 | static_cast<std::uint32_t>(b[3]) << 24;
  EXPECT_EQ(ticks, 65543u);  // 3600 s at 18.2065 ticks a second
  EXPECT_EQ(pc::clock::Ticks(), ticks);
}

TEST_F(VirtualClock, TonesAreLoggedWithTheirLengthsInMachineTime) {
  pc::speaker::Sound(330);
  pc::clock::Delay(100);
  pc::speaker::NoSound();
  pc::speaker::Sound(392);
  pc::clock::Delay(80);
  pc::speaker::Sound(524);  // a new tone ends the one sounding
  pc::clock::Delay(60);
  pc::speaker::NoSound();
  pc::speaker::NoSound();  // silence again logs nothing
  pc::speaker::Sound(100);
  pc::clock::Delay(500);
  // The last tone has no NoSound, so it is closed explicitly at the current time; otherwise its
  // 500 ms would not yet be in the log.
  pc::speaker::EndTone(pc::ThisMachine().block(), pc::clock::Milliseconds());
  EXPECT_EQ(Get("tones.log"), "330\t100\n392\t80\n524\t60\n100\t500\n");
}

class RealClock : public DeviceTest {
 protected:
  void ConfigureMachine(pc::MachineOptions& o) override { o.headless = false; }
};

TEST_F(RealClock, DelaysTakeRealTime) {
  const auto wall = Wall::now();
  const std::uint64_t start = pc::clock::Milliseconds();
  pc::clock::Delay(60);
  EXPECT_GE(Wall::now() - wall, std::chrono::milliseconds(60));
  EXPECT_GE(pc::clock::Milliseconds() - start, 60u);
  // A tick lasts about 54.9 ms, so the wait is at least 1 and, rounded up, stays within 56.
  EXPECT_GE(pc::clock::MsToNextTick(), 1);
  EXPECT_LE(pc::clock::MsToNextTick(), 56);
}

}  // namespace
