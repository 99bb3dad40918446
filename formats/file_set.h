// Replacing the three files of a record base by new ones so that an
// interruption at any step loses neither version: the new files are written
// as temporaries, the old ones renamed aside, the new ones renamed in, and only
// then the old ones removed. The next open finishes or undoes a replacement.
#pragma once

#include <array>
#include <string_view>

#include "formats/file_store.h"

namespace formats {

// A set of up to three files; an empty name leaves its place unused.
struct FileSetNames {
  std::array<std::string_view, 3> files;        // the set's own names
  std::array<std::string_view, 3> temporaries;  // the new files while they are written
  std::array<std::string_view, 3> asides;       // the old files while they are replaced
};

// Puts the complete, flushed temporaries in place of the files (a file that
// does not exist yet is simply added). False on the first failed step; the
// state left is one that RecoverFileSet completes.
bool CommitFileSet(FileStore& store, const FileSetNames& names);

// Brings the set to a whole state after an interruption: once any old file was
// renamed aside the replacement is finished; otherwise left-over temporaries
// are removed and the old files stay. False when that fails or the files are
// in a state no replacement leaves.
bool RecoverFileSet(FileStore& store, const FileSetNames& names);

}  // namespace formats
