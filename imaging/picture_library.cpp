// The picture-library codec and the kit's reads of library members.
#include "imaging/picture_library.h"

#include <algorithm>
#include <array>
#include <set>

#include "pc/dos/dos_file.h"
#include "pc/dos/dos_name.h"

namespace imaging {
namespace {

// Packs named members into one library image and reads them back, from memory or from a file on
// the DOS drive. The header is checked before the directory, because the count it yields sets how
// much directory is read. Each operation on a library file opens it afresh, runs both checks and
// only then looks for a member, so nothing is remembered between calls. Encoding, decoding and
// lookup all pass names through the same normalizing function, which lets names be compared as
// plain strings.
constexpr std::array<std::uint8_t, 8> kSignature = {'P', 'I', 'C', 'L', 'I', 'B', 0x1A, 0x00};

// The caller must ensure that at + 3 is inside the span. Each byte is widened before its shift, so
// a top byte of 0x80 or more does not land in a sign bit.
std::uint32_t U32(std::span<const std::uint8_t> b, std::size_t at) {
  return std::uint32_t{b[at]} | std::uint32_t{b[at + 1]} << 8 | std::uint32_t{b[at + 2]} << 16 |
         std::uint32_t{b[at + 3]} << 24;
}

// Keeps only the low 16 bits of v, which PutU32 relies on: 0x12345678 is stored as 78 56 and then
// 34 12.
void PutU16(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v) {
  b[at] = static_cast<std::uint8_t>(v);
  b[at + 1] = static_cast<std::uint8_t>(v >> 8);
}

void PutU32(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v) {
  PutU16(b, at, v);
  PutU16(b, at + 2, v >> 16);
}

// Worked out in 64 bits so that comparing it with a 32-bit file size cannot wrap; three members
// give 16 + 3 * 24 = 88.
std::uint64_t DirectoryEnd(std::size_t count) { return kLibraryHeaderSize + kLibraryEntrySize * std::uint64_t{count}; }

// An open library file with its checked directory.
struct OpenLibrary {
  pc::dos::File file;
  std::vector<LibraryMember> members;
};

// Reads header and directory in sequence, so no seek is needed between them. A failing DOS call is
// a file error, while a read that succeeds but comes up short means a bad library.
KitResult Open(std::string_view path, OpenLibrary& lib) {
  if (lib.file.Open(path, pc::dos::OpenMode::kRead) != pc::dos::kOk) return kKitFileError;
  std::uint32_t size = 0;
  std::array<std::uint8_t, kLibraryHeaderSize> header{};
  std::size_t got = 0;
  if (lib.file.Size(size) != pc::dos::kOk || lib.file.Read(header.data(), header.size(), got) != pc::dos::kOk)
    return kKitFileError;
  std::size_t count = 0;
  // Only the bytes actually read are passed on, so a file shorter than the header is refused for
  // its length and its zero filler is never examined.
  if (DecodeLibraryHeader(std::span(header.data(), got), size, count) != LibraryCheck::kOk) return kKitBadLibrary;
  // The header check has limited count, so this is at most 2000 * 24 = 48000 bytes.
  std::vector<std::uint8_t> directory(count * kLibraryEntrySize);
  if (lib.file.Read(directory.data(), directory.size(), got) != pc::dos::kOk) return kKitFileError;
  if (got != directory.size()) return kKitBadLibrary;
  if (DecodeLibraryDirectory(directory, count, size, lib.members) != LibraryCheck::kOk) return kKitBadLibrary;
  return kKitOk;
}

// With a cap in most, a member shorter than the cap yields just its own bytes. The default never
// shortens anything, since lengths are 32-bit.
KitResult ReadMember(OpenLibrary& lib, const LibraryMember& m, std::vector<std::uint8_t>& bytes,
                     std::uint32_t most = UINT32_MAX) {
  bytes.resize(std::min(m.length, most));
  std::size_t got = 0;
  if (lib.file.Seek(m.offset) != pc::dos::kOk || lib.file.Read(bytes.data(), bytes.size(), got) != pc::dos::kOk)
    return kKitFileError;
  return got == bytes.size() ? kKitOk : kKitBadLibrary;
}

}  // namespace

LibraryCheck DecodeLibraryHeader(std::span<const std::uint8_t> header, std::uint32_t file_size, std::size_t& count) {
  // The length test must come first, as std::equal would otherwise read past a short span.
  if (header.size() < kLibraryHeaderSize || !std::equal(kSignature.begin(), kSignature.end(), header.begin()))
    return LibraryCheck::kNotLibrary;
  // Set before the checks below, so count is meaningful only when the result is kOk.
  count = static_cast<std::size_t>(header[8] | header[9] << 8);
  if (header[10] != 0 || header[11] != 0 || U32(header, 12) != file_size || count > kMaxMembers ||
      DirectoryEnd(count) > file_size)
    return LibraryCheck::kDamaged;
  return LibraryCheck::kOk;
}

// Accepts a directory only if the members follow each other without gap or overlap up to the end
// of the file. After a failure members may hold the entries that came before the bad one.
LibraryCheck DecodeLibraryDirectory(std::span<const std::uint8_t> directory, std::size_t count,
                                    std::uint32_t file_size, std::vector<LibraryMember>& members) {
  if (directory.size() < count * kLibraryEntrySize) return LibraryCheck::kDamaged;
  members.clear();
  std::set<std::string> names;
  // With two members the first must begin at 16 + 48 = 64; if it is 100 bytes long, the second
  // must begin at 164.
  std::uint64_t next = DirectoryEnd(count);  // where the next member must begin
  for (std::size_t i = 0; i < count; ++i) {
    const auto entry = directory.subspan(i * kLibraryEntrySize, kLibraryEntrySize);
    const auto name_end = std::find(entry.begin(), entry.begin() + kMemberNameSize, 0);
    // One scan covers both the padding after the name and the three reserved bytes.
    if (std::any_of(name_end, entry.begin() + 16, [](std::uint8_t b) { return b != 0; })) return LibraryCheck::kDamaged;
    LibraryMember m;
    m.name.assign(entry.begin(), name_end);
    m.offset = U32(entry, 16);
    m.length = U32(entry, 20);
    // The stored name must already be in normalized form, so a lower-case one is refused here;
    // otherwise FindMember could never match it.
    if (m.name.empty() || MemberName(m.name) != m.name || !names.insert(m.name).second) return LibraryCheck::kDamaged;
    // The sum is widened so that a huge length cannot wrap round to a small end.
    if (m.offset != next || std::uint64_t{m.offset} + m.length > file_size) return LibraryCheck::kDamaged;
    next = std::uint64_t{m.offset} + m.length;
    members.push_back(std::move(m));
  }
  // Also settles the empty library: next is then still 16, so the file must be the header alone.
  return next == file_size ? LibraryCheck::kOk : LibraryCheck::kDamaged;
}

LibraryCheck DecodeLibrary(std::span<const std::uint8_t> file, std::vector<LibraryMember>& members) {
  std::size_t count = 0;
  // Must precede the cast, which would cut a larger size to its low 32 bits.
  if (file.size() > UINT32_MAX) return LibraryCheck::kDamaged;
  const auto size = static_cast<std::uint32_t>(file.size());
  if (const LibraryCheck c = DecodeLibraryHeader(file, size, count); c != LibraryCheck::kOk) return c;
  return DecodeLibraryDirectory(file.subspan(kLibraryHeaderSize), count, size, members);
}

// Works in two passes: the first checks names and adds up sizes, the second writes. out is not
// touched until every check has passed, so a false result leaves it as it was.
bool EncodeLibrary(const std::vector<NamedBytes>& members, std::vector<std::uint8_t>& out) {
  if (members.size() > kMaxMembers) return false;
  std::uint64_t size = DirectoryEnd(members.size());
  std::set<std::string> names;
  for (const NamedBytes& m : members) {
    const std::string name = MemberName(m.name);
    if (name.empty() || !names.insert(name).second) return false;
    size += m.bytes.size();
  }
  if (size > UINT32_MAX) return false;
  out.assign(kSignature.begin(), kSignature.end());
  // The zero fill supplies the name padding and the reserved fields, which are not written again.
  out.resize(static_cast<std::size_t>(DirectoryEnd(members.size())), 0);
  PutU16(out, 8, static_cast<std::uint32_t>(members.size()));
  PutU32(out, 12, static_cast<std::uint32_t>(size));
  for (std::size_t i = 0; i < members.size(); ++i) {
    const std::size_t at = kLibraryHeaderSize + i * kLibraryEntrySize;
    const std::string name = MemberName(members[i].name);
    std::copy(name.begin(), name.end(), out.begin() + static_cast<long>(at));
    // The present end of out is where this member's bytes will start, so the offset must be stored
    // before they are appended.
    PutU32(out, at + 16, static_cast<std::uint32_t>(out.size()));
    PutU32(out, at + 20, static_cast<std::uint32_t>(members[i].bytes.size()));
    out.insert(out.end(), members[i].bytes.begin(), members[i].bytes.end());
  }
  return true;
}

// An empty result means refusal. By the comparison below, "picture01.pcc" is refused because its
// shortened form, PICTURE0.PCC, differs from the upper-cased input.
std::string MemberName(std::string_view name) {
  pc::dos::DosName dos;
  if (!pc::dos::ParseName(name, false, dos) || dos.name == "." || dos.name == "..") return {};
  std::string text = dos.Text();
  // ParseName cuts long parts to 8.3; a member name must already be one.
  if (pc::dos::UpperCp866(name) != text) return {};
  return text;
}

// Normalizes only the wanted name, so the members' names must be normalized already, as decoded
// ones are. The result points into members and lasts only while that vector is unchanged.
const LibraryMember* FindMember(const std::vector<LibraryMember>& members, std::string_view name) {
  const std::string wanted = MemberName(name);
  if (wanted.empty()) return nullptr;
  const auto it = std::find_if(members.begin(), members.end(), [&](const LibraryMember& m) { return m.name == wanted; });
  return it == members.end() ? nullptr : &*it;
}

KitResult ReadLibraryDirectory(std::string_view library, std::vector<LibraryMember>& members) {
  OpenLibrary lib;
  if (const KitResult r = Open(library, lib); r != kKitOk) return r;
  members = std::move(lib.members);
  return kKitOk;
}

// The entry is copied out because the directory it was found in dies with lib on return.
KitResult FindLibraryMember(std::string_view library, std::string_view member, LibraryMember& out) {
  OpenLibrary lib;
  if (const KitResult r = Open(library, lib); r != kKitOk) return r;
  const LibraryMember* m = FindMember(lib.members, member);
  if (m == nullptr) return kKitNoMember;
  out = *m;
  return kKitOk;
}

KitResult ReadLibraryMember(std::string_view library, std::string_view member, std::vector<std::uint8_t>& bytes) {
  OpenLibrary lib;
  if (const KitResult r = Open(library, lib); r != kKitOk) return r;
  const LibraryMember* m = FindMember(lib.members, member);
  if (m == nullptr) return kKitNoMember;
  return ReadMember(lib, *m, bytes);
}

// Reads no more than the header's length from the member, and sets header only on success.
KitResult ReadLibraryPcxHeader(std::string_view library, std::string_view member, PcxHeader& header) {
  OpenLibrary lib;
  if (const KitResult r = Open(library, lib); r != kKitOk) return r;
  const LibraryMember* m = FindMember(lib.members, member);
  if (m == nullptr) return kKitNoMember;
  std::vector<std::uint8_t> bytes;
  if (const KitResult r = ReadMember(lib, *m, bytes, kPcxHeaderSize); r != kKitOk) return r;
  const std::optional<PcxHeader> h = DecodePcxHeader(bytes);
  if (!h) return kKitBadPicture;
  header = *h;
  return kKitOk;
}

KitResult MeasureLibraryMember(std::string_view library, std::string_view member, int& width, int& height) {
  PcxHeader h;
  if (const KitResult r = ReadLibraryPcxHeader(library, member, h); r != kKitOk) return r;
  width = h.width();
  height = h.height();
  return kKitOk;
}

// The whole member is read before drawing starts, so a failed read leaves the page alone.
KitResult DisplayLibraryMember(pc::Ega& ega, std::string_view library, std::string_view member, int x, int y,
                               int page) {
  std::vector<std::uint8_t> bytes;
  if (const KitResult r = ReadLibraryMember(library, member, bytes); r != kKitOk) return r;
  return DisplayPcxBytes(ega, bytes, x, y, page);
}

}  // namespace imaging
