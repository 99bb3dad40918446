// Replacement of a set of files and its recovery.
#include "formats/file_set.h"

namespace formats {
namespace {

// Swaps temporaries in for a set's files by renames, with the names present in the store as the
// only record of progress. Commit checks its preconditions and rolls forward; recovery rolls
// forward if an aside exists and otherwise deletes the temporaries.
bool Used(const FileSetNames& n, std::size_t i) { return !n.files[i].empty(); }

// Completes a replacement from any point after its first rename.
bool RollForward(FileStore& store, const FileSetNames& n) {
  // A file whose temporary is gone is already replaced and must not be moved aside again.
  for (std::size_t i = 0; i < 3; ++i) {
    if (Used(n, i) && store.Exists(n.temporaries[i]) && store.Exists(n.files[i])) {
      if (store.Exists(n.asides[i]) || !store.Rename(n.files[i], n.asides[i])) return false;
    }
  }
  for (std::size_t i = 0; i < 3; ++i) {
    if (Used(n, i) && store.Exists(n.temporaries[i]) && !store.Rename(n.temporaries[i], n.files[i])) return false;
  }
  for (std::size_t i = 0; i < 3; ++i) {
    if (!Used(n, i) || !store.Exists(n.asides[i])) continue;
    // The old copy goes only once its successor is in place.
    if (!store.Exists(n.files[i]) || !store.Remove(n.asides[i])) return false;
  }
  return true;
}

}  // namespace

bool CommitFileSet(FileStore& store, const FileSetNames& names) {
  for (std::size_t i = 0; i < 3; ++i) {
    if (!Used(names, i)) continue;
    // Refuses before any rename, so a failure here changes nothing.
    if (store.Exists(names.asides[i]) || !store.Exists(names.temporaries[i])) return false;
  }
  return RollForward(store, names);
}

bool RecoverFileSet(FileStore& store, const FileSetNames& names) {
  bool started = false;
  for (std::size_t i = 0; i < 3; ++i) started = started || (Used(names, i) && store.Exists(names.asides[i]));
  if (started) return RollForward(store, names);
  for (std::size_t i = 0; i < 3; ++i) {
    if (Used(names, i) && store.Exists(names.temporaries[i]) && !store.Remove(names.temporaries[i])) return false;
  }
  return true;
}

}  // namespace formats
