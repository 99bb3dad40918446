/*
 * Builds dictionary files byte by byte at fixed offsets, then checks that decoding finds each
 * field there and that encoding restores the same bytes. PatternFile supplies the valid file; the
 * refusal cases alter its counts, lengths or group ranges and look for the matching message. The
 * store tests run the same codec through a named file and check that a refused write leaves the
 * old contents in place.
 */
#include "formats/dictionary_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "formats/byte_codec.h"

namespace formats {
namespace {

using Bytes = std::vector<std::uint8_t>;

struct Layout {
  int groups = 3;
  int entries = 5;
  // One pair for each group, so a layout with more groups needs more pairs. Group 2 shows entries
  // 2 to 4, counted from 0 and ending at the last of the five. Groups 0 and 1, with a first of 0,
  // list subgroups instead.
  std::vector<std::pair<std::int16_t, std::uint8_t>> first_and_rows = {{0, 2}, {0, 1}, {2, 3}};
};

// A file written field by field at the offsets of the layout table, every
// byte not otherwise set holding a pattern, so that carried bytes show.
Bytes PatternFile(const Layout& layout) {
  // After the 200 header bytes come the titles (41 bytes a group), the first numbers (2), the row
  // counts (1), the codes (5 bytes an entry), the names (41) and three word arrays. With 3 groups
  // the codes start at 200 + 44 x 3 = 332.
  const std::size_t g = layout.groups, n = layout.entries;
  Bytes bytes(DictionaryFileSize(g, n));
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(i * 7 + 3);
  ByteWriter w;
  // The whole pattern goes in first, so that the seeks below replace single fields and leave the
  // bytes between them patterned.
  w.Bytes(std::string(bytes.begin(), bytes.end()));
  w.Seek(0);
  w.I16(static_cast<std::int16_t>(g));
  w.I16(static_cast<std::int16_t>(n));
  for (std::size_t k = 0; k < g; ++k) {
    w.Seek(200 + 41 * k);
    // The remainder keeps the length within 0 to 40; the codes below do the same with 0 to 4.
    w.U8(static_cast<std::uint8_t>(k % 41));  // the title's length; the room keeps the pattern
    w.Seek(200 + 41 * g + 2 * k);
    w.I16(layout.first_and_rows[k].first);
    w.Seek(200 + 43 * g + k);
    w.U8(layout.first_and_rows[k].second);
  }
  for (std::size_t k = 0; k < n; ++k) {
    w.Seek(200 + 44 * g + 5 * k);
    w.U8(static_cast<std::uint8_t>(k % 5));
    w.Seek(200 + 44 * g + 5 * n + 41 * k);
    // Lengths run down from 40, so this holds for at most 41 entries; a further one would wrap to
    // 255 and no longer fit the room.
    w.U8(static_cast<std::uint8_t>(40 - k));
  }
  return w.Take();
}

// The pattern also fills the unused room behind short titles, codes and names, so equality
// requires the decoder to keep those bytes and the encoder to put them back.
TEST(DictionaryFile, UnchangedFileIsWrittenBackByteForByte) {
  const Bytes file = PatternFile({});
  const auto read = DecodeDictionaryFile(file);
  ASSERT_TRUE(read.ok()) << read.error;
  EXPECT_EQ(EncodeDictionaryFile(read.dictionary), file);
}

TEST(DictionaryFile, FieldsComeFromTheirOffsets) {
  const Bytes file = PatternFile({});
  const auto read = DecodeDictionaryFile(file);
  ASSERT_TRUE(read.ok()) << read.error;
  const auto& d = read.dictionary;
  ASSERT_EQ(d.groups.size(), 3u);
  ASSERT_EQ(d.entries.size(), 5u);
  // The two headers are 100 bytes each, and the first begins with the two counts in bytes 0 to 3.
  EXPECT_EQ(d.header_a[4], file[4]);
  EXPECT_EQ(d.header_b[0], file[100]);
  EXPECT_EQ(d.header_b[99], file[199]);
  // Group 2: title length 2 at 200 + 82, characters behind it.
  EXPECT_EQ(d.groups[2].title.view(), std::string({static_cast<char>(file[283]), static_cast<char>(file[284])}));
  EXPECT_EQ(d.groups[2].first, 2);
  EXPECT_EQ(d.groups[2].rows, 3);
  // Entry 4: code of length 4 at 200 + 132 + 20, name of length 36 at 200 + 132 + 25 + 164.
  const std::size_t code_at = 200 + 132 + 20, name_at = 200 + 132 + 25 + 164;
  EXPECT_EQ(d.entries[4].code.view(), std::string(file.begin() + code_at + 1, file.begin() + code_at + 5));
  EXPECT_EQ(d.entries[4].name.size(), 36u);
  EXPECT_EQ(d.entries[4].name.view(), std::string(file.begin() + name_at + 1, file.begin() + name_at + 37));
  // The three word arrays after the names, N words each.
  const std::size_t words_at = 200 + 132 + 25 + 205;
  // Each array is 5 x 2 = 10 bytes long, and entry 1 lies 2 bytes into it, low byte first.
  for (std::size_t k = 0; k < 3; ++k)
    EXPECT_EQ(d.entries[1].words[k], file[words_at + 10 * k + 2] | file[words_at + 10 * k + 3] << 8);
}

TEST(DictionaryFile, EditedNamesAndCountsAreWritten) {
  auto d = DecodeDictionaryFile(PatternFile({})).dictionary;
  d.entries[0].name = "Weight";
  d.groups[0].rows = 1;
  // The header bytes carried over from the decoded file still say five entries. Reading six back
  // shows that the encoder takes the count from the vector.
  d.entries.push_back({.code = PString<4>("NEW"), .name = PString<40>("Added"), .words = {1, 2, 3}});
  const auto again = DecodeDictionaryFile(EncodeDictionaryFile(d));
  ASSERT_TRUE(again.ok()) << again.error;
  EXPECT_EQ(again.dictionary.entries.size(), 6u);
  EXPECT_EQ(again.dictionary.entries[0].name, "Weight");
  EXPECT_EQ(again.dictionary.entries[5].words, (std::array<std::uint16_t, 3>{1, 2, 3}));
  EXPECT_EQ(again.dictionary.groups[0].rows, 1);
}

struct Refusal {
  const char* name;
  Bytes file;
  const char* message;
};

Bytes WithCounts(std::int16_t g, std::int16_t n) {
  Bytes file = PatternFile({});
  // The file is sized for the counts it will claim, a negative one taken as 0, so that the count
  // itself is at fault and not a short file.
  file.resize(DictionaryFileSize(g < 0 ? 0 : g, n < 0 ? 0 : n), 0);
  file[0] = static_cast<std::uint8_t>(g), file[1] = static_cast<std::uint8_t>(g >> 8);
  file[2] = static_cast<std::uint8_t>(n), file[3] = static_cast<std::uint8_t>(n >> 8);
  return file;
}

TEST(DictionaryFile, FilesThatDoNotFitAreRefused) {
  Bytes short_file = PatternFile({});
  short_file.pop_back();
  Bytes long_title = PatternFile({});
  // Offset 200 is the length byte of group 0's title, and 200 + 132 that of entry 0's code; each
  // is set one above its room.
  long_title[200] = 41;
  Bytes long_code = PatternFile({});
  long_code[200 + 132] = 5;
  // With five entries, a first of 3 and 3 rows reach entry 5, one past the last. Among three
  // groups, group 1 may list one subgroup but not two.
  const std::vector<Refusal> cases = {
      {"41 groups", WithCounts(41, 5), "41 groups"},
      {"negative group count", WithCounts(-1, 5), "-1 groups"},
      {"1051 entries", WithCounts(3, 1051), "1051 entries"},
      {"short file", short_file, "shorter than its 3 groups and 5 entries"},
      {"no headers", Bytes(199, 0), "shorter than its headers"},
      {"leaf past the entries", PatternFile({.first_and_rows = {{0, 2}, {0, 1}, {3, 3}}}), "group 2 shows entries 3 to 5"},
      {"negative first entry", PatternFile({.first_and_rows = {{-1, 1}, {0, 1}, {2, 3}}}), "group 0 shows entries -1"},
      {"directory past the groups", PatternFile({.first_and_rows = {{0, 2}, {0, 2}, {2, 3}}}), "group 1 lists 2 subgroups"},
      {"title above 40", long_title, "longer than its room"},
      {"code above 4", long_code, "longer than its room"},
  };
  for (const auto& c : cases) {
    const auto read = DecodeDictionaryFile(c.file);
    EXPECT_FALSE(read.ok()) << c.name;
    EXPECT_NE(read.error.find(c.message), std::string::npos) << c.name << ": " << read.error;
  }
}

TEST(DictionaryFile, LargestDictionaryFits) {
  DictionaryFile d;
  d.groups.resize(kDictionaryMaxGroups);
  d.entries.resize(kDictionaryMaxEntries);
  // The last group shows entry 1049, the last one allowed, so both limits and the range check are
  // met exactly.
  d.groups[39] = {.title = PString<40>("Last"), .first = 1049, .rows = 1};
  EXPECT_EQ(CheckDictionary(d), "");
  const auto bytes = EncodeDictionaryFile(d);
  EXPECT_EQ(bytes.size(), DictionaryFileSize(40, 1050));
  const auto read = DecodeDictionaryFile(bytes);
  ASSERT_TRUE(read.ok()) << read.error;
  EXPECT_EQ(read.dictionary.groups, d.groups);
  EXPECT_EQ(read.dictionary.entries, d.entries);
  EXPECT_EQ(read.dictionary.header_a[0], 40);
  // 1050 needs both bytes, 0x1A and 0x04, so a count cut to one byte would show here.
  EXPECT_EQ(read.dictionary.header_a[2] | read.dictionary.header_a[3] << 8, 1050);
}

TEST(DictionaryFile, LoadAndWriteThroughTheStore) {
  MemoryFileStore store;
  EXPECT_NE(LoadDictionary(store).error.find("cannot read myu.bin"), std::string::npos);

  const auto d = DecodeDictionaryFile(PatternFile({})).dictionary;
  ASSERT_EQ(WriteDictionaryFile(store, d), "");
  EXPECT_EQ(ReadWholeFile(store, "myu.bin"), PatternFile({}));
  const auto loaded = LoadDictionary(store);
  ASSERT_TRUE(loaded.ok()) << loaded.error;
  EXPECT_EQ(loaded.dictionary, d);

  auto bad = d;
  // Nine rows from entry 2 would reach entry 10 of five. The check must come before the file is
  // written, or the good dictionary would be lost.
  bad.groups[2].rows = 9;
  EXPECT_NE(WriteDictionaryFile(store, bad).find("group 2"), std::string::npos);
  EXPECT_EQ(ReadWholeFile(store, "myu.bin"), PatternFile({}));  // left as it was

  ASSERT_TRUE(WriteWholeFile(store, "myu.bin", Bytes(150, 0)));
  // Loading puts the file name before the decoder's own message.
  EXPECT_EQ(LoadDictionary(store).error, "myu.bin: the dictionary is shorter than its headers");
}

}  // namespace
}  // namespace formats
