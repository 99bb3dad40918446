// Byte layout of myu.bin: header A (the counts), header B, G titles, G first
// entries, G row counts, N codes, N names, then three word arrays of N each.
#include "formats/dictionary_file.h"

#include <algorithm>

#include "formats/byte_codec.h"
#include "formats/file_set.h"

namespace formats {
namespace {

// Converts the dictionary between its bytes and its structures, and loads and replaces its file in
// a store. The layout is by column: one field for all groups or entries, then the next, so
// decoding and encoding must run the same loops in the same order. Loading recovers an interrupted
// write, reads the whole file, decodes it and checks the row ranges. Writing checks first, then
// encodes, recovers, writes a temporary and commits it. Failures come back as texts, an empty one
// meaning success.
constexpr std::size_t kTitleRoom = 41;
// One length byte and four characters, as the title room is one and forty.
constexpr std::size_t kCodeRoom = 5;

// A length byte and the whole room behind it, kept as it stands.
template <std::size_t Capacity>
PString<Capacity> DecodeRoom(ByteReader& r) {
  // Unlike ByteReader::PString, this keeps the characters behind the length too, so EncodeRoom can
  // write them back unchanged.
  PString<Capacity> s;
  const std::uint8_t length = r.U8();
  const std::string room = r.Bytes(Capacity);
  if (length > Capacity) r.Fail();
  // After a failed read the room string is empty, so it must not be indexed.
  if (!r.ok()) return {};
  for (std::size_t i = 0; i < Capacity; ++i) s[i] = room[i];
  s.SetLength(length);
  return s;
}

template <std::size_t Capacity>
void EncodeRoom(const PString<Capacity>& s, ByteWriter& w) {
  w.U8(static_cast<std::uint8_t>(s.size()));
  for (std::size_t i = 0; i < Capacity; ++i) w.U8(static_cast<std::uint8_t>(s[i]));
}

std::string GroupText(std::size_t g) { return "group " + std::to_string(g); }

}  // namespace

// Being a directory depends on the group's index alone, not on anything stored in the file.
bool IsDirectoryGroup(std::size_t group) {
  return std::find(kDirectoryGroups.begin(), kDirectoryGroups.end(), group) != kDirectoryGroups.end();
}

std::size_t DictionaryFileSize(std::size_t groups, std::size_t entries) {
  // This comes to 200 + 44 per group + 52 per entry; 40 groups and 1050 entries take 56560 bytes.
  return 2 * kDictionaryHeaderSize + groups * (kTitleRoom + 2 + 1) + entries * (kCodeRoom + kTitleRoom + 3 * 2);
}

// Reports the first problem found. For a leaf group a negative first is refused before the cast to
// an unsigned type. A leaf with no rows passes even when first equals the number of entries.
std::string CheckDictionary(const DictionaryFile& d) {
  const std::size_t g_count = d.groups.size(), n_count = d.entries.size();
  if (g_count > kDictionaryMaxGroups)
    return "the dictionary has " + std::to_string(g_count) + " groups; at most 40 fit";
  if (n_count > kDictionaryMaxEntries)
    return "the dictionary has " + std::to_string(n_count) + " entries; at most 1050 fit";
  for (std::size_t g = 0; g < g_count; ++g) {
    const auto& group = d.groups[g];
    if (IsDirectoryGroup(g)) {
      // The last subgroup is g + rows and must be an existing index: group 29 with 5 rows needs at
      // least 35 groups. The group's first is not checked here.
      if (g + group.rows >= g_count)
        return GroupText(g) + " lists " + std::to_string(group.rows) + " subgroups, past the last group";
    } else if (group.first < 0 || static_cast<std::size_t>(group.first) + group.rows > n_count) {
      return GroupText(g) + " shows entries " + std::to_string(group.first) + " to " +
             std::to_string(group.first + group.rows - 1) + ", past the " + std::to_string(n_count) + " entries";
    }
  }
  return {};
}

DictionaryResult DecodeDictionaryFile(std::span<const std::uint8_t> bytes) {
  DictionaryResult result;
  DictionaryFile& d = result.dictionary;
  ByteReader r(bytes);
  if (bytes.size() < 2 * kDictionaryHeaderSize) {
    result.error = "the dictionary is shorter than its headers";
    return result;
  }
  for (auto& b : d.header_a) b = r.U8();
  for (auto& b : d.header_b) b = r.U8();
  // The counts are read again through a reader of their own, so that r stays just behind both
  // headers.
  ByteReader counts(bytes.first(4));
  const std::int16_t g_count = counts.I16(), n_count = counts.I16();
  // The counts are signed in the file; negative ones must go before they are turned into sizes.
  if (g_count < 0 || static_cast<std::size_t>(g_count) > kDictionaryMaxGroups) {
    result.error = "the dictionary has " + std::to_string(g_count) + " groups; 0 to 40 fit";
    return result;
  }
  if (n_count < 0 || static_cast<std::size_t>(n_count) > kDictionaryMaxEntries) {
    result.error = "the dictionary has " + std::to_string(n_count) + " entries; 0 to 1050 fit";
    return result;
  }
  // Checked before the vectors are sized and filled. Bytes beyond the required size are accepted
  // and ignored.
  if (bytes.size() < DictionaryFileSize(g_count, n_count)) {
    result.error = "the dictionary is shorter than its " + std::to_string(g_count) + " groups and " +
                   std::to_string(n_count) + " entries require";
    return result;
  }
  d.groups.resize(g_count);
  d.entries.resize(n_count);
  for (auto& g : d.groups) g.title = DecodeRoom<40>(r);
  for (auto& g : d.groups) g.first = r.I16();
  for (auto& g : d.groups) g.rows = r.U8();
  for (auto& e : d.entries) e.code = DecodeRoom<4>(r);
  for (auto& e : d.entries) e.name = DecodeRoom<40>(r);
  for (std::size_t k = 0; k < 3; ++k)
    for (auto& e : d.entries) e.words[k] = r.U16();
  // The size was checked above, so what can still fail here is a length byte above its capacity.
  if (!r.ok()) {
    result.error = "the dictionary holds a title, code or name longer than its room";
    return result;
  }
  // When this check fails the decoded dictionary stays in the result beside the error.
  result.error = CheckDictionary(d);
  return result;
}

std::vector<std::uint8_t> EncodeDictionaryFile(const DictionaryFile& d) {
  ByteWriter w;
  w.I16(static_cast<std::int16_t>(d.groups.size()));
  w.I16(static_cast<std::int16_t>(d.entries.size()));
  // Starts at 4 because the two counts just written take the place of header bytes 0 to 3.
  for (std::size_t i = 4; i < d.header_a.size(); ++i) w.U8(d.header_a[i]);
  for (auto b : d.header_b) w.U8(b);
  for (const auto& g : d.groups) EncodeRoom(g.title, w);
  for (const auto& g : d.groups) w.I16(g.first);
  for (const auto& g : d.groups) w.U8(g.rows);
  for (const auto& e : d.entries) EncodeRoom(e.code, w);
  for (const auto& e : d.entries) EncodeRoom(e.name, w);
  // Writes words[0] of every entry, then words[1], then words[2].
  for (std::size_t k = 0; k < 3; ++k)
    for (const auto& e : d.entries) w.U16(e.words[k]);
  return w.Take();
}

namespace {

// myu.bin is replaced through a temporary, the old file set aside until the
// new one is in place.
const FileSetNames kDictionaryFiles = {{kDictionaryFileName, "", ""}, {"myu.tmp", "", ""}, {"myu.old", "", ""}};

}  // namespace

bool RecoverDictionaryFile(FileStore& store) { return RecoverFileSet(store, kDictionaryFiles); }

DictionaryResult LoadDictionary(FileStore& store) {
  // Must come before the read: an interrupted replacement can leave the old content under the
  // aside name and no myu.bin at all.
  if (!RecoverDictionaryFile(store)) {
    DictionaryResult result;
    result.error = "cannot finish an interrupted write of " + std::string(kDictionaryFileName);
    return result;
  }
  const auto bytes = ReadWholeFile(store, kDictionaryFileName);
  if (!bytes) {
    DictionaryResult result;
    result.error = "cannot read " + std::string(kDictionaryFileName);
    return result;
  }
  auto result = DecodeDictionaryFile(*bytes);
  if (!result.ok()) result.error = std::string(kDictionaryFileName) + ": " + result.error;
  return result;
}

std::string WriteDictionaryFile(FileStore& store, const DictionaryFile& dictionary) {
  if (auto error = CheckDictionary(dictionary); !error.empty()) return error;
  const auto bytes = EncodeDictionaryFile(dictionary);
  const std::string failed = "cannot write " + std::string(kDictionaryFileName);
  // CommitFileSet refuses to start while an aside file exists, so leftovers of an earlier write
  // are settled first.
  if (!RecoverDictionaryFile(store)) return failed;
  // A failed step can still end in success: if only removing the old file failed and recovery then
  // manages it, myu.bin already holds the new bytes.
  if (!WriteWholeFile(store, kDictionaryFiles.temporaries[0], bytes) || !CommitFileSet(store, kDictionaryFiles)) {
    // The recovery either finishes the replacement or keeps the old file.
    if (!RecoverDictionaryFile(store) || ReadWholeFile(store, kDictionaryFileName) != bytes) return failed;
  }
  return {};
}

}  // namespace formats
