// DOS services of drive C: beyond open files.
#include "pc/dos/dos.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace pc::dos {
namespace {

// The "." and ".." entries that every directory but the root shows.
void AddDotEntries(std::vector<DriveEntry>& out) {
  // These entries are built by hand because DosFormOf refuses both names, so ReadDirectory does
  // not list them. Their size and time stay 0.
  for (const char* name : {".", ".."}) {
    DriveEntry e;
    e.host_name = name;
    e.dos = {name, ""};
    e.directory = true;
    e.attributes = kDirectory;
    out.push_back(e);
  }
}

// Turns a look-up that succeeded without finding an entry into 2. Other errors pass through, so a
// missing folder still gives 3 and the root still gives 5.
Error ExistingEntry(std::string_view path, ResolvedPath& r) {
  if (const Error e = Resolve(path, false, r); e != kOk) return e;
  return r.exists ? kOk : kFileNotFound;
}

}  // namespace

Error Delete(std::string_view path) {
  ResolvedPath r;
  if (const Error e = ExistingEntry(path, r); e != kOk) return e;
  // The host's unlink asks for write permission on the folder, not on the file, so without this
  // test a read-only file could be deleted.
  if (r.entry.directory || (r.entry.attributes & kReadOnly)) return kAccessDenied;
  if (unlinkat(r.parent.get(), r.entry.host_name.c_str(), 0) != 0) return FromErrno(errno, kAccessDenied);
  return kOk;
}

Error Rename(std::string_view from, std::string_view to) {
  ResolvedPath source;
  if (const Error e = ExistingEntry(from, source); e != kOk) return e;
  ResolvedPath target;
  if (const Error e = Resolve(to, false, target); e != kOk) return e;
  // This also refuses renaming an entry to its own name, since the target then resolves to the
  // source.
  if (target.exists) return kAccessDenied;
  if (source.entry.directory) {
    const auto& a = source.path.parts;
    const auto& b = target.path.parts;
    // Every part but the last must agree. C:\A\B to C:\A\C compares {A} with {A} and passes, while
    // C:\A\B to C:\C already differs in size. Taking end() - 1 is valid because Resolve refuses a
    // path without parts.
    if (a.size() != b.size() || !std::equal(a.begin(), a.end() - 1, b.begin())) return kAccessDenied;
  }
  // No replacing: a target that appeared meanwhile still refuses with 5.
  if (renameat2(source.parent.get(), source.entry.host_name.c_str(), target.parent.get(),
                NewHostName(target.leaf).c_str(), RENAME_NOREPLACE) != 0)
    return FromErrno(errno, kAccessDenied);
  return kOk;
}

Error MakeDirectory(std::string_view path) {
  ResolvedPath r;
  if (const Error e = Resolve(path, false, r); e != kOk) return e == kFileNotFound ? kPathNotFound : e;
  if (r.exists) return kAccessDenied;
  if (mkdirat(r.parent.get(), NewHostName(r.leaf).c_str(), 0755) != 0) return FromErrno(errno, kAccessDenied);
  return kOk;
}

Error RemoveDirectory(std::string_view path) {
  ResolvedPath r;
  if (const Error e = Resolve(path, false, r); e != kOk) return e == kFileNotFound ? kPathNotFound : e;
  if (!r.exists) return kPathNotFound;
  // Only the current directory itself needs this test. A directory above it still contains it, so
  // the host refuses that one as not empty, which FromErrno also reports as 5.
  if (!r.entry.directory || r.path.parts == Process().current) return kAccessDenied;
  if (unlinkat(r.parent.get(), r.entry.host_name.c_str(), AT_REMOVEDIR) != 0) return FromErrno(errno, kAccessDenied);
  return kOk;
}

Error GetAttributes(std::string_view path, std::uint8_t& attributes) {
  ResolvedPath r;
  if (const Error e = ExistingEntry(path, r); e != kOk) return e;
  attributes = r.entry.attributes;
  return kOk;
}

Error SetAttributes(std::string_view path, std::uint8_t attributes) {
  ResolvedPath r;
  if (const Error e = ExistingEntry(path, r); e != kOk) return e;
  if (attributes & (kDirectory | kVolumeId)) return kAccessDenied;
  // A directory accepts the request without any change on the host.
  if (r.entry.directory) return kOk;
  struct stat st {};
  if (fstatat(r.parent.get(), r.entry.host_name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) return kAccessDenied;
  mode_t mode = st.st_mode & 07777;
  // Setting read-only clears the write bits of owner, group and others, and clearing it gives back
  // only the owner's, the one FillEntry looks at. A 0664 file becomes 0444 and then returns as
  // 0644.
  mode = (attributes & kReadOnly) ? (mode & ~mode_t{0222}) : (mode | S_IWUSR);
  if (fchmodat(r.parent.get(), r.entry.host_name.c_str(), mode, 0) != 0) return FromErrno(errno, kAccessDenied);
  return kOk;
}

Error FindFirst(std::string_view mask, std::uint8_t attributes, SearchRec& rec) {
  // Clearing the record first means that after a failed search FindNext finds nothing pending and
  // answers 18.
  rec = SearchRec{};
  DosPath path;
  if (const Error e = ParsePath(mask, Process().current, true, path); e != kOk)
    return e == kFileNotFound ? kNoMoreFiles : e;
  if (path.parts.empty()) return kNoMoreFiles;
  const std::span<const std::string> parts(path.parts);
  UniqueFd dir;
  if (const Error e = OpenDirectory(parts.first(parts.size() - 1), dir); e != kOk) return e;
  DosName pattern;
  ParseName(parts.back(), true, pattern);
  // A mask of the volume label alone finds the label; the drive has none.
  if (attributes == kVolumeId) return kNoMoreFiles;

  std::vector<DriveEntry> entries;
  // One part means the mask applies to the root, as in "*.*". "RES\*.*" has two parts and gets the
  // dot entries.
  if (parts.size() > 1) AddDotEntries(entries);
  for (auto& e : ReadDirectory(dir.get())) entries.push_back(std::move(e));
  const std::uint8_t special = kHidden | kSysFile | kDirectory;
  for (auto& e : entries) {
    if (e.symlink) continue;
    // Keeps an entry only if each of its special bits was asked for. A directory (0x10) searched
    // with attributes 0 leaves 0x10 and is skipped; with kAnyFile (0x3F) nothing is left and it
    // stays. Read-only and archive bits do not hide an entry.
    if ((e.attributes & special & ~attributes) != 0) continue;
    if (!MatchesMask(pattern, e.dos)) continue;
    rec.pending.push_back(std::move(e));
  }
  return FindNext(rec);
}

Error FindNext(SearchRec& rec) {
  // Walks the list gathered by FindFirst, so a file deleted since then is still reported. At the
  // end the record keeps its last entry, and further calls go on answering 18.
  if (rec.next >= rec.pending.size()) return kNoMoreFiles;
  const DriveEntry& e = rec.pending[rec.next++];
  rec.name = e.dos.Text();
  rec.attributes = e.attributes;
  rec.size = e.size;
  rec.time = e.time;
  return kOk;
}

std::string_view FolderOf(std::string_view path) {
  // A colon counts as a separator too, so "C:A.TXT" gives "C:". The result is a view into path and
  // lives no longer than its characters.
  const std::size_t end = path.find_last_of("\\/:");
  return end == std::string_view::npos ? std::string_view() : path.substr(0, end + 1);
}

namespace {

// A name beside path that names no entry yet and is not path itself; the
// error of the look-up when its folder cannot be searched, 5 when all are taken.
Error FreeTemporaryName(std::string_view path, std::string& out) {
  const std::size_t folder = FolderOf(path).size();
  const std::size_t dot = path.rfind('.');
  // A dot counts only after the folder part. "PICS\A.PCX" has folder 5 and dot 6, so the stem is
  // "PICS\A"; in "A.B\FILE" the dot at 1 lies before folder 4 and the whole path is kept.
  const std::string stem(path.substr(0, dot != std::string_view::npos && dot >= folder ? dot : path.size()));
  const std::string path_upper = UpperCp866(path);
  for (const char* extension : {".$$$", ".$$0", ".$$1", ".$$2", ".$$3", ".$$4", ".$$5", ".$$6", ".$$7", ".$$8", ".$$9"}) {
    out = stem + extension;
    // Needed when path itself ends in one of these extensions: the temporary must differ from the
    // target even if the target does not exist yet.
    if (UpperCp866(out) == path_upper) continue;
    std::uint8_t attributes = 0;
    const Error e = GetAttributes(out, attributes);
    if (e == kFileNotFound) return kOk;
    if (e != kOk) return e;
  }
  return kAccessDenied;
}

}  // namespace

Error WriteFileReplacing(std::string_view path, std::span<const std::uint8_t> bytes) {
  std::string temporary;
  if (const Error e = FreeTemporaryName(path, temporary); e != kOk) return e;
  {
    File f;
    if (const Error e = f.Create(temporary); e != kOk) return e;
    std::size_t written = 0;
    Error e = f.Write(bytes.data(), bytes.size(), written);
    // Write reports a full disk as success with a short count. Without this test a cut-off file
    // would replace the old one.
    if (e == kOk && written < bytes.size()) e = kWriteFault;
    // Close runs whatever happened before, but its error counts only if the write went well.
    if (const Error closed = f.Close(); e == kOk) e = closed;
    if (e != kOk) {
      Delete(temporary);
      return e;
    }
  }
  // The old file has to go first because Rename refuses an existing target. A missing one is fine;
  // a read-only one stops here with 5, and the temporary is removed.
  if (const Error gone = Delete(path); gone != kOk && gone != kFileNotFound) {
    Delete(temporary);
    return gone;
  }
  return Rename(temporary, path);
}

std::string CurrentDirectory() {
  DosPath p;
  p.parts = Process().current;
  return p.Text();
}

const std::vector<std::string>& CurrentParts() { return Process().current; }

Error ChangeDirectory(std::string_view path) {
  DosPath p;
  if (const Error e = ParsePath(path, Process().current, false, p); e != kOk)
    return e == kInvalidDrive ? e : kPathNotFound;
  UniqueFd dir;
  if (OpenDirectory(p.parts, dir) != kOk) return kPathNotFound;
  // Assigned only after the directory has been opened, so a failed change leaves the old one in
  // force. The host's own working directory is not moved.
  Process().current = p.parts;
  return kOk;
}

}  // namespace pc::dos
