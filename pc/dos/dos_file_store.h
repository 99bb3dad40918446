// Files of one folder of the emulated DOS drive as a file store, so that the
// record bases and the work files of the programs sit where DOS puts them.
#pragma once

#include <string>

#include "formats/file_store.h"

namespace pc::dos {

class DosFileStore : public formats::FileStore {
 public:
  // folder: a DOS path ("DATA", "C:\SYSTEM\DATA"), relative to the current
  // directory; empty for the current directory itself.
  explicit DosFileStore(std::string folder) : folder_(std::move(folder)) {}

  std::unique_ptr<formats::StoredFile> Open(std::string_view name, formats::OpenMode mode) override;
  bool Exists(std::string_view name) override;
  bool Rename(std::string_view from, std::string_view to) override;
  bool Remove(std::string_view name) override;

 private:
  std::string PathOf(std::string_view name) const;
  std::string folder_;
};

}  // namespace pc::dos
