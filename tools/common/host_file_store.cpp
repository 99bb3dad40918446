// Host files through the C library's streams.
#include "tools/common/host_file_store.h"

#include <climits>
#include <cstdio>

namespace tools {
namespace {

// Serves a folder's files through C streams. HostFileStore checks each name, builds the path and
// opens the stream; HostFile then owns it and closes it when destroyed. Each read or write seeks
// first, so calls do not depend on one another's position, and the seek also meets C's rule for
// switching between reading and writing on one stream. A transfer succeeds only in full: a read
// running past the end returns false, though the buffer may be partly filled.
class HostFile : public formats::StoredFile {
 public:
  explicit HostFile(std::FILE* f) : f_(f) {}
  ~HostFile() override { std::fclose(f_); }
  HostFile(const HostFile&) = delete;
  HostFile& operator=(const HostFile&) = delete;

  bool ReadAt(std::uint64_t offset, std::span<std::uint8_t> out) override {
    if (!SeekTo(offset)) return false;
    if (out.empty()) return true;
    return std::fread(out.data(), 1, out.size(), f_) == out.size();
  }
  bool WriteAt(std::uint64_t offset, std::span<const std::uint8_t> bytes) override {
    if (!SeekTo(offset)) return false;
    if (bytes.empty()) return true;
    return std::fwrite(bytes.data(), 1, bytes.size(), f_) == bytes.size();
  }
  // Leaves the position at the end, which does no harm because ReadAt and WriteAt seek for
  // themselves.
  std::optional<std::uint64_t> Size() override {
    if (std::fseek(f_, 0, SEEK_END) != 0) return std::nullopt;
    const long size = std::ftell(f_);
    if (size < 0) return std::nullopt;
    return static_cast<std::uint64_t>(size);
  }
  bool Flush() override { return std::fflush(f_) == 0; }

 private:
  bool SeekTo(std::uint64_t offset) {
    // fseek takes a long, which has only 32 bits on some hosts; a larger offset would change its
    // value in the cast.
    if (offset > static_cast<std::uint64_t>(LONG_MAX)) return false;
    return std::fseek(f_, static_cast<long>(offset), SEEK_SET) == 0;
  }
  std::FILE* f_;
};

}  // namespace

std::string HostFileStore::PathOf(std::string_view name) const {
  return folder_ + "/" + std::string(name);
}

std::unique_ptr<formats::StoredFile> HostFileStore::Open(std::string_view name, formats::OpenMode mode) {
  if (!formats::IsPlainFileName(name)) return nullptr;
  // "r+b" fails on a missing file, while "w+b" creates it or empties an existing one.
  const char* how = mode == formats::OpenMode::kRead ? "rb" : mode == formats::OpenMode::kReadWrite ? "r+b" : "w+b";
  std::FILE* f = std::fopen(PathOf(name).c_str(), how);
  if (!f) return nullptr;
  return std::make_unique<HostFile>(f);
}

// Tests by opening for reading, so a file that cannot be read counts as absent.
bool HostFileStore::Exists(std::string_view name) {
  if (!formats::IsPlainFileName(name)) return false;
  std::FILE* f = std::fopen(PathOf(name).c_str(), "rb");
  if (!f) return false;
  std::fclose(f);
  return true;
}

bool HostFileStore::Rename(std::string_view from, std::string_view to) {
  // The target is tested because C leaves a rename onto an existing file to the host; some replace
  // it silently.
  if (!formats::IsPlainFileName(from) || !formats::IsPlainFileName(to) || !Exists(from) || Exists(to)) return false;
  return std::rename(PathOf(from).c_str(), PathOf(to).c_str()) == 0;
}

bool HostFileStore::Remove(std::string_view name) {
  return formats::IsPlainFileName(name) && std::remove(PathOf(name).c_str()) == 0;
}

}  // namespace tools
