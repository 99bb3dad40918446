// The shared machine block: creation, attachment and far addresses.
#include "pc/machine/machine.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

namespace pc {
namespace {

// The written NUL after the last string and the literal's own terminator together form the double
// NUL that ends the environment; copying by sizeof carries both over.
constexpr char kDefaultEnvironment[] = "COMSPEC=C:\\COMMAND.COM\0PATH=C:\\;C:\\SYSTEM\0";

// Serials begin at 1, so a cached serial of 0, as Delay starts with, matches no machine.
std::uint64_t NextSerial() {
  static std::uint64_t serial = 0;
  return ++serial;
}

void CopySetting(char (&field)[kSettingPathSize], const std::string& value) {
  std::memset(field, 0, sizeof field);
  // At most 1023 bytes are copied into the zeroed field, so it stays NUL-terminated; a longer
  // value is cut.
  std::memcpy(field, value.data(), std::min(value.size(), sizeof field - 1));
}

std::string HostCurrentDirectory() {
  char buffer[PATH_MAX];
  if (getcwd(buffer, sizeof buffer) == nullptr) return "/";
  return buffer;
}

std::string ExecutableFolder() {
  char buffer[PATH_MAX];
  const ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
  if (n <= 0) return HostCurrentDirectory();
  // readlink writes no terminating NUL, so the string is built from the returned length.
  std::string path(buffer, static_cast<std::size_t>(n));
  const auto slash = path.rfind('/');
  // A slash at position 0 means the file sits in the root, where substr would give an empty path.
  return slash == 0 ? "/" : path.substr(0, slash);
}

// A path that cannot be resolved, for example because it does not exist, comes back unchanged and
// may still be relative.
std::string RealPath(const std::string& path) {
  char buffer[PATH_MAX];
  if (realpath(path.c_str(), buffer) == nullptr) return path;
  return buffer;
}

}  // namespace

const char* MachineErrorText(MachineError e) {
  switch (e) {
    case MachineError::kOk: return "no error";
    case MachineError::kCannotCreate: return "the machine memory cannot be created";
    case MachineError::kCannotOpen: return "the machine cannot be opened";
    case MachineError::kNotPrivate: return "the machine is accessible to other users";
    case MachineError::kWrongSize: return "the machine has the wrong size";
    case MachineError::kWrongMagic: return "the named file is not a machine";
    case MachineError::kWrongVersion: return "the machine has another layout version";
  }
  return "unknown error";
}

Machine::~Machine() {
  if (block_ != nullptr) munmap(block_, sizeof(MachineBlock));
  if (fd_ >= 0) close(fd_);
  // Only Create sets owned_file_, so a process that merely attached leaves the file in place.
  if (!owned_file_.empty()) unlink(owned_file_.c_str());
}

// Takes over fd: it is closed here when mapping fails, and otherwise by the Machine's destructor.
std::unique_ptr<Machine> Machine::Map(int fd, std::string name, MachineError* error) {
  void* p = mmap(nullptr, sizeof(MachineBlock), PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
  if (p == MAP_FAILED) {
    if (error) *error = MachineError::kCannotOpen;
    close(fd);
    return nullptr;
  }
  std::unique_ptr<Machine> m(new Machine());
  m->block_ = static_cast<MachineBlock*>(p);
  m->fd_ = fd;
  m->name_ = std::move(name);
  m->serial_ = NextSerial();
  return m;
}

std::unique_ptr<Machine> Machine::Create(const MachineOptions& options, MachineError* error) {
  if (error) *error = MachineError::kOk;
  int fd = -1;
  std::string name;
  if (options.file.empty()) {
    // No close-on-exec: the children of the run inherit the descriptor.
    fd = memfd_create("quartex-machine", 0);
  } else {
    fd = open(options.file.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW, 0600);
    name = options.file;
  }
  // Attach demands exactly this state: no permission bits for group or others, and a length equal
  // to the block's size.
  if (fd < 0 || fchmod(fd, 0600) != 0 || ftruncate(fd, sizeof(MachineBlock)) != 0) {
    if (fd >= 0) close(fd);
    if (!options.file.empty()) unlink(options.file.c_str());
    if (error) *error = MachineError::kCannotCreate;
    return nullptr;
  }
  // The descriptor keeps its number in a child that inherits it, so this name still fits there.
  if (name.empty()) name = "fd:" + std::to_string(fd);
  auto m = Map(fd, name, error);
  if (!m) return nullptr;
  if (!options.file.empty()) m->owned_file_ = options.file;

  // Constructing the block in the mapping zeroes plain fields such as the queue counters and
  // clock.initialised, which Clock() reads as not yet started.
  MachineBlock* b = new (m->block_) MachineBlock{};
  std::memcpy(b->header.magic, kMachineMagic, sizeof kMachineMagic);
  b->header.version = kMachineLayoutVersion;
  b->header.block_size = sizeof(MachineBlock);
  ResetAdapter(b->ega);
  b->ega.present = true;
  for (auto& row : b->text.cells)
    for (auto& cell : row) {
      cell[0] = ' ';
      cell[1] = kTextAttribute;
    }
  b->text.attribute = kTextAttribute;
  b->text.cursor_visible = true;
  std::memcpy(b->environment, kDefaultEnvironment, sizeof kDefaultEnvironment);

  RunSettings& s = b->settings;
  CopySetting(s.drive_root, RealPath(options.drive_root.empty() ? HostCurrentDirectory() : options.drive_root));
  // Absolute: a program is started in its own working folder.
  CopySetting(s.program_folder, options.program_folder.empty() ? ExecutableFolder() : RealPath(options.program_folder));
  CopySetting(s.exec_log, options.exec_log);
  CopySetting(s.command_log, options.command_log);
  CopySetting(s.tone_log, options.tone_log);
  CopySetting(s.printer_file, options.printer_file);
  CopySetting(s.page_folder, options.page_folder);
  s.headless = options.headless;
  s.heap_budget = options.heap_budget;
  return m;
}

std::unique_ptr<Machine> Machine::Attach(std::string_view name, MachineError* error) {
  const auto fail = [&](MachineError e, int fd) -> std::unique_ptr<Machine> {
    if (error) *error = e;
    if (fd >= 0) close(fd);
    return nullptr;
  };
  if (error) *error = MachineError::kOk;
  int fd = -1;
  const std::string text(name);
  if (text.rfind("fd:", 0) == 0) {
    char* end = nullptr;
    const long n = std::strtol(text.c_str() + 3, &end, 10);
    // Refuses a name without digits ("fd:"), with trailing characters ("fd:5x"), or with a number
    // outside the range of int.
    if (end == text.c_str() + 3 || *end != '\0' || n < 0 || n > INT_MAX) return fail(MachineError::kCannotOpen, -1);
    // A descriptor of our own, so that closing it never closes the inherited one twice.
    fd = fcntl(static_cast<int>(n), F_DUPFD_CLOEXEC, 3);
  } else {
    fd = open(text.c_str(), O_RDWR | O_NOFOLLOW | O_CLOEXEC);
  }
  if (fd < 0) return fail(MachineError::kCannotOpen, -1);
  struct stat st {};
  if (fstat(fd, &st) != 0) return fail(MachineError::kCannotOpen, fd);
  // Any group or other bit is enough to refuse: mode 0640 leaves 040 after the mask.
  if (st.st_uid != geteuid() || (st.st_mode & 077) != 0) return fail(MachineError::kNotPrivate, fd);
  // The size is checked before mapping, because touching mapped pages beyond the end of a file
  // raises SIGBUS.
  if (static_cast<std::size_t>(st.st_size) != sizeof(MachineBlock)) {
    // A block of another size is either not a machine or one of another layout.
    MachineHeader header{};
    if (pread(fd, &header, sizeof header, 0) == static_cast<ssize_t>(sizeof header) &&
        std::memcmp(header.magic, kMachineMagic, sizeof kMachineMagic) == 0)
      return fail(MachineError::kWrongVersion, fd);
    return fail(MachineError::kWrongSize, fd);
  }
  // The machine keeps the name it was given, not the duplicate's number: the duplicate closes on
  // exec, while the inherited descriptor stays open for further children.
  auto m = Map(fd, text, error);
  if (!m) return nullptr;
  const MachineHeader& h = m->block_->header;
  // From here on a failed check just drops m, whose destructor unmaps the block and closes the
  // descriptor.
  if (std::memcmp(h.magic, kMachineMagic, sizeof kMachineMagic) != 0) {
    if (error) *error = MachineError::kWrongMagic;
    return nullptr;
  }
  if (h.version != kMachineLayoutVersion || h.block_size != sizeof(MachineBlock)) {
    if (error) *error = MachineError::kWrongVersion;
    return nullptr;
  }
  // The flag is taken once and cleared, so that the next program to attach does not mistake it for
  // its own.
  m->stdout_redirected_ = m->block_->child_stdout_redirected != 0;
  m->block_->child_stdout_redirected = 0;
  return m;
}

std::uint8_t* Machine::Resolve(FarPtr address, std::size_t size) {
  const std::uint32_t linear = address.Linear();
  const auto inside = [&](std::uint32_t base, std::size_t length) {
    // Checking size against length first keeps length - size from wrapping. For 0040:006C and 4
    // bytes, linear is 46Ch, its distance from the base is 6Ch (108), and 108 <= 256 - 4 passes.
    return linear >= base && size <= length && linear - base <= length - size;
  };
  const std::uint32_t bios_base = std::uint32_t{kBiosDataSegment} << 4;
  if (inside(bios_base, kBiosDataSize)) return block_->bios_data + (linear - bios_base);
  const std::uint32_t arena_base = std::uint32_t{kArenaSegment} << 4;
  if (inside(arena_base, kArenaSize)) return block_->arena + (linear - arena_base);
  return nullptr;
}

FarPtr Machine::ArenaAllocate(std::uint32_t size) {
  // Rounds up to a paragraph: with 21 bytes used, start is 32 and the segment returned is 1002h.
  // Nothing is ever given back, as arena_used only grows.
  const std::uint32_t start = (block_->arena_used + 15u) & ~15u;
  if (size == 0 || start > kArenaSize || size > kArenaSize - start) return {};
  block_->arena_used = start + size;
  std::memset(block_->arena + start, 0, size);
  return {static_cast<std::uint16_t>(kArenaSegment + start / 16), 0};
}

namespace {
// Constant-initialised, so that the look-up on every poll needs no guard.
std::unique_ptr<Machine> current_machine;
}  // namespace

namespace machine_detail {
Machine* current = nullptr;

Machine& AttachOrCreate() {
  MachineError error = MachineError::kOk;
  // An empty variable counts as unset. A named machine that cannot be attached ends the program
  // instead of falling back to a new one, which would share nothing with the rest of the run.
  if (const char* name = std::getenv(kMachineVariable); name != nullptr && *name != '\0') {
    current_machine = Machine::Attach(name, &error);
  } else {
    current_machine = Machine::Create(MachineOptions{}, &error);
  }
  if (!current_machine) {
    std::fprintf(stderr, "QUARTEX: %s\n", MachineErrorText(error));
    std::exit(1);
  }
  current = current_machine.get();
  return *current;
}
}  // namespace machine_detail

void InstallMachine(std::unique_ptr<Machine> machine) {
  // The assignment destroys the former machine, so references into its block must not be used
  // afterwards. Installing null makes the next ThisMachine call attach or create again.
  current_machine = std::move(machine);
  machine_detail::current = current_machine.get();
}

}  // namespace pc
