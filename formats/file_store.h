// The narrow file interface of the record bases: one folder of named files,
// read and written at byte offsets. The bases reach their files only through
// it, so that they can sit on host files, in memory or on the emulated drive.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace formats {

class StoredFile {
 public:
  virtual ~StoredFile() = default;
  // Reads exactly out.size() bytes at offset; false on a short read or an error.
  virtual bool ReadAt(std::uint64_t offset, std::span<std::uint8_t> out) = 0;
  // Writes at offset; the file grows as needed.
  virtual bool WriteAt(std::uint64_t offset, std::span<const std::uint8_t> bytes) = 0;
  virtual std::optional<std::uint64_t> Size() = 0;
  // Pushes what was written out to the medium.
  virtual bool Flush() = 0;
};

enum class OpenMode {
  kRead,       // an existing file, reading only
  kReadWrite,  // an existing file
  kCreate,     // a new empty file, replacing one of the same name
};

class FileStore {
 public:
  virtual ~FileStore() = default;
  // nullptr when the file cannot be opened or the name is not a plain name.
  virtual std::unique_ptr<StoredFile> Open(std::string_view name, OpenMode mode) = 0;
  virtual bool Exists(std::string_view name) = 0;
  // Fails when `from` is missing or `to` already exists, as on DOS.
  virtual bool Rename(std::string_view from, std::string_view to) = 0;
  virtual bool Remove(std::string_view name) = 0;
};

// A file name without folders: not empty, not "." or "..", no '/', '\\',
// ':' or control characters.
bool IsPlainFileName(std::string_view name);

// The whole content of a file, or nothing when it cannot be read.
std::optional<std::vector<std::uint8_t>> ReadWholeFile(FileStore& store, std::string_view name);
// Creates (or empties) the file, writes the bytes and flushes them.
bool WriteWholeFile(FileStore& store, std::string_view name, std::span<const std::uint8_t> bytes);

// Files held in memory: for building bases before they are saved, and tests.
class MemoryFileStore : public FileStore {
 public:
  std::unique_ptr<StoredFile> Open(std::string_view name, OpenMode mode) override;
  bool Exists(std::string_view name) override;
  bool Rename(std::string_view from, std::string_view to) override;
  bool Remove(std::string_view name) override;

  // The names held, in order.
  std::vector<std::string> Names() const;

 private:
  using Bytes = std::vector<std::uint8_t>;
  std::map<std::string, std::shared_ptr<Bytes>, std::less<>> files_;
};

}  // namespace formats
