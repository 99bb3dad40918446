// Drive C: over a host folder. Walks DOS paths from the drive root one
// directory descriptor at a time, never following a symbolic link, and
// shows only the host entries whose names are DOS 8.3 names. Holds the
// per-process DOS state (current directory, open-file count).
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "pc/dos/dos_name.h"

namespace pc::dos {

// A host descriptor closed when it goes out of scope.
class UniqueFd {
 public:
  UniqueFd() = default;
  explicit UniqueFd(int fd) : fd_(fd) {}
  ~UniqueFd() { Reset(); }
  UniqueFd(UniqueFd&& o) noexcept : fd_(o.Release()) {}
  UniqueFd& operator=(UniqueFd&& o) noexcept {
    if (this != &o) { Reset(); fd_ = o.Release(); }
    return *this;
  }
  int get() const { return fd_; }
  int Release() { int f = fd_; fd_ = -1; return f; }
  void Reset(int fd = -1);

 private:
  int fd_ = -1;
};

// File attribute bits.
inline constexpr std::uint8_t kReadOnly = 0x01;
inline constexpr std::uint8_t kHidden = 0x02;
inline constexpr std::uint8_t kSysFile = 0x04;
inline constexpr std::uint8_t kVolumeId = 0x08;
inline constexpr std::uint8_t kDirectory = 0x10;
inline constexpr std::uint8_t kArchive = 0x20;
inline constexpr std::uint8_t kAnyFile = 0x3F;

struct DriveEntry {
  std::string host_name;
  DosName dos;
  bool directory = false;
  bool symlink = false;
  std::uint8_t attributes = 0;
  std::uint32_t size = 0;
  std::uint32_t time = 0;  // DOS packed date (high word) and time (low word)
};

struct DosProcess {
  std::uint64_t machine_serial = 0;
  std::vector<std::string> current;  // the current directory below the root
};
// The state of this process on its current machine; set up from the host's
// current directory when the machine is first used.
DosProcess& Process();

// At most this many files open at once in one process.
inline constexpr int kMaxOpenFiles = 15;

// The drive root's host path.
std::string DriveRoot();
// Opens the directory named by DOS parts below the root; 3 when a part is
// missing, not a directory, or a symbolic link.
Error OpenDirectory(std::span<const std::string> parts, UniqueFd& out);
// The visible entries of an open directory, in name order.
std::vector<DriveEntry> ReadDirectory(int dirfd);
// Files this process holds open (whatever machine it uses).
int& OpenFileCount();

// Finds the entry with a DOS name (no wildcards); 2 when there is none.
Error LookUp(int dirfd, const DosName& name, DriveEntry& out);

// A path split into its opened parent directory and its last component.
struct ResolvedPath {
  DosPath path;
  UniqueFd parent;
  DosName leaf;
  bool exists = false;
  DriveEntry entry;  // valid when exists
};
// Resolves a path that names an entry of a directory. The root itself
// gives 5; a symbolic link as the last component gives 3.
Error Resolve(std::string_view path, bool allow_wildcards, ResolvedPath& out);

// The host spelling for a new entry: the DOS name in lower case, UTF-8.
std::string NewHostName(const DosName& name);
// The host path of a DOS directory (for a child's working directory).
Error HostDirectory(std::span<const std::string> parts, std::string& out);

Error FromErrno(int error_number, Error fallback);

}  // namespace pc::dos
