// The sound signals as the speaker's tone log records them.
#include "kbedit/sounds.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "pc/machine/clock.h"
#include "pc/machine/speaker.h"
#include "tests/pc/device_fixture.h"

namespace kbedit {
namespace {

// Plays the editor's sound signals on a test machine and checks them against the tone log, which
// holds a frequency and a length in milliseconds for each tone. The fixture directs the log to a
// file in the test's own directory, and Tones ends the running tone before it parses that file. A
// test must therefore play its sounds and take its clock readings before it calls Tones.
struct Tone {
  unsigned hz;
  unsigned ms;
};

class Sounds : public pc_test::DeviceTest {
 protected:
  void ConfigureMachine(pc::MachineOptions& o) override { o.tone_log = (root_ / "tones.log").string(); }

  // The tones played, and that the speaker is silent after them.
  std::vector<Tone> Tones() {
    pc::speaker::EndTone(pc::ThisMachine().block(), pc::clock::Milliseconds());
    std::vector<Tone> tones;
    std::istringstream in(Get("tones.log"));
    Tone t{};
    while (in >> t.hz >> t.ms) tones.push_back(t);
    return tones;
  }
  static unsigned TotalMs(const std::vector<Tone>& tones) {
    unsigned total = 0;
    for (const auto& t : tones) total += t.ms;
    return total;
  }
};

TEST_F(Sounds, WarbleAlternatesAroundAThousandHertz) {
  const auto start = pc::clock::Milliseconds();
  WarbleSound();
  const auto elapsed = pc::clock::Milliseconds() - start;
  const auto tones = Tones();
  ASSERT_EQ(tones.size(), 1002u);
  for (std::size_t k = 0; k < tones.size(); k += 2) {
    // The lower tone climbs from 500 to 599 and starts over, and its partner mirrors it around
    // 1000. Pair 0 is 500 and 1500, pair 1 is 501 and 1499, pair 100 is 500 and 1500 again.
    const unsigned t = static_cast<unsigned>((1000 + k / 2) % 100 + 500);
    ASSERT_EQ(tones[k].hz, t) << k;
    ASSERT_EQ(tones[k + 1].hz, 2000 - t) << k;
  }
  // 1002 delays of 151 steps: 454 ms of machine time, all of it sounding.
  EXPECT_NEAR(static_cast<double>(elapsed), 1002 * 151 * kDelayStepMicros / 1000.0, 1.0);
  // Equal sums mean there was no pause between the tones.
  EXPECT_EQ(TotalMs(tones), elapsed);
}

TEST_F(Sounds, SweepsRunEveryFrequencyOnceThenStop) {
  RisingSweep();
  FallingSweep();
  const auto tones = Tones();
  // From 5 to 1500 inclusive is 1496 frequencies. The rise ends on 1500 and the fall begins on it,
  // and the log keeps these as two tones.
  ASSERT_EQ(tones.size(), 2u * 1496);
  for (unsigned k = 0; k < 1496; ++k) {
    ASSERT_EQ(tones[k].hz, 5 + k);
    ASSERT_EQ(tones[1496 + k].hz, 1500 - k);
  }
  EXPECT_EQ(std::atomic_ref<std::uint32_t>(pc::ThisMachine().block().speaker.hz).load(), 0u);
}

}  // namespace
}  // namespace kbedit
