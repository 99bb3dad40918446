// Speaker tones and their log.
#include "pc/machine/speaker.h"

#include <atomic>
#include <cstdio>

#include "pc/machine/clock.h"

namespace pc::speaker {
namespace {

// An empty path turns the log off. The file is opened for appending and closed again for each
// tone; if it cannot be opened, the line is dropped.
void Log(const MachineBlock& m, std::uint32_t hz, std::uint64_t ms) {
  const char* path = m.settings.tone_log;
  if (*path == '\0') return;
  if (std::FILE* f = std::fopen(path, "a")) {
    std::fprintf(f, "%u\t%llu\n", hz, static_cast<unsigned long long>(ms));
    std::fclose(f);
  }
}

void Start(MachineBlock& m, std::uint32_t hz, std::uint64_t now) {
  // The old tone must end before start_ms is overwritten, since its length is measured from that
  // field.
  EndTone(m, now);
  m.speaker.start_ms = now;
  std::atomic_ref<std::uint32_t>(m.speaker.hz).store(hz, std::memory_order_release);
}

}  // namespace

void EndTone(MachineBlock& m, std::uint64_t now) {
  // The exchange reads and silences in one step, so a second call finds 0 and logs nothing.
  const std::uint32_t hz = std::atomic_ref<std::uint32_t>(m.speaker.hz).exchange(0);
  if (hz != 0) Log(m, hz, now >= m.speaker.start_ms ? now - m.speaker.start_ms : 0);
}

void Sound(unsigned hz) { Start(ThisMachine().block(), hz, clock::Milliseconds()); }

void NoSound() { Start(ThisMachine().block(), 0, clock::Milliseconds()); }

}  // namespace pc::speaker
