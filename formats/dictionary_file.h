// The dictionary myu.bin: group titles, the first entry and row count of each
// group, entry codes and names, as the catalogue lists and the dictionary
// editor read and write it. One codec for both directions.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "formats/file_store.h"
#include "formats/pstring.h"

namespace formats {

inline constexpr std::string_view kDictionaryFileName = "myu.bin";
inline constexpr std::size_t kDictionaryMaxGroups = 40;
inline constexpr std::size_t kDictionaryMaxEntries = 1050;
inline constexpr std::size_t kDictionaryHeaderSize = 100;

// Groups shown at the root of the catalogue, in row order.
inline constexpr std::array<std::uint8_t, 7> kCatalogueRootGroups = {0, 1, 17, 27, 28, 29, 35};
// Directory groups: their rows are the groups that follow them (group g + 1,
// g + 2, ...), their row count the number of those groups.
inline constexpr std::array<std::uint8_t, 3> kDirectoryGroups = {1, 17, 29};
bool IsDirectoryGroup(std::size_t group);

struct DictionaryGroup {
  PString<40> title;
  std::int16_t first = 0;  // index of the group's first entry, from 0
  std::uint8_t rows = 0;   // entries of a leaf group, subgroups of a directory
  friend bool operator==(const DictionaryGroup&, const DictionaryGroup&) = default;
};

struct DictionaryEntry {
  PString<4> code;
  PString<40> name;
  std::array<std::uint16_t, 3> words{};  // carried unchanged
  friend bool operator==(const DictionaryEntry&, const DictionaryEntry&) = default;
};

// Texts are code page 866. The strings keep the bytes behind their length as
// read, so that an unchanged dictionary is written back byte for byte.
struct DictionaryFile {
  // Bytes 0..3 hold the group and entry counts; they are taken from the
  // sizes of `groups` and `entries` when the file is written.
  std::array<std::uint8_t, kDictionaryHeaderSize> header_a{};
  std::array<std::uint8_t, kDictionaryHeaderSize> header_b{};
  std::vector<DictionaryGroup> groups;
  std::vector<DictionaryEntry> entries;
  friend bool operator==(const DictionaryFile&, const DictionaryFile&) = default;
};

// Bytes the file takes for G groups and N entries.
std::size_t DictionaryFileSize(std::size_t groups, std::size_t entries);

// Empty when the dictionary fits the buffers and every group's rows lie in
// the dictionary: at most 40 groups and 1050 entries, a leaf group's entries
// first .. first + rows - 1 within the entries, a directory group's subgroups
// within the groups. Otherwise what does not fit.
std::string CheckDictionary(const DictionaryFile& dictionary);

struct DictionaryResult {
  DictionaryFile dictionary;
  std::string error;  // empty when read
  bool ok() const { return error.empty(); }
};

DictionaryResult DecodeDictionaryFile(std::span<const std::uint8_t> bytes);
// The file's bytes; the dictionary must pass CheckDictionary.
std::vector<std::uint8_t> EncodeDictionaryFile(const DictionaryFile& dictionary);

// Finishes or undoes an interrupted write of myu.bin; false when the files
// cannot be brought to a whole state.
bool RecoverDictionaryFile(FileStore& store);
// myu.bin of the store (the working folder), after finishing or undoing an
// interrupted write.
DictionaryResult LoadDictionary(FileStore& store);
// Rewrites myu.bin through a temporary that replaces it only once whole;
// empty when done, otherwise what failed (nothing is written for a
// dictionary that does not pass CheckDictionary).
std::string WriteDictionaryFile(FileStore& store, const DictionaryFile& dictionary);

}  // namespace formats
