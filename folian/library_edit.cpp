// folian's library commands over the kit's library codec and DOS files.
#include "folian/library_edit.h"

#include <algorithm>

#include "imaging/picture_library.h"
#include "pc/dos/dos.h"

namespace folian {
namespace {

namespace dos = pc::dos;
using imaging::LibraryMember;
using imaging::NamedBytes;

// Carries out the library commands, each step returning a Result that ends the command at the
// first failure. Add, move and delete load the whole library into memory, change the list of
// members and store it again in one replacing write. Extract instead reads the directory and then
// single members, and writes them as files. Extract and delete share SelectMembers, which marks
// members by index. Writes and deletes go through FileSteps, as do the whole-file reads, while the
// kit reads the directory and single members for extract.
Result Fail(Outcome outcome, std::string message) { return {outcome, std::move(message)}; }

std::string DosErrorText(dos::Error e) {
  switch (e) {
    case dos::kFileNotFound: return "file not found";
    case dos::kPathNotFound: return "path not found";
    case dos::kAccessDenied: return "access denied";
    case dos::kTooManyOpenFiles: return "too many open files";
    case dos::kInvalidDrive: return "invalid drive";
    case dos::kWriteFault: return "disk full or write fault";
    default: return "DOS error " + std::to_string(e);
  }
}

Result FileFailure(std::string_view what, std::string_view path, dos::Error e) {
  return Fail(kFileTrouble, std::string(what) + " " + std::string(path) + ": " + DosErrorText(e));
}

// The whole path in DOS form, for telling whether two names are one file.
std::string FullPath(std::string_view path) {
  dos::DosPath p;
  // A path that cannot be parsed is returned as typed, so the callers can still compare it as
  // text.
  return dos::ParsePath(path, dos::CurrentParts(), false, p) == dos::kOk ? p.Text() : std::string(path);
}

// The library's members with their bytes; a missing library is empty when
// missing_is_empty, else not found.
Result LoadLibrary(std::string_view library, bool missing_is_empty, FileSteps& steps, std::vector<NamedBytes>& out) {
  std::vector<std::uint8_t> bytes;
  const dos::Error e = steps.ReadWhole(library, bytes);
  // out stays empty and the command goes on: add and move start a new library this way, while
  // delete passes false and gets the error below.
  if (e == dos::kFileNotFound && missing_is_empty) return {};
  if (e == dos::kFileNotFound) return Fail(kNotFound, "Library " + std::string(library) + " not found");
  if (e != dos::kOk) return FileFailure("Cannot read", library, e);
  std::vector<LibraryMember> members;
  switch (imaging::DecodeLibrary(bytes, members)) {
    case imaging::LibraryCheck::kOk: break;
    case imaging::LibraryCheck::kNotLibrary: return Fail(kDamagedLibrary, std::string(library) + " is not a picture library");
    case imaging::LibraryCheck::kDamaged: return Fail(kDamagedLibrary, "Library " + std::string(library) + " is damaged");
  }
  // Each member is a slice of the file just read: offset 100 and length 20 take bytes 100 to 119.
  // The slices rely on DecodeLibrary having accepted the layout, so this must stay after the
  // check.
  for (const LibraryMember& m : members)
    out.push_back({m.name, {bytes.begin() + m.offset, bytes.begin() + m.offset + m.length}});
  return {};
}

// The new library is encoded in memory before any file is touched, so one that cannot be encoded
// leaves the old file as it was.
Result StoreLibrary(std::string_view library, const std::vector<NamedBytes>& members, FileSteps& steps) {
  std::vector<std::uint8_t> bytes;
  if (!imaging::EncodeLibrary(members, bytes))
    return Fail(kFileTrouble, "Library " + std::string(library) + " would hold too many members");
  if (const dos::Error e = steps.WriteReplacing(library, bytes); e != dos::kOk)
    return FileFailure("Cannot write", library, e);
  return {};
}

// The files an argument names: itself, or what its mask matches in its folder.
Result ExpandFiles(std::string_view argument, std::string_view library, std::vector<std::string>& out) {
  // The folder is kept as typed, since it is put back in front of each name the search finds.
  const std::string folder(dos::FolderOf(argument));
  const std::string leaf(argument.substr(folder.size()));
  dos::DosName name;
  if (!dos::ParseName(leaf, true, name)) return Fail(kBadCommandLine, "Bad file name " + std::string(argument));
  // A plain name is not looked up here; AddFiles finds out that it is missing when it reads it. A
  // mask that matches nothing adds no file and is not an error.
  if (!name.HasWildcards()) {
    if (imaging::MemberName(leaf).empty()) return Fail(kBadCommandLine, "Bad file name " + std::string(argument));
    out.push_back(std::string(argument));
    return {};
  }
  // Compared as a full path, because the library and the mask may be typed with different folders.
  const std::string own = FullPath(library);
  dos::SearchRec found;
  for (dos::Error e = dos::FindFirst(argument, 0, found); e == dos::kOk; e = dos::FindNext(found)) {
    const std::string path = folder + found.name;
    if (FullPath(path) != own) out.push_back(path);  // the library never goes into itself
  }
  return {};
}

// A member of the same name is replaced where it stands, so the order of the library is kept; a
// new one goes to the end.
void PutMember(std::vector<NamedBytes>& members, NamedBytes member) {
  const auto same = std::find_if(members.begin(), members.end(), [&](const NamedBytes& m) { return m.name == member.name; });
  if (same != members.end()) *same = std::move(member);
  else members.push_back(std::move(member));
}

// Every source is read into memory before StoreLibrary runs, so a missing or unreadable file ends
// the command with the library and the sources unchanged.
Result AddFiles(std::string_view library, const std::vector<std::string>& arguments, bool move, FileSteps& steps) {
  std::vector<NamedBytes> members;
  if (Result r = LoadLibrary(library, true, steps, members); r.outcome != kDone) return r;
  std::vector<std::string> files;
  for (const std::string& a : arguments)
    if (Result r = ExpandFiles(a, library, files); r.outcome != kDone) return r;
  // A file named twice (by name and by a mask) is taken once.
  std::vector<std::string> seen;
  // seen is captured by reference, so it survives any copying of the predicate. Without this step
  // a move would try to delete the same file twice, and the second attempt would be reported as a
  // failure.
  std::erase_if(files, [&](const std::string& f) {
    const std::string full = FullPath(f);
    if (std::find(seen.begin(), seen.end(), full) != seen.end()) return true;
    seen.push_back(full);
    return false;
  });
  for (const std::string& path : files) {
    NamedBytes m;
    // Only the part after the folder names the member, so the library keeps no paths.
    m.name = imaging::MemberName(path.substr(dos::FolderOf(path).size()));
    if (const dos::Error e = steps.ReadWhole(path, m.bytes); e == dos::kFileNotFound)
      return Fail(kNotFound, "File " + path + " not found");
    else if (e != dos::kOk)
      return FileFailure("Cannot read", path, e);
    PutMember(members, std::move(m));
  }
  // Past this point the library holds all the files. A failed delete ends the loop: the sources
  // before it are gone, while it and those after it remain beside their copies.
  if (Result r = StoreLibrary(library, members, steps); r.outcome != kDone) return r;
  if (move)
    for (const std::string& path : files)
      if (const dos::Error e = steps.Delete(path); e != dos::kOk)
        return FileFailure("Added to the library, but cannot delete", path, e);
  return {};
}

// The members the arguments name: each name must be there, a mask may match none.
Result SelectMembers(const std::vector<NamedBytes>& members, const std::vector<std::string>& arguments,
                     std::string_view library, std::vector<bool>& chosen) {
  // chosen runs parallel to members, one flag for each index, which lets the callers walk both
  // together. A member matched by several arguments is still taken once.
  chosen.assign(members.size(), false);
  for (const std::string& a : arguments) {
    dos::DosName mask;
    // A name must already be an 8.3 name: a longer one would be cut to
    // another member's name.
    if (!dos::ParseName(a, true, mask) || mask.name == "." || mask.name == ".." ||
        (!mask.HasWildcards() && imaging::MemberName(a).empty()))
      return Fail(kBadCommandLine, "Bad member name " + a);
    // Counts for this argument alone, so each plain name has to find its own member even when an
    // earlier argument matched something.
    bool any = false;
    for (std::size_t i = 0; i < members.size(); ++i) {
      dos::DosName name;
      if (dos::ParseName(members[i].name, false, name) && dos::MatchesMask(mask, name)) chosen[i] = any = true;
    }
    if (!any && !mask.HasWildcards())
      return Fail(kNotFound, "Member " + mask.Text() + " is not in " + std::string(library));
  }
  return {};
}

// What a kit read of the library reports, as a result of folian.
Result LibraryReadFailure(std::string_view library, imaging::KitResult r) {
  // Apart from damage, the kit's result is not used to tell a missing library from an unreadable
  // one; the attributes are asked for to choose the message.
  std::uint8_t attributes = 0;
  if (r == imaging::kKitBadLibrary) return Fail(kDamagedLibrary, "Library " + std::string(library) + " is damaged");
  if (dos::GetAttributes(library, attributes) == dos::kFileNotFound)
    return Fail(kNotFound, "Library " + std::string(library) + " not found");
  return Fail(kFileTrouble, "Cannot read " + std::string(library));
}

// Extraction reads only the directory and the members it takes, not the
// whole library: a library of a hundred pictures gives up one quickly.
Result Extract(std::string_view library, const std::vector<std::string>& arguments, FileSteps& steps) {
  std::vector<LibraryMember> directory;
  if (const imaging::KitResult r = imaging::ReadLibraryDirectory(library, directory); r != imaging::kKitOk)
    return LibraryReadFailure(library, r);
  std::vector<NamedBytes> members;
  // Names without bytes are enough for SelectMembers; the bytes are read later for chosen members
  // only.
  for (const LibraryMember& m : directory) members.push_back({m.name, {}});
  std::vector<bool> chosen;
  if (Result r = SelectMembers(members, arguments, library, chosen); r.outcome != kDone) return r;
  // Members are written one after another, so a failure leaves the files already extracted in
  // place.
  for (std::size_t i = 0; i < members.size(); ++i) {
    if (!chosen[i]) continue;
    NamedBytes& m = members[i];
    // The member is read before the old file of that name is deleted, so a library that cannot be
    // read does not cost the user that file.
    if (const imaging::KitResult r = imaging::ReadLibraryMember(library, m.name, m.bytes); r != imaging::kKitOk)
      return LibraryReadFailure(library, r);
    // A stale file of the member's name goes first, so that what stays
    // after a failure is never mistaken for the member.
    if (const dos::Error e = steps.Delete(m.name); e != dos::kOk && e != dos::kFileNotFound)
      return FileFailure("Cannot replace", m.name, e);
    dos::Error e = steps.WriteNew(m.name, m.bytes);
    std::vector<std::uint8_t> arrived;
    // The file is read back and compared with the member; a difference is reported as a write
    // fault even though each DOS call succeeded.
    if (e == dos::kOk) e = steps.ReadWhole(m.name, arrived);
    if (e == dos::kOk && arrived != m.bytes) e = dos::kWriteFault;
    if (e != dos::kOk) {
      // The result is ignored on purpose: the message has to give the error that stopped the
      // extraction, not one from the tidying up.
      steps.Delete(m.name);
      return FileFailure("Cannot extract", m.name, e);
    }
  }
  return {};
}

// A selection of every member leaves kept empty, and the library is still stored, not deleted. A
// mask that matches nothing stores the same members again.
Result Remove(std::string_view library, const std::vector<std::string>& arguments, FileSteps& steps) {
  std::vector<NamedBytes> members;
  if (Result r = LoadLibrary(library, false, steps, members); r.outcome != kDone) return r;
  std::vector<bool> chosen;
  if (Result r = SelectMembers(members, arguments, library, chosen); r.outcome != kDone) return r;
  std::vector<NamedBytes> kept;
  for (std::size_t i = 0; i < members.size(); ++i)
    if (!chosen[i]) kept.push_back(std::move(members[i]));
  return StoreLibrary(library, kept, steps);
}

}  // namespace

dos::Error FileSteps::ReadWhole(std::string_view path, std::vector<std::uint8_t>& bytes) {
  return dos::ReadWholeFile(path, bytes);
}

dos::Error FileSteps::WriteReplacing(std::string_view path, std::span<const std::uint8_t> bytes) {
  return dos::WriteFileReplacing(path, bytes);
}

dos::Error FileSteps::WriteNew(std::string_view path, std::span<const std::uint8_t> bytes) {
  dos::File f;
  if (const dos::Error e = f.Create(path); e != dos::kOk) return e;
  std::size_t written = 0;
  dos::Error e = f.Write(bytes.data(), bytes.size(), written);
  // DOS reports a full disk as a successful write of fewer bytes, so the count has to be checked
  // as well.
  if (e == dos::kOk && written != bytes.size()) e = dos::kWriteFault;
  // Close runs even after a failed write; its own error is returned only when nothing failed
  // before it.
  if (const dos::Error closed = f.Close(); e == dos::kOk) e = closed;
  return e;
}

dos::Error FileSteps::Delete(std::string_view path) { return dos::Delete(path); }

Result RunLibraryCommand(LibraryCommand command, std::string_view library, const std::vector<std::string>& files,
                         FileSteps& steps) {
  if (files.empty()) return Fail(kBadCommandLine, "No file or member named");
  dos::DosPath path;
  // A path without parts, such as a bare root, names no file that could be a library.
  if (dos::ParsePath(library, dos::CurrentParts(), false, path) != dos::kOk || path.parts.empty())
    return Fail(kBadCommandLine, "Bad library name " + std::string(library));
  switch (command) {
    case LibraryCommand::kAdd: return AddFiles(library, files, false, steps);
    case LibraryCommand::kMove: return AddFiles(library, files, true, steps);
    case LibraryCommand::kExtract: return Extract(library, files, steps);
    case LibraryCommand::kDelete: return Remove(library, files, steps);
  }
  // Reached only by a value outside the enumeration, since each command returns from the switch.
  return Fail(kBadCommandLine, "Unknown command");
}

}  // namespace folian
