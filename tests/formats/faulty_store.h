// A file store that passes everything to another store but fails a chosen
// operation, and with `crash` every operation after it, as a power cut would.
#pragma once

#include <climits>
#include <memory>

#include "formats/file_store.h"

namespace formats::testing {

class FaultyStore : public FileStore {
 public:
  explicit FaultyStore(FileStore& inner) : inner_(inner) {}

  // Operation n counted from 1 from now on fails (opens, reads, writes,
  // sizes, flushes, renames, removes; looking up a name never fails).
  void Arm(int n, bool crash) {
    fail_at_ = n;
    crash_ = crash;
    done_ = 0;
  }
  void Disarm() { fail_at_ = INT_MAX; }
  int operations() const { return done_; }

  std::unique_ptr<StoredFile> Open(std::string_view name, OpenMode mode) override {
    if (!Step()) return nullptr;
    auto file = inner_.Open(name, mode);
    if (!file) return nullptr;
    return std::make_unique<File>(*this, std::move(file));
  }
  bool Exists(std::string_view name) override { return inner_.Exists(name); }
  bool Rename(std::string_view from, std::string_view to) override { return Step() && inner_.Rename(from, to); }
  bool Remove(std::string_view name) override { return Step() && inner_.Remove(name); }

 private:
  class File : public StoredFile {
   public:
    File(FaultyStore& store, std::unique_ptr<StoredFile> inner) : store_(store), inner_(std::move(inner)) {}
    bool ReadAt(std::uint64_t offset, std::span<std::uint8_t> out) override {
      return store_.Step() && inner_->ReadAt(offset, out);
    }
    bool WriteAt(std::uint64_t offset, std::span<const std::uint8_t> bytes) override {
      return store_.Step() && inner_->WriteAt(offset, bytes);
    }
    std::optional<std::uint64_t> Size() override {
      if (!store_.Step()) return std::nullopt;
      return inner_->Size();
    }
    bool Flush() override { return store_.Step() && inner_->Flush(); }

   private:
    FaultyStore& store_;
    std::unique_ptr<StoredFile> inner_;
  };

  bool Step() {
    ++done_;
    return crash_ ? done_ < fail_at_ : done_ != fail_at_;
  }

  FileStore& inner_;
  int fail_at_ = INT_MAX;
  bool crash_ = false;
  int done_ = 0;
};

}  // namespace formats::testing
