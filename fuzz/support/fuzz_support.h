// What the fuzz targets share: the check that turns a broken property into a
// finding, the runtime's error stop as a clean end of one input, inputs that
// carry several files, and a headless machine over a scratch drive.
//
//   extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
//     const auto files = fuzz::SplitFiles(data, size, 2);
//     ... FUZZ_CHECK(decoded == original, "the file reads back as written");
//     return 0;
//   }
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace pc {
struct EgaState;
}

namespace fuzz {

// A finding: says which property failed and aborts, so that libFuzzer keeps
// the input that shows it.
[[noreturn]] void Fail(std::string_view what);

#define FUZZ_CHECK(condition, what) \
  ((condition) ? static_cast<void>(0) : ::fuzz::Fail(std::string(what) + "  [" #condition "]"))

// The runtime's error stop inside a target: thrown in place of the exit.
struct Stopped {
  int code;
};

// Runs f; the code of the runtime error stop that ended it, nothing when it
// ran to its end.
template <typename F>
std::optional<int> UntilStop(F&& f) {
  try {
    f();
  } catch (const Stopped& stop) {
    return stop.code;
  }
  return std::nullopt;
}

// The bytes of an input as a list of files, separated by kFileSeparator;
// missing files are empty and whatever follows the last separator counted
// belongs to the last file.
inline constexpr std::string_view kFileSeparator = "\n=QXFILE=\n";
std::vector<std::span<const std::uint8_t>> SplitFiles(const std::uint8_t* data, std::size_t size,
                                                      std::size_t count);

inline std::string_view Text(std::span<const std::uint8_t> bytes) {
  return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

// The machine of this process, made on first use: headless, its drive a
// fresh scratch folder (removed when the process ends), the current
// directory the drive's root, and the error stop turned into Stopped.
void UseMachine();
const std::filesystem::path& DriveRoot();
// The folder that holds the drive's root and nothing a program may reach.
const std::filesystem::path& ScratchFolder();
// Removes everything below the drive's root and goes back to the root.
void ClearDrive();
void PutFile(const std::string& relative, std::span<const std::uint8_t> bytes);
void PutFile(const std::string& relative, std::string_view bytes);
// A host file's bytes, empty when it cannot be read.
std::string ReadHostFile(const std::filesystem::path& path);
// The adapter's planes before a drawing, to tell where the drawing went.
class ScreenGuard {
 public:
  explicit ScreenGuard(const pc::EgaState& state);
  // Whether a pixel of the visible page outside the rectangle (corners
  // included), or a byte of video memory past the visible page, changed.
  bool ChangedOutside(const pc::EgaState& state, int x1, int y1, int x2, int y2) const;

 private:
  std::vector<std::uint8_t> planes_;
};

// The installation the fuzz build laid out (SYSTEM, with DATA and the shipped files).
std::filesystem::path InstalledSystem();

}  // namespace fuzz
