// Sound signals: tones of the speaker held by the step delay.
#include "kbedit/sounds.h"

#include "pc/machine/clock.h"
#include "pc/machine/speaker.h"

namespace kbedit {

namespace {

// Steps of the delay loop add up to whole milliseconds of machine time; the
// rest carries over to the next delay.
unsigned pending_micros = 0;

void Sweep(int from, int to, unsigned steps) {
  const int step = from < to ? 1 : -1;
  for (int hz = from;; hz += step) {
    pc::speaker::Sound(static_cast<unsigned>(hz));
    CountDelay(steps);
    if (hz == to) break;
  }
  pc::speaker::NoSound();
}

}  // namespace

void CountDelay(unsigned count) {
  pending_micros += (count + 1) * kDelayStepMicros;
  if (pending_micros >= 1000) {
    pc::clock::Delay(pending_micros / 1000);
    pending_micros %= 1000;
  }
}

void WarbleSound() {
  for (int i = 1000; i <= 1500; ++i) {
    const int t = i % 100 + 500;
    pc::speaker::Sound(static_cast<unsigned>(t));
    CountDelay(150);
    pc::speaker::Sound(static_cast<unsigned>(2000 - t));
    CountDelay(150);
  }
  pc::speaker::NoSound();
}

void RisingSweep() { Sweep(5, 1500, 5); }
void FallingSweep() { Sweep(1500, 5, 2); }

}  // namespace kbedit
