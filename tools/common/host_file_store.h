// Files of a folder of the host as a file store: what the build-time tools
// (kbc, dictc) write and the tests read. The programs use DosFileStore.
#pragma once

#include <string>

#include "formats/file_store.h"

namespace tools {

class HostFileStore : public formats::FileStore {
 public:
  // folder: an existing host folder; names are taken relative to it.
  explicit HostFileStore(std::string folder) : folder_(std::move(folder)) {}

  std::unique_ptr<formats::StoredFile> Open(std::string_view name, formats::OpenMode mode) override;
  bool Exists(std::string_view name) override;
  bool Rename(std::string_view from, std::string_view to) override;
  bool Remove(std::string_view name) override;

 private:
  std::string PathOf(std::string_view name) const;
  std::string folder_;
};

}  // namespace tools
