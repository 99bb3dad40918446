// DOS services of drive C: beyond open files: delete, rename, attributes,
// find first / find next, and the current directory of this process.
//
//   pc::dos::SearchRec r;
//   for (auto e = pc::dos::FindFirst("task\\*.id", pc::dos::kAnyFile, r);
//        e == pc::dos::kOk; e = pc::dos::FindNext(r)) { ... r.name ... }
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "pc/dos/dos_drive.h"
#include "pc/dos/dos_file.h"
#include "pc/dos/dos_name.h"

namespace pc::dos {

// 2 when missing, 5 for a directory or a read-only file.
Error Delete(std::string_view path);
// Renames or moves a file within the drive; 5 when the target exists (nothing
// changes then), 2 when the source is missing. A directory may only be
// renamed within its parent.
Error Rename(std::string_view from, std::string_view to);
Error GetAttributes(std::string_view path, std::uint8_t& attributes);
// Only the read-only bit is kept by the host; the others are accepted.
Error SetAttributes(std::string_view path, std::uint8_t attributes);

// MKDIR: 5 when the name exists, 3 when its parent does not.
Error MakeDirectory(std::string_view path);
// RMDIR: 5 when the directory is not empty, is the current one or is no
// directory; 3 when it does not exist.
Error RemoveDirectory(std::string_view path);

// Writes a whole file so that an old one is replaced only by a complete new
// one: the bytes go to a temporary beside it (NAME.$$$, or NAME.$$0 to
// NAME.$$9 when that exists) that is renamed over the old file. On any
// failure the old file stays as it was, unless the rename itself failed
// after the old file went: then the new bytes stay under the temporary name.
Error WriteFileReplacing(std::string_view path, std::span<const std::uint8_t> bytes);

// The folder part of a path, up to and with its last separator ("PICS\" of
// "PICS\A.PCX"); empty when there is none.
std::string_view FolderOf(std::string_view path);

// One found entry. Entries are taken when FindFirst runs and handed out in
// name order, "." and ".." first.
struct SearchRec {
  std::string name;  // "T1.QTX", "RES", ".."
  std::uint8_t attributes = 0;
  std::uint32_t size = 0;
  std::uint32_t time = 0;  // DOS packed date and time
  std::vector<DriveEntry> pending;
  std::size_t next = 0;
};
// Entries matching a mask whose hidden, system and directory bits are all
// in attributes (plain files always qualify). 18 when nothing matches, 3
// when the directory does not exist.
Error FindFirst(std::string_view mask, std::uint8_t attributes, SearchRec& rec);
Error FindNext(SearchRec& rec);

// "C:\SYSTEM"; "C:\" at the root.
std::string CurrentDirectory();
// The current directory below the root, one DOS name per level.
const std::vector<std::string>& CurrentParts();
// 3 when the directory does not exist, 15 for another drive.
Error ChangeDirectory(std::string_view path);

}  // namespace pc::dos
