// Drive C: over a host folder.
#include "pc/dos/dos_drive.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <ctime>

#include "cp866/cp866.h"
#include "pc/machine/machine.h"

namespace pc::dos {
namespace {

// Maps DOS paths onto a host folder, working from open directory descriptors. Resolve parses a
// path against the current directory kept by Process, WalkDirectories opens the folders one by one
// from the drive root, and LookUp finds the last component among the host names. Listings and
// look-ups both go through DosFormOf, which decides whether a host name has a DOS form, and
// FillEntry, which reads its attributes, so they agree on what is visible. Process derives the
// current directory from the host's whenever the machine's serial changes.
constexpr int kDirFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;

std::uint32_t DosTime(time_t t) {
  struct tm tm {};
  localtime_r(&t, &tm);
  // The year has seven bits, so it is held to 1980 through 2107. For 15 March 2024, 14:30:10, the
  // date is 44, 3 and 15 packed to 0x586F, the time is 14, 30 and 5 packed to 0x73C5, and the
  // result is 0x586F73C5. Seconds are kept in steps of two.
  const int year = std::clamp(tm.tm_year + 1900 - 1980, 0, 127);
  const std::uint32_t date = (static_cast<std::uint32_t>(year) << 9) |
                             (static_cast<std::uint32_t>(tm.tm_mon + 1) << 5) |
                             static_cast<std::uint32_t>(tm.tm_mday);
  const std::uint32_t time = (static_cast<std::uint32_t>(tm.tm_hour) << 11) |
                             (static_cast<std::uint32_t>(tm.tm_min) << 5) |
                             static_cast<std::uint32_t>(tm.tm_sec / 2);
  return (date << 16) | time;
}

// The DOS form of a host name, when the host name is one exactly: an 8.3
// name in characters of code page 866, nothing cut away.
bool DosFormOf(const std::string& host_name, DosName& out) {
  if (host_name == "." || host_name == "..") return false;
  const std::string bytes = Cp866FromUtf8(host_name);
  // The name must survive the way to code page 866 and back. One with characters outside that page
  // is hidden instead of being shown under a changed spelling.
  if (Utf8FromCp866(bytes) != host_name) return false;
  if (!ParseName(bytes, false, out)) return false;
  return UpperCp866(bytes) == out.Text();
}

bool FillEntry(int dirfd, const std::string& host_name, DriveEntry& e) {
  if (!DosFormOf(host_name, e.dos)) return false;
  struct stat st {};
  // Looks at a link itself, not at its target. A link therefore becomes an entry marked symlink,
  // which FindFirst skips and Resolve answers with 3.
  if (fstatat(dirfd, host_name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) return false;
  e.host_name = host_name;
  e.symlink = S_ISLNK(st.st_mode);
  e.directory = S_ISDIR(st.st_mode);
  if (!e.symlink && !e.directory && !S_ISREG(st.st_mode)) return false;  // devices, pipes: not on the drive
  e.attributes = e.directory ? kDirectory : kArchive;
  if (!(st.st_mode & S_IWUSR)) e.attributes |= kReadOnly;
  // Sizes beyond 32 bits are shown as the largest value that fits instead of wrapping round to a
  // small one.
  e.size = e.directory ? 0 : static_cast<std::uint32_t>(std::min<off_t>(st.st_size, UINT32_MAX));
  e.time = DosTime(st.st_mtime);
  return true;
}

// Opens the directories of parts one after another from the root, each by
// its host name and without following links; host_path, when given, gets
// the host path of the last one.
Error WalkDirectories(std::span<const std::string> parts, UniqueFd& out, std::string* host_path) {
  std::string path = DriveRoot();
  // The root folder alone may be a symbolic link, so O_NOFOLLOW is dropped here and applies from
  // the first part on.
  UniqueFd dir(open(path.c_str(), kDirFlags & ~O_NOFOLLOW));
  if (dir.get() < 0) return kPathNotFound;
  for (const auto& part : parts) {
    DosName name;
    DriveEntry entry;
    // A link to a directory fails here as well, because FillEntry sets directory from the link's
    // own type.
    if (!ParseName(part, false, name) || LookUp(dir.get(), name, entry) != kOk || !entry.directory)
      return kPathNotFound;
    // O_NOFOLLOW still matters after the look-up: if the entry has been replaced by a link in
    // between, the open fails.
    UniqueFd next(openat(dir.get(), entry.host_name.c_str(), kDirFlags));
    if (next.get() < 0) return kPathNotFound;
    dir = std::move(next);
    if (host_path != nullptr) {
      if (path.back() != '/') path += '/';
      path += entry.host_name;
    }
  }
  // The outputs are set only when the whole walk succeeded; on an error the caller's descriptor
  // and string are untouched.
  out = std::move(dir);
  if (host_path != nullptr) *host_path = path;
  return kOk;
}

std::vector<std::string> CurrentFromHost() {
  char buffer[PATH_MAX];
  if (getcwd(buffer, sizeof buffer) == nullptr) return {};
  const std::string cwd = buffer;
  const std::string root = DriveRoot();
  if (cwd == root) return {};
  // The closing slash makes the match end at a whole component: with root "/srv/c", the directory
  // "/srv/cd" is not taken as lying on the drive.
  const std::string prefix = root == "/" ? root : root + "/";
  if (cwd.rfind(prefix, 0) != 0) return {};
  std::vector<std::string> parts;
  std::size_t start = prefix.size();
  while (start < cwd.size()) {
    std::size_t end = cwd.find('/', start);
    if (end == std::string::npos) end = cwd.size();
    DosName name;
    // One component without a DOS form makes the whole path unusable, and the process starts at
    // the root.
    if (!DosFormOf(cwd.substr(start, end - start), name)) return {};
    parts.push_back(name.Text());
    start = end + 1;
  }
  UniqueFd check;
  // The parts are used only if walking them by DOS name opens a directory; otherwise the root is
  // taken.
  return OpenDirectory(parts, check) == kOk ? parts : std::vector<std::string>{};
}

}  // namespace

void UniqueFd::Reset(int fd) {
  if (fd_ >= 0) close(fd_);
  fd_ = fd;
}

// Errors not listed take the caller's fallback: ENOSPC from mkdirat, for instance, ends as 5 in
// MakeDirectory.
Error FromErrno(int error_number, Error fallback) {
  switch (error_number) {
    case ENOENT: return kFileNotFound;
    case ENOTDIR:
    case ELOOP:
    case ENAMETOOLONG: return kPathNotFound;
    case EMFILE:
    case ENFILE: return kTooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EISDIR:
    case EROFS:
    case EEXIST:
    case ENOTEMPTY:
    case EBUSY:
    case ETXTBSY: return kAccessDenied;
    case ENOMEM: return kNotEnoughMemory;
    case EXDEV: return kNotSameDevice;  // the drive root spans host file systems
    default: return fallback;
  }
}

DosProcess& Process() {
  static DosProcess process;
  Machine& m = ThisMachine();
  if (process.machine_serial != m.serial()) {
    process.machine_serial = m.serial();
    process.current = CurrentFromHost();
  }
  return process;
}

int& OpenFileCount() {
  static int count = 0;
  return count;
}

std::string DriveRoot() { return ThisMachine().settings().drive_root; }

Error OpenDirectory(std::span<const std::string> parts, UniqueFd& out) {
  return WalkDirectories(parts, out, nullptr);
}

std::vector<DriveEntry> ReadDirectory(int dirfd) {
  std::vector<DriveEntry> entries;
  // Opening "." gives a descriptor with a read position of its own. The caller's is not moved, can
  // be listed again, and stays open when closedir closes this one.
  const int copy = openat(dirfd, ".", kDirFlags & ~O_NOFOLLOW);
  if (copy < 0) return entries;
  DIR* d = fdopendir(copy);
  if (d == nullptr) {
    // fdopendir takes over the descriptor only when it succeeds, so after a failure it must be
    // closed here.
    close(copy);
    return entries;
  }
  while (const dirent* de = readdir(d)) {
    DriveEntry e;
    if (FillEntry(dirfd, de->d_name, e)) entries.push_back(std::move(e));
  }
  closedir(d);
  // Name order; of two host names with one DOS form the first in byte order wins.
  std::sort(entries.begin(), entries.end(), [](const DriveEntry& a, const DriveEntry& b) {
    const auto fa = a.dos.Fcb(), fb = b.dos.Fcb();
    if (fa != fb) return fa < fb;
    return a.host_name < b.host_name;
  });
  return entries;
}

// One name among the directory's entries, as ReadDirectory would list it:
// only the host names of that DOS form are looked at, the first in byte
// order that is an entry of the drive wins.
Error LookUp(int dirfd, const DosName& name, DriveEntry& out) {
  const int copy = openat(dirfd, ".", kDirFlags & ~O_NOFOLLOW);
  if (copy < 0) return kFileNotFound;
  DIR* d = fdopendir(copy);
  if (d == nullptr) {
    close(copy);
    return kFileNotFound;
  }
  std::vector<std::string> candidates;
  while (const dirent* de = readdir(d)) {
    DosName form;
    if (DosFormOf(de->d_name, form) && form == name) candidates.emplace_back(de->d_name);
  }
  closedir(d);
  std::sort(candidates.begin(), candidates.end());
  for (const std::string& host_name : candidates) {
    DriveEntry e;
    // A candidate can still drop out, for example a pipe, and then the next is tried. With files
    // "A.TXT" and "a.txt" the first wins, since 'A' sorts before 'a'.
    if (FillEntry(dirfd, host_name, e)) {
      out = std::move(e);
      return kOk;
    }
  }
  return kFileNotFound;
}

// Success does not mean that the entry exists; callers must check exists. When it is false, parent
// and leaf are what is needed to create the entry.
Error Resolve(std::string_view path, bool allow_wildcards, ResolvedPath& out) {
  if (const Error e = ParsePath(path, Process().current, allow_wildcards, out.path); e != kOk) return e;
  if (out.path.parts.empty()) return kAccessDenied;
  const std::span<const std::string> parts(out.path.parts);
  if (const Error e = OpenDirectory(parts.first(parts.size() - 1), out.parent); e != kOk) return e;
  ParseName(parts.back(), allow_wildcards, out.leaf);
  out.exists = false;
  // A wildcard leaf names no single entry, so exists stays false and no look-up is made.
  if (out.path.wildcard_leaf) return kOk;
  if (LookUp(out.parent.get(), out.leaf, out.entry) == kOk) {
    if (out.entry.symlink) return kPathNotFound;
    out.exists = true;
  }
  return kOk;
}

std::string NewHostName(const DosName& name) {
  std::string text = name.Text();
  for (char& c : text) c = static_cast<char>(LowerCp866(static_cast<std::uint8_t>(c)));
  return Utf8FromCp866(text);
}

Error HostDirectory(std::span<const std::string> parts, std::string& out) {
  // The descriptor serves only to walk the folders and is closed on return; the caller gets just
  // the path.
  UniqueFd dir;
  return WalkDirectories(parts, dir, &out);
}

}  // namespace pc::dos
