// The shared state of one emulated PC: a block of memory mapped by every
// process of a run (adapter, text screen, BIOS data, data vectors, the
// conventional-memory arena, the DOS environment and the run settings).
// Children find it through one environment variable; a program started
// without one creates its own.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "pc/machine/device_state.h"
#include "pc/video/ega.h"

namespace pc {

// Bumped whenever MachineBlock changes; a process refuses a block of another version.
inline constexpr std::uint32_t kMachineLayoutVersion = 4;
inline constexpr char kMachineMagic[8] = {'Q', 'T', 'X', 'M', 'A', 'C', 'H', 0};
// The environment variable that names the machine of a run: "fd:N" or a file path.
inline constexpr const char* kMachineVariable = "QUARTEX_MACHINE";

// A real-mode far address.
struct FarPtr {
  std::uint16_t segment = 0;
  std::uint16_t offset = 0;
  std::uint32_t Linear() const { return (std::uint32_t{segment} << 4) + offset; }
  std::uint32_t Packed() const { return (std::uint32_t{segment} << 16) | offset; }
  static FarPtr FromPacked(std::uint32_t v) {
    return {static_cast<std::uint16_t>(v >> 16), static_cast<std::uint16_t>(v & 0xFFFF)};
  }
  bool IsNull() const { return segment == 0 && offset == 0; }
  friend bool operator==(FarPtr a, FarPtr b) { return a.Packed() == b.Packed(); }
};

// The 80x25 text-mode screen: character (code page 866) and attribute per cell.
inline constexpr int kTextColumns = 80;
inline constexpr int kTextRows = 25;
inline constexpr std::uint8_t kTextAttribute = 0x07;  // light grey on black

struct TextScreen {
  std::uint8_t cells[kTextRows][kTextColumns][2];  // [row][column]{character, attribute}
  std::uint8_t cursor_row;
  std::uint8_t cursor_column;
  std::uint8_t attribute;  // attribute of characters written by the console
  bool cursor_visible;
};

// The BIOS data area at segment 0040h (256 bytes, offsets as on the PC:
// shift flags at 17h-18h, keyboard buffer head and tail at 1Ah/1Ch, the
// buffer at 1Eh-3Dh).
inline constexpr std::uint16_t kBiosDataSegment = 0x0040;
inline constexpr std::size_t kBiosDataSize = 256;

// The conventional-memory arena: linear addresses from segment kArenaSegment,
// reached by far addresses.
inline constexpr std::uint16_t kArenaSegment = 0x1000;
inline constexpr std::uint32_t kArenaSize = 0x10000;

inline constexpr std::size_t kEnvironmentSize = 1024;
inline constexpr std::size_t kSettingPathSize = 1024;

// What a run fixes for all its programs. Paths are host paths (UTF-8),
// NUL-terminated; an empty log path means no log.
struct RunSettings {
  char drive_root[kSettingPathSize];      // the host folder that is drive C:
  char program_folder[kSettingPathSize];  // where the suite's executables are
  char exec_log[kSettingPathSize];        // program, arguments, directory, exit code
  char command_log[kSettingPathSize];     // the command lines the interpreter runs
  char tone_log[kSettingPathSize];
  char printer_file[kSettingPathSize];
  char page_folder[kSettingPathSize];     // where each print job's pages go as a PDF; empty: nowhere
  bool headless;
  std::uint32_t heap_budget;  // bytes of heap a program gets; 0 for the default
};

struct MachineHeader {
  char magic[8];
  std::uint32_t version;
  std::uint32_t block_size;
};

struct MachineBlock {
  MachineHeader header;
  EgaState ega;
  TextScreen text;
  std::uint8_t bios_data[kBiosDataSize];
  // Keyboard buffer and shift flags live in bios_data; the device units own these.
  InputQueue input;
  MouseState mouse;
  ClockState clock;
  SpeakerState speaker;
  PrinterState printer;
  // The interrupt-vector table for data pointers (far addresses, packed).
  std::uint32_t data_vectors[256];
  std::uint32_t arena_used;  // bytes handed out from the start of the arena
  std::uint8_t arena[kArenaSize];
  // The DOS environment: NAME=value strings, each NUL-ended, then one more NUL.
  char environment[kEnvironmentSize];
  RunSettings settings;
  // Set by Exec just before a child starts: its standard output is a file.
  // The child takes it over at attach and clears it.
  std::uint8_t child_stdout_redirected;
  // How many programs the running one is nested in (0: the first of the run);
  // Exec counts it up while its child runs.
  std::int32_t exec_depth;
};

enum class MachineError {
  kOk,
  kCannotCreate,   // the host refused the memory or file
  kCannotOpen,     // the named machine does not exist or cannot be mapped
  kNotPrivate,     // readable or writable by others than the owner
  kWrongSize,
  kWrongMagic,
  kWrongVersion,
};
const char* MachineErrorText(MachineError e);

// Settings for a new machine; empty strings take the defaults (drive root:
// the host's current directory; program folder: beside the running executable).
struct MachineOptions {
  std::string drive_root;
  std::string program_folder;
  std::string exec_log;
  std::string command_log;
  std::string tone_log;
  std::string printer_file;
  std::string page_folder;
  bool headless = true;
  std::uint32_t heap_budget = 0;
  // A host file to hold the block (owner-only, removed when this machine
  // ends); empty for an anonymous memory file.
  std::string file;
};

class Machine {
 public:
  ~Machine();
  Machine(const Machine&) = delete;
  Machine& operator=(const Machine&) = delete;

  // A fresh machine: adapter reset, text screen blank, default environment.
  static std::unique_ptr<Machine> Create(const MachineOptions& options, MachineError* error = nullptr);
  // Maps the machine a name ("fd:N" or a path) refers to, after checking
  // owner, size, magic and layout version.
  static std::unique_ptr<Machine> Attach(std::string_view name, MachineError* error = nullptr);

  MachineBlock& block() { return *block_; }
  const MachineBlock& block() const { return *block_; }
  RunSettings& settings() { return block_->settings; }
  Ega ega() { return Ega(block_->ega); }
  TextScreen& text() { return block_->text; }

  // The value of kMachineVariable that lets a child attach to this machine.
  const std::string& name() const { return name_; }
  // Distinguishes the machines one process has used (per-process state keyed on it).
  std::uint64_t serial() const { return serial_; }
  // Whether this process's standard output was redirected to a file by its parent.
  bool inherited_stdout_redirected() const { return stdout_redirected_; }

  // Bytes of the machine at a far address: the BIOS data area or the arena.
  // Null when [address, address + size) is not wholly inside one of them.
  std::uint8_t* Resolve(FarPtr address, std::size_t size);

  FarPtr DataVector(std::uint8_t n) const { return FarPtr::FromPacked(block_->data_vectors[n]); }
  void SetDataVector(std::uint8_t n, FarPtr p) { block_->data_vectors[n] = p.Packed(); }

  // size bytes of the arena at a paragraph boundary (offset 0), zeroed;
  // a null address when the arena is full.
  FarPtr ArenaAllocate(std::uint32_t size);

 private:
  Machine() = default;
  static std::unique_ptr<Machine> Map(int fd, std::string name, MachineError* error);

  MachineBlock* block_ = nullptr;
  int fd_ = -1;
  std::string name_;
  std::string owned_file_;  // removed by the destructor
  std::uint64_t serial_ = 0;
  bool stdout_redirected_ = false;
};

// The machine of the current process: the one named by kMachineVariable,
// or a new one with default settings when none was inherited. A machine of
// another layout version, or one that cannot be mapped, ends the program.
namespace machine_detail {
extern Machine* current;  // the process's machine, owned in machine.cpp
Machine& AttachOrCreate();
}  // namespace machine_detail
// Inline: every poll point looks the machine up.
inline Machine& ThisMachine() {
  return machine_detail::current != nullptr ? *machine_detail::current : machine_detail::AttachOrCreate();
}
// Replaces the current process's machine (test fixtures, the test runner).
void InstallMachine(std::unique_ptr<Machine> machine);

}  // namespace pc
