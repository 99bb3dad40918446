// Three-file replacement and its recovery.
#include "formats/file_set.h"

namespace formats {
namespace {

// Completes a replacement from any point after its first rename.
bool RollForward(FileStore& store, const FileSetNames& n) {
  for (std::size_t i = 0; i < 3; ++i) {
    if (store.Exists(n.temporaries[i]) && store.Exists(n.files[i])) {
      if (store.Exists(n.asides[i]) || !store.Rename(n.files[i], n.asides[i])) return false;
    }
  }
  for (std::size_t i = 0; i < 3; ++i) {
    if (store.Exists(n.temporaries[i]) && !store.Rename(n.temporaries[i], n.files[i])) return false;
  }
  for (std::size_t i = 0; i < 3; ++i) {
    if (!store.Exists(n.asides[i])) continue;
    if (!store.Exists(n.files[i]) || !store.Remove(n.asides[i])) return false;
  }
  return true;
}

}  // namespace

bool CommitFileSet(FileStore& store, const FileSetNames& names) {
  for (std::size_t i = 0; i < 3; ++i) {
    if (store.Exists(names.asides[i]) || !store.Exists(names.temporaries[i])) return false;
  }
  return RollForward(store, names);
}

bool RecoverFileSet(FileStore& store, const FileSetNames& names) {
  bool started = false;
  for (auto aside : names.asides) started = started || store.Exists(aside);
  if (started) return RollForward(store, names);
  for (auto temporary : names.temporaries) {
    if (store.Exists(temporary) && !store.Remove(temporary)) return false;
  }
  return true;
}

}  // namespace formats
