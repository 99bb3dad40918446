// Support of the fuzz targets.
#include "fuzz/support/fuzz_support.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>

#include <fcntl.h>
#include <unistd.h>

#include "pc/dos/dos.h"
#include "pc/video/ega.h"
#include "pc/input/input_queue.h"
#include "pc/input/key_table.h"
#include "pc/input/poll.h"
#include "pc/machine/machine.h"
#include "pc/dos/run_error.h"

namespace fuzz {
namespace fs = std::filesystem;

void Fail(std::string_view what) {
  // The view need not end in a zero byte, so its length is passed along. The text goes to stderr
  // because UseMachine sends stdout to /dev/null.
  std::fprintf(stderr, "\n== fuzz finding: %.*s\n", static_cast<int>(what.size()), what.data());
  std::fflush(stderr);
  // An abort runs no static destructors, so the scratch folder of a run that ends here stays on
  // the disk.
  std::abort();
}

std::vector<std::span<const std::uint8_t>> SplitFiles(const std::uint8_t* data, std::size_t size,
                                                      std::size_t count) {
  std::vector<std::span<const std::uint8_t>> files;
  const std::string_view all(reinterpret_cast<const char*>(data), size);
  std::size_t start = 0;
  // One place is kept for the last file, which takes the rest, further separators included. With
  // count 3 and a single separator the loop ends early, and the result is two files and an empty
  // one. The spans point into data and are valid only as long as it is.
  while (files.size() + 1 < count) {
    const std::size_t at = all.find(kFileSeparator, start);
    if (at == std::string_view::npos) break;
    files.emplace_back(data + start, at - start);
    start = at + kFileSeparator.size();
  }
  files.emplace_back(data + start, size - start);
  while (files.size() < count) files.emplace_back();
  return files;
}

namespace {

// The exception unwinds out of the program's code to UntilStop, which turns it into the code;
// outside UntilStop nothing here catches it.
[[noreturn]] void ThrowStop(int code) { throw Stopped{code}; }

// The user of a fuzz run answers every wait for input with Esc: it closes a
// message, ends a window's wait and, at a stop check, stops the program.
void PressEsc() {
  pc::InputQueue& q = pc::ThisMachine().block().input;
  pc::input::Push(q, {pc::kHostKeyDown, pc::keys::kScanEsc, 0, 0, 0, 0});
  pc::input::Push(q, {pc::kHostKeyUp, pc::keys::kScanEsc, 0, 0, 0, 0});
}

// The drive's root is a folder of its own inside the scratch folder, so
// that a target can tell whether anything reached past the root.
struct ScratchDrive {
  fs::path scratch;
  fs::path root;
  ScratchDrive() {
    // mkdtemp writes the final name over the X's, so the pattern has to be a writable array.
    char pattern[] = "/tmp/quartex-fuzz-XXXXXX";
    if (mkdtemp(pattern) == nullptr) Fail("no scratch folder for the drive");
    scratch = fs::canonical(pattern);
    root = scratch / "drive";
    fs::create_directory(root);
  }
  ~ScratchDrive() {
    // The overload with an error code keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    fs::remove_all(scratch, ec);
  }
};

ScratchDrive& Drive() {
  static ScratchDrive drive;
  return drive;
}

}  // namespace

void UseMachine() {
  // The initializer of a static runs once per process, so later calls cost nothing. It uses
  // Drive() directly: DriveRoot() calls UseMachine() and would enter this initialization again
  // while it is still running.
  static const bool made = [] {
    pc::MachineOptions options;
    options.drive_root = Drive().root.string();
    options.program_folder = (Drive().scratch / "programs").string();  // none: no program of the suite runs
    auto machine = pc::Machine::Create(options);
    if (!machine) Fail("no machine");
    pc::InstallMachine(std::move(machine));
    pc::SetRunErrorStop(ThrowStop);
    pc::SetIdleAnswer(PressEsc);
    // What the programs write to the console would also go to the host's output.
    const int null = open("/dev/null", O_WRONLY);
    if (null >= 0) dup2(null, STDOUT_FILENO);
    return true;
  }();
  (void)made;
}

const fs::path& DriveRoot() {
  UseMachine();
  return Drive().root;
}

void ClearDrive() {
  UseMachine();
  std::error_code ec;
  // Only the entries are removed, never the root itself, since the machine was created with that
  // path.
  for (const auto& entry : fs::directory_iterator(Drive().root, ec)) {
    // A folder without owner rights could not be emptied, so they are added first. Errors are
    // ignored, and an entry that still cannot be removed stays.
    fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(entry.path(), ec);
  }
  // The current directory may have been one of the folders just removed.
  pc::dos::ChangeDirectory("C:\\");
}

void PutFile(const std::string& relative, std::span<const std::uint8_t> bytes) {
  // The name must not begin with a slash, because joining an absolute path would drop the drive's
  // root.
  const fs::path p = DriveRoot() / relative;
  fs::create_directories(p.parent_path());
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

void PutFile(const std::string& relative, std::string_view bytes) {
  PutFile(relative, std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
}

std::string ReadHostFile(const fs::path& path) {
  // A file that fails to open yields no characters, so a missing file and an empty one look the
  // same to the caller.
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

const fs::path& ScratchFolder() {
  UseMachine();
  return Drive().scratch;
}

ScreenGuard::ScreenGuard(const pc::EgaState& state)
    : planes_(&state.planes[0][0], &state.planes[0][0] + 4 * pc::kPlaneSize) {}

// The sides are clamped to the screen so that a rectangle partly off it still works. One wholly to
// the left, such as x1 = -20 and x2 = -5, gives left 0 and right -1, which leaves it no columns.
bool ScreenGuard::ChangedOutside(const pc::EgaState& state, int x1, int y1, int x2, int y2) const {
  constexpr std::size_t kRowBytes = pc::kScreenWidth / 8;
  constexpr std::size_t kPageBytes = kRowBytes * pc::kScreenHeight;
  // Inside the rectangle's rows, the bytes between its edge bytes are wholly
  // inside; the edge bytes are inside by a mask of their bits.
  const int left = std::clamp(x1, 0, pc::kScreenWidth), right = std::clamp(x2, -1, pc::kScreenWidth - 1);
  const std::size_t first = static_cast<std::size_t>(left / 8), last = static_cast<std::size_t>(std::max(right, 0) / 8);
  // The highest bit is the leftmost pixel. For x1 = 10 and x2 = 20 the first byte is 1 with mask
  // 0x3F, pixels 10 to 15, and the last is 2 with mask 0xF8, pixels 16 to 20.
  std::uint8_t first_mask = static_cast<std::uint8_t>(0xFF >> (left % 8));
  std::uint8_t last_mask = static_cast<std::uint8_t>(0xFF << (7 - std::max(right, 0) % 8));
  // When both edges share a byte, only the bits common to both masks are inside: 10 to 13 gives
  // 0x3F and 0xFC, so 0x3C.
  if (first == last) first_mask = last_mask = static_cast<std::uint8_t>(first_mask & last_mask);
  const bool has_columns = left <= right;
  for (int p = 0; p < 4; ++p) {
    const std::uint8_t* before = planes_.data() + static_cast<std::size_t>(p) * pc::kPlaneSize;
    const std::uint8_t* now = state.planes[p];
    // Memory past the visible page is outside whatever the rectangle is, so a single changed byte
    // there is enough.
    if (std::memcmp(before + kPageBytes, now + kPageBytes, pc::kPlaneSize - kPageBytes) != 0) return true;
    for (int y = 0; y < pc::kScreenHeight; ++y) {
      const std::uint8_t* b = before + static_cast<std::size_t>(y) * kRowBytes;
      const std::uint8_t* n = now + static_cast<std::size_t>(y) * kRowBytes;
      // Rows above or below the rectangle must match whole, as must every row when it has no
      // columns; first may then lie past the row's end and must not be used.
      if (!has_columns || y < y1 || y > y2) {
        if (std::memcmp(b, n, kRowBytes) != 0) return true;
        continue;
      }
      if (std::memcmp(b, n, first) != 0) return true;
      if (std::memcmp(b + last + 1, n + last + 1, kRowBytes - last - 1) != 0) return true;
      // The exclusive or leaves the changed bits, and the inverted mask keeps those outside the
      // rectangle.
      if (((b[first] ^ n[first]) & ~first_mask) != 0) return true;
      if (((b[last] ^ n[last]) & ~last_mask) != 0) return true;
    }
  }
  return false;
}

fs::path InstalledSystem() { return fs::path(QUARTEX_BUILD_DIR) / "install" / "SYSTEM"; }

}  // namespace fuzz
