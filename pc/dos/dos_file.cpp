// A DOS file handle on drive C:.
#include "pc/dos/dos_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "pc/dos/dos_drive.h"
#include "pc/machine/printer.h"

namespace pc::dos {

// Gives DOS handle behaviour to a host descriptor or to the printer's stream. Open, Create and
// Append set the access mode and go through OpenWith, which closes what was open, checks the
// process-wide limit and resolves the path. The remaining operations work on fd_, where a negative
// value means closed. A move hands the descriptor over and leaves OpenFileCount alone, so an open
// descriptor is counted once and taken off by the Close that ends it.
File::File(File&& other) noexcept : fd_(other.fd_), mode_(other.mode_), printer_(other.printer_) { other.fd_ = -1; }

File& File::operator=(File&& other) noexcept {
  if (this != &other) {
    // The file held so far must be closed before fd_ is overwritten, or its descriptor and its
    // place in the count would be lost.
    Close();
    fd_ = other.fd_;
    mode_ = other.mode_;
    printer_ = other.printer_;
    other.fd_ = -1;
  }
  return *this;
}

Error File::OpenWith(std::string_view path, int flags, bool create) {
  Close();
  // Tested after Close, so with 15 files open one of these objects can still be reopened: its own
  // place has just been freed.
  if (OpenFileCount() >= kMaxOpenFiles) return kTooManyOpenFiles;
  // Printer names are caught before the path is resolved, so they do not reach the drive; flags
  // and create play no part for them.
  if (printer::IsPrinterName(path)) {
    fd_ = printer::OpenStream();
    if (fd_ < 0) return kAccessDenied;
    printer_ = true;
    ++OpenFileCount();
    return kOk;
  }
  ResolvedPath r;
  if (const Error e = Resolve(path, false, r); e != kOk) return e;
  int fd = -1;
  if (r.exists) {
    if (r.entry.directory) return kAccessDenied;
    // The host lets a privileged user write to a file without write permission, so the attribute
    // is tested here too, before O_TRUNC could empty the file.
    if ((flags & O_ACCMODE) != O_RDONLY && (r.entry.attributes & kReadOnly)) return kAccessDenied;
    fd = openat(r.parent.get(), r.entry.host_name.c_str(), flags | O_NOFOLLOW | O_CLOEXEC);
  } else if (create) {
    // O_EXCL makes the open fail with 5 if the name appeared after the look-up, instead of taking
    // over that file.
    fd = openat(r.parent.get(), NewHostName(r.leaf).c_str(),
                (flags & ~O_TRUNC) | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
  } else {
    return kFileNotFound;
  }
  if (fd < 0) return FromErrno(errno, kAccessDenied);
  fd_ = fd;
  ++OpenFileCount();
  return kOk;
}

Error File::Open(std::string_view path, OpenMode mode) {
  // Indexed by OpenMode, so the order must stay the same as in the enum.
  static constexpr int kFlags[] = {O_RDONLY, O_WRONLY, O_RDWR};
  mode_ = mode;
  return OpenWith(path, kFlags[static_cast<int>(mode)], false);
}

Error File::Create(std::string_view path) {
  mode_ = OpenMode::kReadWrite;
  return OpenWith(path, O_RDWR | O_TRUNC, true);
}

Error File::Append(std::string_view path) {
  mode_ = OpenMode::kReadWrite;
  if (const Error e = OpenWith(path, O_RDWR, true); e != kOk) return e;
  // Only the starting position is set. O_APPEND is not used, so a later Seek also moves where the
  // next write goes.
  return lseek(fd_, 0, SEEK_END) < 0 ? kAccessDenied : kOk;
}

Error File::Read(void* buffer, std::size_t count, std::size_t& got) {
  got = 0;
  if (fd_ < 0) return kInvalidHandle;
  if (mode_ == OpenMode::kWrite) return kAccessDenied;
  auto* out = static_cast<std::uint8_t*>(buffer);
  // The host may deliver less than asked, so reading goes on until count is reached or a read
  // returns 0 at the end of the file.
  while (got < count) {
    const ssize_t n = read(fd_, out + got, count - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return kReadFault;
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  return kOk;
}

Error File::Write(const void* data, std::size_t count, std::size_t& written) {
  written = 0;
  if (fd_ < 0) return kInvalidHandle;
  if (mode_ == OpenMode::kRead) return kAccessDenied;
  const auto* in = static_cast<const std::uint8_t*>(data);
  while (written < count) {
    const ssize_t n = write(fd_, in + written, count - written);
    if (n < 0 && errno == EINTR) continue;
    // A full disk leaves the result at kOk, so callers must compare the counts: if 60 of 100 bytes
    // fit, they get kOk and written 60.
    if (n < 0 && (errno == ENOSPC || errno == EFBIG || errno == EDQUOT)) break;  // disk full: a short write
    if (n < 0) return kWriteFault;
    written += static_cast<std::size_t>(n);
  }
  return kOk;
}

Error File::Seek(std::uint32_t position) {
  if (fd_ < 0) return kInvalidHandle;
  return lseek(fd_, static_cast<off_t>(position), SEEK_SET) < 0 ? kInvalidFunction : kOk;
}

Error File::Position(std::uint32_t& position) const {
  if (fd_ < 0) return kInvalidHandle;
  const off_t p = lseek(fd_, 0, SEEK_CUR);
  if (p < 0) return kInvalidFunction;
  position = static_cast<std::uint32_t>(p);
  return kOk;
}

Error File::Size(std::uint32_t& size) const {
  if (fd_ < 0) return kInvalidHandle;
  struct stat st {};
  if (fstat(fd_, &st) != 0) return kAccessDenied;
  size = static_cast<std::uint32_t>(st.st_size);
  return kOk;
}

Error File::Truncate() {
  if (fd_ < 0) return kInvalidHandle;
  if (mode_ == OpenMode::kRead) return kAccessDenied;
  const off_t p = lseek(fd_, 0, SEEK_CUR);
  // After Seek(100) a file of 300 bytes keeps 100. With the position at 400 it grows to 400, the
  // new part reading as zeros.
  if (p < 0 || ftruncate(fd_, p) != 0) return kAccessDenied;
  return kOk;
}

Error File::Close() {
  if (fd_ < 0) return kInvalidHandle;
  const int rc = close(fd_);
  // Cleared whatever close returned, so a second Close answers kInvalidHandle and does not lower
  // the count again.
  fd_ = -1;
  --OpenFileCount();
  if (printer_) {
    printer_ = false;
    printer::StreamClosed();
  }
  return rc == 0 ? kOk : kWriteFault;
}

Error ReadWholeFile(std::string_view path, std::vector<std::uint8_t>& bytes) {
  File f;
  if (const Error e = f.Open(path, OpenMode::kRead); e != kOk) return e;
  std::uint32_t size = 0;
  if (const Error e = f.Size(size); e != kOk) return e;
  // The size is fixed here: bytes added to the file later are not read. After an error, bytes may
  // hold incomplete data.
  bytes.resize(size);
  std::size_t got = 0;
  if (const Error e = f.Read(bytes.data(), bytes.size(), got); e != kOk) return e;
  if (got != bytes.size()) return kReadFault;
  return f.Close();
}

}  // namespace pc::dos
