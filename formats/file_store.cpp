// Plain file names, whole-file helpers and the in-memory file store.
#include "formats/file_store.h"

#include <algorithm>

namespace formats {

// Checks file names, moves whole files through the store interface, and implements that interface
// in memory. The memory store maps names to shared byte buffers, and each opened file holds a
// share of its buffer. Writes through one handle are therefore seen by others on the same buffer,
// and a handle outlives the renaming or removal of its name.
bool IsPlainFileName(std::string_view name) {
  if (name.empty() || name == "." || name == "..") return false;
  return std::none_of(name.begin(), name.end(), [](char c) {
    // Where char is signed, bytes from 0x80 up would be negative and pass for control characters.
    const auto u = static_cast<unsigned char>(c);
    return u < 0x20 || c == '/' || c == '\\' || c == ':';
  });
}

std::optional<std::vector<std::uint8_t>> ReadWholeFile(FileStore& store, std::string_view name) {
  auto file = store.Open(name, OpenMode::kRead);
  if (!file) return std::nullopt;
  const auto size = file->Size();
  if (!size) return std::nullopt;
  std::vector<std::uint8_t> bytes(*size);
  if (!file->ReadAt(0, bytes)) return std::nullopt;
  return bytes;
}

bool WriteWholeFile(FileStore& store, std::string_view name, std::span<const std::uint8_t> bytes) {
  auto file = store.Open(name, OpenMode::kCreate);
  // Each step runs only if the one before it succeeded.
  return file && file->WriteAt(0, bytes) && file->Flush();
}

namespace {

class MemoryFile : public StoredFile {
 public:
  MemoryFile(std::shared_ptr<std::vector<std::uint8_t>> bytes, bool writable)
      : bytes_(std::move(bytes)), writable_(writable) {}

  bool ReadAt(std::uint64_t offset, std::span<std::uint8_t> out) override {
    // The offset is tested first, so the subtraction cannot wrap.
    if (offset > bytes_->size() || out.size() > bytes_->size() - offset) return false;
    std::copy_n(bytes_->begin() + static_cast<std::ptrdiff_t>(offset), out.size(), out.begin());
    return true;
  }
  bool WriteAt(std::uint64_t offset, std::span<const std::uint8_t> bytes) override {
    if (!writable_) return false;
    // A gap before the offset is filled with zeros: 2 bytes written at offset 5 of a 3-byte file
    // make it 7 long, with bytes 3 and 4 zero.
    if (bytes_->size() < offset + bytes.size()) bytes_->resize(offset + bytes.size(), 0);
    std::copy(bytes.begin(), bytes.end(), bytes_->begin() + static_cast<std::ptrdiff_t>(offset));
    return true;
  }
  std::optional<std::uint64_t> Size() override { return bytes_->size(); }
  bool Flush() override { return true; }

 private:
  std::shared_ptr<std::vector<std::uint8_t>> bytes_;
  bool writable_;
};

}  // namespace

std::unique_ptr<StoredFile> MemoryFileStore::Open(std::string_view name, OpenMode mode) {
  if (!IsPlainFileName(name)) return nullptr;
  auto it = files_.find(name);
  if (mode == OpenMode::kCreate) {
    // A new buffer rather than a cleared one, so handles opened earlier keep the old content.
    auto bytes = std::make_shared<Bytes>();
    if (it == files_.end()) files_.emplace(std::string(name), bytes);
    else it->second = bytes;
    return std::make_unique<MemoryFile>(bytes, true);
  }
  if (it == files_.end()) return nullptr;
  return std::make_unique<MemoryFile>(it->second, mode == OpenMode::kReadWrite);
}

bool MemoryFileStore::Exists(std::string_view name) { return files_.find(name) != files_.end(); }

bool MemoryFileStore::Rename(std::string_view from, std::string_view to) {
  if (!IsPlainFileName(to)) return false;
  auto it = files_.find(from);
  // Renaming a file to its own name fails too, since the target exists.
  if (it == files_.end() || Exists(to)) return false;
  // Takes a share of the buffer before erase destroys the map's own.
  auto bytes = it->second;
  files_.erase(it);
  files_.emplace(std::string(to), std::move(bytes));
  return true;
}

bool MemoryFileStore::Remove(std::string_view name) {
  auto it = files_.find(name);
  if (it == files_.end()) return false;
  files_.erase(it);
  return true;
}

std::vector<std::string> MemoryFileStore::Names() const {
  std::vector<std::string> names;
  for (const auto& [name, bytes] : files_) names.push_back(name);
  return names;
}

}  // namespace formats
