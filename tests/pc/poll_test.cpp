/*
 * Exercises polling of the input queue: when a poll counts as idle, how a spinning or waiting
 * program sleeps, and when delivery is held back. Two tests fork, so that one process feeds or
 * switches off the queue while the other polls it. They rely on the queue being shared across the
 * fork.
 */
#include "pc/input/poll.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <ctime>

#include "device_fixture.h"
#include "pc/input/keyboard.h"
#include "pc/input/mouse.h"

namespace {

using pc_test::DeviceTest;

class Poll : public DeviceTest {
 protected:
  void ConfigureMachine(pc::MachineOptions& o) override { o.headless = false; }
  std::uint32_t Idle() { return pc::input::Load(Queue().idle); }
};

// Counts only time spent running, so a sleeping process adds almost nothing to it.
double CpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

TEST_F(Poll, AnEmptyPollReportsIdleOnlyWhenEverythingIsDelivered) {
  const std::uint32_t before = Idle();
  std::uint16_t key = 0;
  EXPECT_FALSE(pc::keyboard::KeyWaiting(key));
  EXPECT_GT(Idle(), before);
  EXPECT_EQ(pc::input::Load(Queue().idle_read), pc::input::Load(Queue().write));
  // A key taken into the buffer but not read keeps the program busy.
  Tap("a");
  pc::mouse::GetStatus();
  // Taken after the poll that fetches the key, so only the second poll is compared.
  const std::uint32_t with_key = Idle();
  pc::mouse::GetStatus();
  EXPECT_EQ(Idle(), with_key);
}

TEST_F(Poll, ASpinningProgramSleepsBetweenTimerTicks) {
  const auto wall = std::chrono::steady_clock::now();
  const double cpu = CpuSeconds();
  std::uint16_t key = 0;
  while (std::chrono::steady_clock::now() - wall < std::chrono::milliseconds(300)) pc::keyboard::KeyWaiting(key);
  EXPECT_LT(CpuSeconds() - cpu, 0.1);  // far below the 0.3 s a busy loop burns
}

TEST_F(Poll, AWaitingProgramWakesAtOnceForAKey) {
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    usleep(20000);
    Tap("Enter");
    // Ends the child here, without the fixture's teardown or the remaining tests.
    _exit(0);
  }
  // The wait would last ten seconds: only the key can end it sooner, however
  // slowly a loaded machine runs the two processes.
  const auto start = std::chrono::steady_clock::now();
  while (pc::keyboard::BufferEmpty() && std::chrono::steady_clock::now() - start < std::chrono::seconds(10)) {
    pc::WaitForInput(10000);
    // Follows the wait so that the key gets from the queue into the buffer the loop tests.
    pc::PollPoint();
  }
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
  waitpid(child, nullptr, 0);
  EXPECT_EQ(pc::keyboard::ReadKey(), 0x1C0D);
}

TEST_F(Poll, NothingIsDeliveredInsideInterruptCode) {
  Tap("x");
  {
    pc::InterruptScope scope;
    EXPECT_FALSE(pc::PollPoint());
    std::uint16_t key = 0;
    EXPECT_FALSE(pc::keyboard::KeyWaiting(key));
  }
  // The scope has ended; the true result shows that the key stayed queued meanwhile.
  EXPECT_TRUE(pc::PollPoint());
}

TEST_F(Poll, ASwitchedOffMachineEndsTheProgramAtItsNextPoll) {
  pc::keyboard::Install();
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The loop has no exit, so the status 0 checked below must come from inside ReadKey.
    for (;;) pc::keyboard::ReadKey();  // waits for ever unless switched off
  }
  usleep(30000);
  pc::input::SwitchOff(Queue());
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace
