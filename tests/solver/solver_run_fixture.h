// The solver run in process on a headless machine: the shipped knowledge
// base in DATA, the small task in b1.tmp and the server's block holding the
// shell and, above it, the solver.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "cp866/cp866.h"
#include "formats/request_block.h"
#include "pc/machine/clock.h"
#include "pc/machine/interrupts.h"
#include "pc/video/program_screen.h"
#include "tests/pc/device_fixture.h"
#include "toolkit/bitmap_text.h"

namespace solver_test {

namespace fs = std::filesystem;

constexpr int kShell = 1, kSolver = 2, kViewer = 3;

inline std::filesystem::path SmallTaskPath() {
  return std::filesystem::path(QUARTEX_SOURCE_DIR) / "tests" / "solver" / "fixtures" / "small_task_b1.tmp";
}

class SolverRunTest : public pc_test::DeviceTest {
 protected:
  void ConfigureMachine(pc::MachineOptions& o) override { o.tone_log = (root_ / "tones.log").string(); }
  void SetUp() override {
    DeviceTest::SetUp();
    fs::copy(fs::path(QUARTEX_BUILD_DIR) / "install" / "SYSTEM" / "DATA", root_ / "DATA", fs::copy_options::recursive);
    Put("b1.tmp", Read(SmallTaskPath()));
    const pc::FarPtr address = pc::ThisMachine().ArenaAllocate(formats::kRequestBlockSize);
    std::uint8_t* bytes = pc::ThisMachine().Resolve(address, formats::kRequestBlockSize);
    block_.emplace(std::span<std::uint8_t, formats::kRequestBlockSize>(bytes, formats::kRequestBlockSize));
    block_->WriteSignature();
    block_->SetCount(2);
    block_->SetProgram(1, kShell);
    block_->SetProgram(2, kSolver);
    pc::SetDataVector(pc::kServerVector, address);
  }
  static std::string Read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // A task with the given formulas (code page 866) in place of the small task's two.
  void PutTask(const std::vector<std::string>& formulas) {
    std::string task = Read(SmallTaskPath());
    task = task.substr(0, task.find("2  {") == std::string::npos ? task.size() : task.rfind("2  {"));
    task += std::to_string(formulas.size()) + "  {formulas}\r\n";
    for (const std::string& f : formulas) task += f + "\r\n";
    Put("b1.tmp", task);
  }
  void StartClockAt(std::int64_t seconds) {
    pc::ThisMachine().block().clock.virtual_ms = 0;
    pc::ThisMachine().block().clock.runner_ms = 0;
    pc::clock::SetStartTime(pc::ThisMachine().block(), seconds);
  }
  // Presses Esc once the run waits for input, as a user who has read the
  // window does; until then the run's polls find nothing. The thread ends
  // when it has pressed or when it is dropped.
  std::jthread EscWhenIdle() {
    pc::InputQueue& q = Queue();
    const std::uint32_t seen = pc::input::Load(q.idle);
    return std::jthread([this, &q, seen](std::stop_token stop) {
      while (!stop.stop_requested()) {
        if (pc::input::Load(q.idle) != seen) {
          Tap("Esc");
          return;
        }
        pc::input::WaitWhile(q.idle, seen, 20);
      }
    });
  }
  // Nothing written and nothing pushed: the server runs the shell again.
  void ExpectEarlyEnd(const std::string& why) {
    EXPECT_FALSE(Exists("b2.tmp")) << why;
    EXPECT_FALSE(Exists("b2(dskr).tmp")) << why;
    EXPECT_EQ(block_->Program(2), kSolver) << why;
    EXPECT_EQ(block_->Count(), 2) << why;
  }
  // The pixels of a line of text on the screen, from x, as many characters
  // as text has, and the same text drawn opaque by the bitmap font on a
  // fresh adapter: equal when the screen shows the text.
  static std::string ScreenLine(int x, int y, std::size_t characters) {
    std::string out;
    for (int r = 0; r < toolkit::kGlyphHeight; ++r)
      for (int c = 8 * (x / 8 + 1); c < 8 * (x / 8 + 1) + 8 * static_cast<int>(characters); ++c)
        out += "0123456789abcdef"[pc::ThisEga().PixelAt(0, c, y + r)];
    return out;
  }
  static std::string DrawnLine(int x, int y, std::string_view text) {
    auto state = std::make_unique<pc::EgaState>();
    pc::ResetAdapter(*state);
    pc::Ega ega(*state);
    toolkit::BitmapText writer(ega);
    writer.DrawTextOpaque(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), text);
    std::string out;
    for (int r = 0; r < toolkit::kGlyphHeight; ++r)
      for (int c = 8 * (x / 8 + 1); c < 8 * (x / 8 + 1) + 8 * static_cast<int>(text.size()); ++c)
        out += "0123456789abcdef"[ega.PixelAt(0, c, y + r)];
    return out;
  }
  void ExpectLine(int x, int y, std::string_view text) {
    EXPECT_EQ(ScreenLine(x, y, text.size()), DrawnLine(x, y, text)) << text;
  }

  std::optional<formats::RequestBlockView> block_;
};

}  // namespace solver_test
