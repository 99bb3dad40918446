// File-store operations as DOS file services on drive C:.
#include "pc/dos/dos_file_store.h"

#include "pc/dos/dos.h"

namespace pc::dos {
namespace {

// DOS positions are 32-bit.
constexpr std::uint64_t kMaxPosition = 0xFFFFFFFFull;

// Offers positioned access on top of a File by seeking before each transfer. It owns the File,
// which is closed when this object is destroyed.
class DosStoredFile : public formats::StoredFile {
 public:
  explicit DosStoredFile(pc::dos::File file) : file_(std::move(file)) {}

  bool ReadAt(std::uint64_t offset, std::span<std::uint8_t> out) override {
    // Written as a subtraction so that offset plus size cannot overflow. At offset 0xFFFFFFF0, 15
    // bytes are allowed and 16 are refused.
    if (offset > kMaxPosition || out.size() > kMaxPosition - offset) return false;
    if (file_.Seek(static_cast<std::uint32_t>(offset)) != pc::dos::kOk) return false;
    std::size_t got = 0;
    // All or nothing: a read that meets the end of the file early is a failure, though out may be
    // partly filled. An empty span needs only the seek.
    return out.empty() || (file_.Read(out.data(), out.size(), got) == pc::dos::kOk && got == out.size());
  }
  bool WriteAt(std::uint64_t offset, std::span<const std::uint8_t> bytes) override {
    if (offset > kMaxPosition || bytes.size() > kMaxPosition - offset) return false;
    if (file_.Seek(static_cast<std::uint32_t>(offset)) != pc::dos::kOk) return false;
    std::size_t written = 0;
    // A full disk shows up as a short count and gives false; the bytes that did fit remain in the
    // file.
    return bytes.empty() ||
           (file_.Write(bytes.data(), bytes.size(), written) == pc::dos::kOk && written == bytes.size());
  }
  std::optional<std::uint64_t> Size() override {
    std::uint32_t size = 0;
    if (file_.Size(size) != pc::dos::kOk) return std::nullopt;
    return size;
  }
  // Every write reaches the drive at once; there is nothing left to push.
  bool Flush() override { return file_.is_open(); }

 private:
  pc::dos::File file_;
};

}  // namespace

std::string DosFileStore::PathOf(std::string_view name) const {
  // Without a folder the name is taken relative to the current directory.
  if (folder_.empty()) return std::string(name);
  std::string path = folder_;
  // "PICS" becomes "PICS\A.PCX", but "C:" becomes "C:A.PCX": a backslash there would mean the root
  // instead of the drive's current directory.
  if (path.back() != '\\' && path.back() != ':') path += '\\';
  return path + std::string(name);
}

std::unique_ptr<formats::StoredFile> DosFileStore::Open(std::string_view name, formats::OpenMode mode) {
  if (!formats::IsPlainFileName(name)) return nullptr;
  pc::dos::File file;
  const std::string path = PathOf(name);
  pc::dos::Error error = pc::dos::kOk;
  switch (mode) {
    case formats::OpenMode::kRead: error = file.Open(path, pc::dos::OpenMode::kRead); break;
    case formats::OpenMode::kReadWrite: error = file.Open(path, pc::dos::OpenMode::kReadWrite); break;
    case formats::OpenMode::kCreate: error = file.Create(path); break;
  }
  // The DOS error code ends here; callers learn only that there is no file.
  if (error != pc::dos::kOk) return nullptr;
  return std::make_unique<DosStoredFile>(std::move(file));
}

bool DosFileStore::Exists(std::string_view name) {
  if (!formats::IsPlainFileName(name)) return false;
  std::uint8_t attributes = 0;
  // A directory of that name counts as not existing.
  return pc::dos::GetAttributes(PathOf(name), attributes) == pc::dos::kOk &&
         (attributes & pc::dos::kDirectory) == 0;
}

bool DosFileStore::Rename(std::string_view from, std::string_view to) {
  if (!formats::IsPlainFileName(from) || !formats::IsPlainFileName(to)) return false;
  // False also when the target exists, since the DOS rename does not replace.
  return pc::dos::Rename(PathOf(from), PathOf(to)) == pc::dos::kOk;
}

bool DosFileStore::Remove(std::string_view name) {
  return formats::IsPlainFileName(name) && pc::dos::Delete(PathOf(name)) == pc::dos::kOk;
}

}  // namespace pc::dos
