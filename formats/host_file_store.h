// Record-base files in a folder of the host: the file store used until the
// programs reach their files through the emulated DOS drive.
#pragma once

#include <string>

#include "formats/file_store.h"

namespace formats {

class HostFileStore : public FileStore {
 public:
  // folder: an existing host folder; names are taken relative to it.
  explicit HostFileStore(std::string folder) : folder_(std::move(folder)) {}

  std::unique_ptr<StoredFile> Open(std::string_view name, OpenMode mode) override;
  bool Exists(std::string_view name) override;
  bool Rename(std::string_view from, std::string_view to) override;
  bool Remove(std::string_view name) override;

 private:
  std::string PathOf(std::string_view name) const;
  std::string folder_;
};

}  // namespace formats
