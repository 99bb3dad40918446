// A DOS file handle on drive C: open, create, read, write, seek, size,
// truncate and close, each reporting its DOS error code.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "pc/dos/dos_name.h"

namespace pc::dos {

enum class OpenMode { kRead, kWrite, kReadWrite };

class File {
 public:
  File() = default;
  ~File() { Close(); }
  File(File&& other) noexcept;
  File& operator=(File&& other) noexcept;
  File(const File&) = delete;
  File& operator=(const File&) = delete;

  // An existing file: 2 when it is missing, 5 for a directory or a mode
  // the file does not allow, 4 when too many files are open.
  Error Open(std::string_view path, OpenMode mode);
  // A new, empty file opened for reading and writing; an existing file is
  // cut to length 0 (5 when it is read-only or a directory).
  Error Create(std::string_view path);
  // Opens for appending output: an existing file at its end, else a new one.
  Error Append(std::string_view path);

  // Reads up to count bytes; got < count only at the end of the file.
  Error Read(void* buffer, std::size_t count, std::size_t& got);
  // Writes count bytes; written < count when the disk is full.
  Error Write(const void* data, std::size_t count, std::size_t& written);
  // Moves to an absolute position; positions past the end are allowed.
  Error Seek(std::uint32_t position);
  Error Position(std::uint32_t& position) const;
  Error Size(std::uint32_t& size) const;
  // Cuts the file at the current position.
  Error Truncate();
  Error Close();

  bool is_open() const { return fd_ >= 0; }
  // The host descriptor (for the platform layer only, e.g. redirection).
  int native_handle() const { return fd_; }

 private:
  Error OpenWith(std::string_view path, int flags, bool create);
  int fd_ = -1;
  OpenMode mode_ = OpenMode::kRead;
  bool printer_ = false;  // the handle is the printer's stream
};

// A whole file's bytes: the error of the first operation that failed, or
// 30 (read fault) when the file ends before its size.
Error ReadWholeFile(std::string_view path, std::vector<std::uint8_t>& bytes);

}  // namespace pc::dos
