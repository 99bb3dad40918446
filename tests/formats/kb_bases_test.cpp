/*
 * Runs the elc and std record bases on a memory store and compares the files they leave as bytes.
 * Each base is made from a header, then opened and counted before its first record is written or
 * read, since the count decides which numbers are valid. A write puts the list in the .tst file,
 * the text in the .txt file and a fixed-size index entry with both offsets in the .blc file. The
 * byte tests pin these layouts; the others cover record numbers, deletion, replacement, compaction
 * and size limits.
 */
#include "formats/kb_bases.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base_fixtures.h"

namespace formats {
namespace {

using namespace formats::testing;  // NOLINT: the fixtures of these tests

TEST(KbBases, ElcFilesByteForByte) {
  MemoryFileStore store;
  MakeBase(store, kElcProfile, Header(kElcProfile));
  RecordBase base(kElcProfile);
  ASSERT_EQ(OpenElcBase(base, store), BaseStatus::kOk);
  ASSERT_EQ(CountElcRecords(base), BaseStatus::kOk);
  EXPECT_EQ(base.count(), 0u);

  // Trailing spaces and the empty line at the end are dropped, while the empty line in the middle
  // stays: the text is stored as "ab", "", "c".
  ElcRecord first = Elc(787, 2, {1001, 1002}, {"ab  ", "", "c", ""}, 7);
  first.index.second_word = 1;
  first.index.reserved = 0x01020304;
  ElcRecord second = Elc(5, 0, {1003}, {});
  ASSERT_EQ(WriteElcRecord(base, 1, first), BaseStatus::kOk);
  ASSERT_EQ(WriteElcRecord(base, 2, second), BaseStatus::kOk);
  EXPECT_EQ(base.count(), 2u);
  EXPECT_EQ(first.index.list_offset, 2u);  // lists never start at 0
  EXPECT_EQ(first.index.text_offset, 0u);
  EXPECT_EQ(first.index.list_count, 2u);

  Bytes blc = Header(kElcProfile);
  // Twenty bytes, little-endian: list offset 2, text offset 0, the words 7 and 1, the reserved
  // value, 787 as 0x13 0x03, then two single bytes, the last of them the list count.
  const Bytes index1 = {2, 0, 0, 0, 0, 0, 0, 0, 7, 0, 1, 0, 4, 3, 2, 1, 0x13, 0x03, 2, 2};
  // The list starts at 6, after the pad of 2 and two words of 2 bytes; the text starts at 8, after
  // record 1's length word and 6 bytes.
  const Bytes index2 = {6, 0, 0, 0, 8, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 5, 0, 0, 1};
  blc.insert(blc.end(), index1.begin(), index1.end());
  blc.insert(blc.end(), index2.begin(), index2.end());
  EXPECT_EQ(FileBytes(store, "elc.blc"), blc);
  EXPECT_EQ(FileBytes(store, "elc.tst"), (Bytes{0, 0, 0xE9, 0x03, 0xEA, 0x03, 0xEB, 0x03}));
  // Each text is a word with the byte total, then lines with a length byte each: 3 + 1 + 2 = 6 for
  // the first. A record without lines is stored as one empty line, hence total 1 and a single 0.
  EXPECT_EQ(FileBytes(store, "elc.txt"), (Bytes{6, 0, 2, 'a', 'b', 0, 1, 'c', 1, 0, 0}));
  EXPECT_EQ(base.list_end(), 8u);
  EXPECT_EQ(base.text_end(), 11u);

  ElcRecord read;
  ASSERT_EQ(KbReadElcRecord(base, 1, read), BaseStatus::kOk);
  EXPECT_EQ(read.index, first.index);
  EXPECT_EQ(read.list, first.list);
  EXPECT_EQ(read.text.lines, (std::vector<std::string>{"ab", "", "c"}));
}

TEST(KbBases, StdFilesByteForByte) {
  MemoryFileStore store;
  MakeBase(store, kStdProfile, Header(kStdProfile));
  RecordBase base(kStdProfile);
  ASSERT_EQ(OpenStdBase(base, store), BaseStatus::kOk);
  ASSERT_EQ(CountStdRecords(base), BaseStatus::kOk);
  StdRecord record;
  record.index.picture_number = 3;
  record.list = {{1001, 5}, {1002, 0}};
  record.texts[0].lines = {"x"};
  record.texts[1].lines = {"yz"};
  ASSERT_EQ(WriteStdRecord(base, 1, record), BaseStatus::kOk);

  Bytes blc = Header(kStdProfile);
  // An std entry has 17 bytes and the list count is the last one. The list offset is 4 because the
  // pad here is as long as one list item, two words.
  const Bytes index = {4, 0, 0, 0, 0, 0, 0, 0, 3, 0, 0, 0, 0, 0, 0, 0, 2};
  blc.insert(blc.end(), index.begin(), index.end());
  EXPECT_EQ(FileBytes(store, "std.blc"), blc);
  EXPECT_EQ(FileBytes(store, "std.tst"), (Bytes{0, 0, 0, 0, 0xE9, 0x03, 5, 0, 0xEA, 0x03, 0, 0}));
  // The two texts follow each other, each with its own total, and the index holds only the offset
  // of the first.
  EXPECT_EQ(FileBytes(store, "std.txt"), (Bytes{2, 0, 1, 'x', 3, 0, 2, 'y', 'z'}));
  EXPECT_EQ(base.text_end(), 9u);  // total1 + total2 + 4

  StdRecord read;
  ASSERT_EQ(KbReadStdRecord(base, 1, read), BaseStatus::kOk);
  EXPECT_EQ(read.list, record.list);
  EXPECT_EQ(read.texts[0].lines, std::vector<std::string>{"x"});
  EXPECT_EQ(read.texts[1].lines, std::vector<std::string>{"yz"});
}

class ElcBaseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    MakeBase(store_, kElcProfile, Header(kElcProfile));
    ASSERT_EQ(OpenElcBase(base_, store_), BaseStatus::kOk);
    ASSERT_EQ(CountElcRecords(base_), BaseStatus::kOk);
  }
  // Takes the record by value because the write fills in offsets and counts in the record it is
  // given; the caller's copy stays as it was.
  void Append(ElcRecord record) { ASSERT_EQ(WriteElcRecord(base_, base_.count() + 1, record), BaseStatus::kOk); }
  // Counts again from the stored files, so a test can tell the count held in memory from the one a
  // new session finds.
  void Reopen() {
    CloseElcBase(base_);
    ASSERT_EQ(OpenElcBase(base_, store_), BaseStatus::kOk);
    ASSERT_EQ(CountElcRecords(base_), BaseStatus::kOk);
  }
  MemoryFileStore store_;
  RecordBase base_{kElcProfile};
};

TEST_F(ElcBaseTest, RecordNumbersOutsideTheBase) {
  ElcRecord record = Elc(1, 1, {1}, {"t"});
  EXPECT_EQ(KbReadElcRecord(base_, 1, record), BaseStatus::kNoRecord);  // empty base
  // A write accepts 1 to count + 1, where the last one appends; reads and deletes accept 1 to
  // count. Record 1 starts at byte 296, so a record 0 would land at 276, inside the header.
  EXPECT_EQ(WriteElcRecord(base_, 0, record), BaseStatus::kNoRecord);
  EXPECT_EQ(WriteElcRecord(base_, 2, record), BaseStatus::kNoRecord);
  EXPECT_EQ(DeleteElcRecord(base_, 1), BaseStatus::kNoRecord);
  Append(record);
  EXPECT_EQ(KbReadElcRecord(base_, 0, record), BaseStatus::kNoRecord);
  EXPECT_EQ(KbReadElcRecord(base_, 2, record), BaseStatus::kNoRecord);
  EXPECT_EQ(WriteElcRecord(base_, 3, record), BaseStatus::kNoRecord);
  EXPECT_EQ(DeleteElcRecord(base_, 0), BaseStatus::kNoRecord);
  EXPECT_EQ(FileBytes(store_, "elc.blc").size(), 296u + 20u);  // the header was never written
  EXPECT_EQ(FileBytes(store_, "elc.blc")[0], Header(kElcProfile)[0]);
}

TEST_F(ElcBaseTest, DeletingTheLastRecordLowersTheCountByOne) {
  Append(Elc(1, 1, {1}, {"a"}));
  Append(Elc(2, 1, {2}, {"b"}));
  Append(Elc(3, 1, {3}, {"c"}));
  // Deleting inside the base only blanks the entry, so record 3 keeps its number and the count
  // stays 3.
  ASSERT_EQ(DeleteElcRecord(base_, 2), BaseStatus::kOk);
  EXPECT_EQ(base_.count(), 3u);
  ASSERT_EQ(DeleteElcRecord(base_, 3), BaseStatus::kOk);
  EXPECT_EQ(base_.count(), 2u);  // record 2 is blank too, but only one goes
  ElcRecord read = Elc(9, 9, {9}, {"keep"});
  ASSERT_EQ(KbReadElcRecord(base_, 2, read), BaseStatus::kOk);
  EXPECT_EQ(read.index, ElcIndexRecord{});
  Reopen();
  EXPECT_EQ(base_.count(), 1u);  // blank records at the end are not counted
  Append(Elc(4, 1, {4}, {"reuses 2"}));  // the next append takes the blank record's number
  EXPECT_EQ(base_.count(), 2u);
  ASSERT_EQ(KbReadElcRecord(base_, 2, read), BaseStatus::kOk);
  EXPECT_EQ(read.text.lines, std::vector<std::string>{"reuses 2"});
  EXPECT_EQ(FileBytes(store_, "elc.blc").size(), 296u + 3 * 20);  // record 3 stays blank in the file
}

TEST(KbBases, DeletingTheLastStdRecordKeepsTheCount) {
  MemoryFileStore store;
  MakeBase(store, kStdProfile, Header(kStdProfile));
  RecordBase base(kStdProfile);
  ASSERT_EQ(OpenStdBase(base, store), BaseStatus::kOk);
  ASSERT_EQ(CountStdRecords(base), BaseStatus::kOk);
  StdRecord record;
  record.list = {{1, 1}};
  ASSERT_EQ(WriteStdRecord(base, 1, record), BaseStatus::kOk);
  ASSERT_EQ(WriteStdRecord(base, 2, record), BaseStatus::kOk);
  ASSERT_EQ(DeleteStdRecord(base, 2), BaseStatus::kOk);
  // Unlike in the elc base, the deleted last record still counts, so the next append below is
  // number 3.
  EXPECT_EQ(base.count(), 2u);

  // An std record with list count 0 reads with its index as stored.
  StdRecord empty;
  empty.index.picture_number = 9;
  ASSERT_EQ(WriteStdRecord(base, 3, empty), BaseStatus::kOk);
  StdRecord read;
  // Filled beforehand to show that reading a record with an empty list leaves the caller's list
  // and texts untouched.
  read.list = {{7, 7}};
  read.texts[0].lines = {"kept"};
  ASSERT_EQ(KbReadStdRecord(base, 3, read), BaseStatus::kOk);
  EXPECT_EQ(read.index.picture_number, 9);
  EXPECT_EQ(read.index.list_count, 0);
  EXPECT_EQ(read.list, (std::vector<StdListItem>{{7, 7}}));
  EXPECT_EQ(read.texts[0].lines, std::vector<std::string>{"kept"});
}

TEST_F(ElcBaseTest, ReplaceLeavesDeadSpaceThatCompactionRemoves) {
  const std::vector<ElcRecord> records = {
      Elc(787, 1, {1001}, {"first"}, 11),
      Elc(40, 2, {1002, 1003}, {"second", "", "x"}, 12),
      Elc(41, 3, {}, {"empty list"}, 13),  // stored with an empty list: an empty record
      Elc(42, 4, {1004}, {"fourth"}, 14),
  };
  for (const auto& r : records) Append(r);
  // Record 2 is written three times in all; only this list and the text "2b" may come through the
  // compaction.
  ElcRecord replaced = Elc(40, 2, {1005}, {"2a"}, 12);
  ASSERT_EQ(WriteElcRecord(base_, 2, replaced), BaseStatus::kOk);
  replaced.text.lines = {"2b"};
  ASSERT_EQ(WriteElcRecord(base_, 2, replaced), BaseStatus::kOk);
  EXPECT_EQ(base_.count(), 4u);

  ElcRecord read = Elc(0, 0, {77}, {"held"});
  ASSERT_EQ(KbReadElcRecord(base_, 3, read), BaseStatus::kOk);
  EXPECT_EQ(read.index, ElcIndexRecord{});  // the empty record reads blank ...
  EXPECT_EQ(read.list, std::vector<std::uint16_t>{77});  // ... and leaves list and text alone
  EXPECT_EQ(read.text.lines, std::vector<std::string>{"held"});

  std::vector<int> progress;
  ASSERT_EQ(CompactElcBase(base_, [&](int p) { progress.push_back(p); }), BaseStatus::kOk);
  EXPECT_EQ(progress, (std::vector<int>{25, 50, 75, 100}));
  EXPECT_EQ(base_.count(), 4u);
  // Pad 2 + lists of records 1, 2 and 4; texts 2+6, 2+3, 2+7.
  EXPECT_EQ(FileBytes(store_, "elc.tst").size(), 2u + 2 + 2 + 2);
  EXPECT_EQ(FileBytes(store_, "elc.txt").size(), 8u + 5 + 9);
  EXPECT_EQ(base_.list_end(), 8u);
  EXPECT_EQ(base_.text_end(), 22u);
  const Bytes blc = FileBytes(store_, "elc.blc");
  ASSERT_EQ(blc.size(), 296u + 4 * 20);
  EXPECT_EQ(Bytes(blc.begin(), blc.begin() + 296), Header(kElcProfile));
  EXPECT_EQ(Bytes(blc.begin() + 296 + 40, blc.begin() + 296 + 60), Bytes(20, 0));  // record 3 blanked
  // Compaction must leave no temporary or set-aside file behind.
  EXPECT_EQ(store_.Names(), (std::vector<std::string>{"elc.blc", "elc.tst", "elc.txt"}));

  // Checked first on the base as compaction left it open, then after a reopen, so offsets held in
  // memory and those in the files are both covered.
  for (bool reopened : {false, true}) {
    if (reopened) Reopen();
    EXPECT_EQ(base_.count(), 4u);
    for (std::uint32_t n : {1u, 2u, 4u}) {
      ElcRecord r;
      ASSERT_EQ(KbReadElcRecord(base_, n, r), BaseStatus::kOk);
      ExpectSameRecord(r, n == 2 ? replaced : records[n - 1]);
    }
  }
}

TEST_F(ElcBaseTest, NoLiveRecordReadsBlankAfterCompaction) {
  Append(Elc(1, 1, {1}, {"one"}));
  Append(Elc(2, 1, {2}, {"two"}));
  ASSERT_EQ(DeleteElcRecord(base_, 1), BaseStatus::kOk);
  // The progress callback is optional; null is accepted.
  ASSERT_EQ(CompactElcBase(base_, nullptr), BaseStatus::kOk);
  Reopen();
  ASSERT_EQ(base_.count(), 2u);  // record 2 is the first copied and still counts
  ElcRecord two;
  ASSERT_EQ(KbReadElcRecord(base_, 2, two), BaseStatus::kOk);
  // With record 1 deleted, this list is the first one copied. It has to go behind the 2-byte pad,
  // since a live record must not have list offset 0.
  EXPECT_NE(two.index.list_offset, 0u);
  // If record 2 were taken for blank, this append would get number 2 and overwrite it.
  Append(Elc(3, 1, {3}, {"three"}));
  ElcRecord again;
  ASSERT_EQ(KbReadElcRecord(base_, 2, again), BaseStatus::kOk);
  EXPECT_EQ(again.text.lines, std::vector<std::string>{"two"});
  EXPECT_EQ(base_.count(), 3u);
}

TEST_F(ElcBaseTest, CompactionProgressAndEmptyBase) {
  std::vector<int> progress;
  ASSERT_EQ(CompactElcBase(base_, [&](int p) { progress.push_back(p); }), BaseStatus::kOk);
  // With no records there is no progress call, and the list file stays empty without even its pad.
  EXPECT_TRUE(progress.empty());
  EXPECT_EQ(FileBytes(store_, "elc.blc"), Header(kElcProfile));
  EXPECT_TRUE(FileBytes(store_, "elc.tst").empty());
  EXPECT_TRUE(FileBytes(store_, "elc.txt").empty());

  Append(Elc(1, 1, {1}, {}));
  ASSERT_EQ(CompactElcBase(base_, [&](int p) { progress.push_back(p); }), BaseStatus::kOk);
  EXPECT_EQ(progress, std::vector<int>{100});
  Append(Elc(2, 1, {1}, {}));
  Append(Elc(3, 1, {1}, {}));
  progress.clear();
  ASSERT_EQ(CompactElcBase(base_, [&](int p) { progress.push_back(p); }), BaseStatus::kOk);
  // Percentages are rounded to the nearest whole number: 2 of 3 is 66.7 and gives 67, where
  // cutting off would give 66.
  EXPECT_EQ(progress, (std::vector<int>{33, 67, 100}));
}

TEST_F(ElcBaseTest, OversizedRecordsAreRefused) {
  // The list count is a single byte in the index, so 255 items is the largest list; the last check
  // below writes exactly that many.
  ElcRecord long_list = Elc(1, 1, std::vector<std::uint16_t>(256, 5), {});
  EXPECT_EQ(WriteElcRecord(base_, 1, long_list), BaseStatus::kTooLarge);
  // With their length bytes, 52 lines of 39 characters come to 52 * 40 = 2080 bytes, more than a
  // text may take.
  ElcRecord long_text = Elc(1, 1, {1}, std::vector<std::string>(52, std::string(39, 'x')));
  EXPECT_EQ(WriteElcRecord(base_, 1, long_text), BaseStatus::kTooLarge);
  EXPECT_EQ(base_.count(), 0u);
  // The list of the second record was small enough, so an empty list file shows that the text size
  // is checked before anything is written.
  EXPECT_TRUE(FileBytes(store_, "elc.tst").empty());
  ElcRecord full_list = Elc(1, 1, std::vector<std::uint16_t>(255, 5), {});
  EXPECT_EQ(WriteElcRecord(base_, 1, full_list), BaseStatus::kOk);
  EXPECT_EQ(full_list.index.list_count, 255);
}

}  // namespace
}  // namespace formats
