// The dictionary entry editor's edits and the dictionary's writing.
#include "kbedit/dictionary_entry.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/formats/faulty_store.h"

namespace kbedit {
namespace {

using formats::DictionaryFile;

// 36 groups; leaf group g holds 30 entries (group 5 holds 40), the bytes
// behind every text's length hold leftovers, as files written from memory do.
DictionaryFile Dictionary() {
  // The header bytes differ from their neighbours, so a writer that dropped, moved or cleared one
  // would fail the byte comparisons.
  DictionaryFile d;
  for (std::size_t i = 4; i < d.header_a.size(); ++i) d.header_a[i] = static_cast<std::uint8_t>(i);
  for (std::size_t i = 0; i < d.header_b.size(); ++i) d.header_b[i] = static_cast<std::uint8_t>(255 - i);
  for (std::size_t g = 0; g <= 35; ++g) {
    formats::DictionaryGroup group;
    group.title = "title of group " + std::to_string(g) + " and leftovers";
    // Shortens the length but leaves the characters behind it: the title reads as "title of group
    // 4" while the rest stays in the buffer.
    group.title.SetLength(group.title.view().find(" and"));
    // Taken before the group's own entries are added, so it is the index of its first one. Groups
    // 0, 2, 3 and 4 hold 30 each, which puts the start of group 5 at 120.
    group.first = static_cast<std::int16_t>(d.entries.size());
    if (formats::IsDirectoryGroup(g)) {
      // A directory group holds no entries of its own; its rows stand for the titles of other
      // groups.
      group.rows = g == 1 ? 15 : g == 17 ? 9 : 5;
    } else {
      const int count = g == 5 ? 40 : 30;
      group.rows = 8;
      for (int i = 0; i < count; ++i) {
        formats::DictionaryEntry e;
        const std::string code = "K" + std::to_string(d.entries.size());
        e.code = code + "xyz";
        e.code.SetLength(code.size());
        e.name = "entry " + std::to_string(d.entries.size()) + "#############";
        e.name.SetLength(e.name.view().find('#'));
        // Group, position and a constant, so that an edit that touched the words or hit the wrong
        // entry would be noticed.
        e.words = {static_cast<std::uint16_t>(g), static_cast<std::uint16_t>(i), 7};
        d.entries.push_back(e);
      }
    }
    d.groups.push_back(group);
  }
  // An empty text means that no error was found. The check is made here so that a faulty fixture
  // is not taken for a faulty edit.
  EXPECT_EQ(formats::CheckDictionary(d), "");
  return d;
}

// The entry window's fields as they are typed: padded to 40, 4 and 4.
EntryFields Typed(std::string name, std::string code, std::string rows) {
  // Resizing also cuts, so a name of more than 40 characters would lose its end without notice.
  name.resize(40, ' ');
  code.resize(4, ' ');
  rows.resize(4, ' ');
  return {name, code, rows};
}

// Rows count from 1. In a directory list a row leads to a later group: row 3 of list 1 is group 4,
// row 5 of list 29 is group 34. List 37 has no group of its own and names seven of them. In a leaf
// list, row 2 of list 5 is entry 120 + 1 = 121. Row 0, a row past the last one, and list 36 lead
// nowhere.
TEST(DictionaryEntry, RowsNameGroupsOrEntries) {
  const auto d = Dictionary();
  struct Case {
    int list, row;
    EntryTarget::Kind kind;
    std::size_t index;
    const char* code;
  };
  using Kind = EntryTarget::Kind;
  const Case cases[] = {
      {37, 2, Kind::kGroupTitle, 1, "DIR-"},   {37, 7, Kind::kGroupTitle, 35, "DIR-"},
      {1, 3, Kind::kGroupTitle, 4, "DIR-"},    {29, 5, Kind::kGroupTitle, 34, "DIR-"},
      {0, 1, Kind::kEntryName, 0, "K0"},       {5, 2, Kind::kEntryName, 121, "K121"},
      {37, 8, Kind::kNone, 0, ""},             {5, 0, Kind::kNone, 0, ""},
      {36, 1, Kind::kNone, 0, ""},             {35, 31, Kind::kNone, 0, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "list " << c.list << " row " << c.row);
    const auto target = TargetOf(d, c.list, c.row);
    EXPECT_EQ(target.kind, c.kind);
    const auto fields = ReadEntryFields(d, c.list, c.row, 6);
    ASSERT_EQ(fields.has_value(), c.kind != Kind::kNone);
    // Without fields there is nothing to compare, and reading them would be undefined.
    if (!fields) continue;
    EXPECT_EQ(target.index, c.index);
    EXPECT_EQ(fields->code.substr(0, 4), std::string(c.code).substr(0, 4));
    // The row count passed in comes back as text, not the one stored in the group.
    EXPECT_EQ(fields->rows, "6");
    EXPECT_EQ(fields->name, c.kind == Kind::kGroupTitle ? d.groups[c.index].title.str() : d.entries[c.index].name.str());
  }
}

TEST(DictionaryEntry, RenamesEntriesGroupsAndCodes) {
  auto d = Dictionary();
  // Every edit gets this unchanged copy next to the dictionary it changes, and the checks use it
  // to show what must not have moved.
  const auto as_read = d;
  int rows = 15;
  // A row of directory list 1 is the title of its child group.
  ApplyDictionaryEntry(d, as_read, 1, 3, Typed("Renamed group", "DIR-", "15"), rows);
  EXPECT_EQ(d.groups[4].title, "Renamed group");
  EXPECT_EQ(d.groups[1].title, as_read.groups[1].title);
  EXPECT_EQ(d.entries, as_read.entries);

  // The count goes in and comes out by reference, so it is set to the list's own value before each
  // edit.
  rows = 8;
  ApplyDictionaryEntry(d, as_read, 5, 2, Typed("new name", "Q7", "8"), rows);
  EXPECT_EQ(d.entries[121].name, "new name");
  EXPECT_EQ(d.entries[121].code, "Q7");
  EXPECT_EQ(d.entries[121].words, as_read.entries[121].words);

  // List 35's codes are not edited, its name is.
  auto& last = d.entries[d.groups[35].first];
  // A copy made before the edit, because the entry itself is held by reference and would change
  // along with it.
  const auto code = last.code;
  rows = 6;
  ApplyDictionaryEntry(d, as_read, 35, 1, Typed("last", "ZZZZ", "6"), rows);
  EXPECT_EQ(last.name, "last");
  EXPECT_EQ(last.code, code);
}

// A typed count is cut to a limit that depends on the list: 15 for list 1, 5 for list 29, 32 for
// list 5 although it has 40 entries, 8 for list 0 and 12 for list 34. Zero, a negative number,
// letters and blanks leave both counts alone. List 35 gives 6 whatever is asked and keeps its
// stored byte.
TEST(DictionaryEntry, RowCounts) {
  struct Case {
    int list;
    const char* typed;
    int rows_after;
    int stored;  // the group's row byte after, -1 when untouched
  };
  const Case cases[] = {
      {1, "40", 15, 15},  {5, "40", 32, 32}, {29, "8", 5, 5},
      {5, " 7", 7, 7},    {5, "-3", 4, 8},   {5, "0", 4, 8},     {5, "abc", 4, 8}, {5, "", 4, 8},
      {35, "9", 6, 8},    {37, "3", 3, -1},  {0, "40", 8, 8},    {34, "99", 12, 12},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "list " << c.list << " count '" << c.typed << "'");
    auto d = Dictionary();
    const auto as_read = d;
    // 4 differs from the stored 8, so a refused count can be told from one read back from the
    // group.
    int rows = 4;
    ApplyDictionaryEntry(d, as_read, c.list, 1, Typed(ReadEntryFields(d, c.list, 1, rows)->name, "", c.typed), rows);
    EXPECT_EQ(rows, c.rows_after);
    // List 37 is not a group, and its number would lie past the end of the groups.
    if (c.list != 37) {
      EXPECT_EQ(d.groups[c.list].rows, c.stored == -1 ? as_read.groups[c.list].rows : c.stored);
    }
  }
  // A count past the dictionary's last entry is cut to the entries there are.
  auto d = Dictionary();
  // Moves the start of group 34 to three entries before the end. The limit of 12 would then reach
  // past the last entry, so the count has to stop at 3.
  d.groups[34].first = static_cast<std::int16_t>(d.entries.size() - 3);
  const auto as_read = d;
  int rows = 4;
  ApplyDictionaryEntry(d, as_read, 34, 1, Typed("x", "", "12"), rows);
  EXPECT_EQ(rows, 3);
  EXPECT_EQ(formats::CheckDictionary(d), "");
}

TEST(DictionaryEntry, EditAndUndoWritesTheFileByteForByte) {
  auto d = Dictionary();
  const auto bytes = formats::EncodeDictionaryFile(d);
  // The edits start from a decoded file rather than the built dictionary, so the bytes behind the
  // texts have been through the decoder too.
  const auto decoded = formats::DecodeDictionaryFile(bytes);
  ASSERT_TRUE(decoded.ok()) << decoded.error;
  d = decoded.dictionary;
  const auto as_read = d;

  // Opening and closing with the fields as shown changes nothing.
  for (const int list : {1, 5, 37}) {
    // List 37 has no stored count, so the one of group 0 stands in for it.
    int rows = d.groups[list == 37 ? 0 : list].rows;
    const auto shown = *ReadEntryFields(d, list, 2, rows);
    ApplyDictionaryEntry(d, as_read, list, 2, Typed(shown.name, shown.code, shown.rows), rows);
  }
  EXPECT_EQ(formats::EncodeDictionaryFile(d), bytes);

  int rows = 8;
  // Keeps the old texts before they are overwritten; they are typed back below.
  const auto before = *ReadEntryFields(d, 5, 2, rows);
  // The new name is longer than the old one and so covers bytes that were leftovers.
  ApplyDictionaryEntry(d, as_read, 5, 2, Typed("a much longer name than before", "AB", "20"), rows);
  // Lists 5 and 17 each need a count of their own, since an edit may change the one it is given.
  int group_rows = 9;
  ApplyDictionaryEntry(d, as_read, 17, 1, Typed("a longer group title than it had", "DIR-", "9"), group_rows);
  EXPECT_NE(formats::EncodeDictionaryFile(d), bytes);

  // Typing the old texts back gives back the file as read.
  ApplyDictionaryEntry(d, as_read, 5, 2, Typed(before.name, before.code, "8"), rows);
  // Row 1 of list 17 is the title of group 18. The bytes behind the title must return along with
  // the text, or the comparison below fails.
  ApplyDictionaryEntry(d, as_read, 17, 1, Typed(as_read.groups[18].title.str(), "DIR-", "9"), group_rows);
  EXPECT_EQ(formats::EncodeDictionaryFile(d), bytes);
}

TEST(DictionaryEntry, WriteCutAtEveryStepLeavesOldOrNewWhole) {
  const auto old_dictionary = Dictionary();
  auto new_dictionary = old_dictionary;
  int rows = 8;
  ApplyDictionaryEntry(new_dictionary, old_dictionary, 5, 1, Typed("changed", "C", "9"), rows);
  const auto old_bytes = formats::EncodeDictionaryFile(old_dictionary);
  const auto new_bytes = formats::EncodeDictionaryFile(new_dictionary);

  formats::MemoryFileStore probe_store;
  // Written to the inner store directly, so this step is not counted among the operations of the
  // write under test.
  ASSERT_TRUE(formats::WriteWholeFile(probe_store, "myu.bin", old_bytes));
  formats::testing::FaultyStore probe(probe_store);
  // The limit is far beyond what one write needs, so no fault occurs and the run just counts the
  // steps.
  probe.Arm(1000000, false);
  ASSERT_EQ(formats::WriteDictionaryFile(probe, new_dictionary), "");
  EXPECT_EQ(formats::ReadWholeFile(probe_store, "myu.bin"), new_bytes);
  EXPECT_EQ(probe_store.Names(), (std::vector<std::string>{"myu.bin"}));
  const int steps = probe.operations();
  // Guards the loop below, which would pass without testing anything if no steps were counted.
  ASSERT_GE(steps, 5);

  for (int cut = 1; cut <= steps; ++cut) {
    for (const bool crash : {true, false}) {
      SCOPED_TRACE(::testing::Message() << "cut at step " << cut << (crash ? " crash" : " single fault"));
      // A new store for each cut, so the remains of one broken write cannot affect the next.
      formats::MemoryFileStore store;
      ASSERT_TRUE(formats::WriteWholeFile(store, "myu.bin", old_bytes));
      formats::testing::FaultyStore faulty(store);
      faulty.Arm(cut, crash);
      // The result is kept and judged last, because what it should be depends on what the file
      // holds after the cut.
      const auto error = formats::WriteDictionaryFile(faulty, new_dictionary);
      // The next start reads one dictionary whole, and no stray file stays.
      const auto loaded = formats::LoadDictionary(store);
      ASSERT_TRUE(loaded.ok()) << loaded.error;
      const auto bytes = formats::ReadWholeFile(store, "myu.bin");
      EXPECT_TRUE(bytes == old_bytes || bytes == new_bytes);
      // Looked at after the load, so anything a broken write left beside the file must be gone by
      // then.
      EXPECT_EQ(store.Names(), (std::vector<std::string>{"myu.bin"}));
      if (crash) {
        // A crash has to be reported even when the new bytes are already in place.
        EXPECT_NE(error, "");
      } else {
        // After a single fault the write reports what the file holds.
        EXPECT_EQ(error.empty(), bytes == new_bytes);
      }
    }
  }
}

}  // namespace
}  // namespace kbedit
