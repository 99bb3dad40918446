#include "formats/record_base.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "faulty_store.h"
#include "formats/host_file_store.h"
#include "formats/kb_bases.h"

namespace formats {
namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes Header(const BaseProfile& p) {
  Bytes header(p.header_size);
  for (std::size_t i = 0; i < header.size(); ++i) header[i] = static_cast<std::uint8_t>(i * 7 + 1);
  return header;
}

void MakeBase(FileStore& store, const BaseProfile& p, const Bytes& blc) {
  ASSERT_TRUE(WriteWholeFile(store, p.files.files[0], blc));
  ASSERT_TRUE(WriteWholeFile(store, p.files.files[1], Bytes{}));
  ASSERT_TRUE(WriteWholeFile(store, p.files.files[2], Bytes{}));
}

Bytes FileBytes(FileStore& store, std::string_view name) { return ReadWholeFile(store, name).value_or(Bytes{}); }

ElcRecord Elc(std::uint16_t item_a, std::uint8_t item_b, std::vector<std::uint16_t> list,
              std::vector<std::string> lines, std::uint16_t picture = 0) {
  ElcRecord r;
  r.index.item_a = item_a;
  r.index.item_b = item_b;
  r.index.picture_number = picture;
  r.list = std::move(list);
  r.index.list_count = static_cast<std::uint8_t>(r.list.size());
  r.text.lines = std::move(lines);
  return r;
}

// Everything but the two offsets, which compaction changes.
void ExpectSameRecord(ElcRecord a, ElcRecord b) {
  a.index.list_offset = a.index.text_offset = b.index.list_offset = b.index.text_offset = 0;
  EXPECT_EQ(a.index, b.index);
  EXPECT_EQ(a.list, b.list);
  EXPECT_EQ(NormalizeBaseText(a.text), NormalizeBaseText(b.text));
}

TEST(RecordBase, ElcFilesByteForByte) {
  MemoryFileStore store;
  MakeBase(store, kElcProfile, Header(kElcProfile));
  RecordBase base(kElcProfile);
  ASSERT_EQ(OpenElcBase(base, store), BaseStatus::kOk);
  ASSERT_EQ(CountElcRecords(base), BaseStatus::kOk);
  EXPECT_EQ(base.count(), 0u);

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
  const Bytes index1 = {2, 0, 0, 0, 0, 0, 0, 0, 7, 0, 1, 0, 4, 3, 2, 1, 0x13, 0x03, 2, 2};
  const Bytes index2 = {6, 0, 0, 0, 8, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 5, 0, 0, 1};
  blc.insert(blc.end(), index1.begin(), index1.end());
  blc.insert(blc.end(), index2.begin(), index2.end());
  EXPECT_EQ(FileBytes(store, "elc.blc"), blc);
  EXPECT_EQ(FileBytes(store, "elc.tst"), (Bytes{0, 0, 0xE9, 0x03, 0xEA, 0x03, 0xEB, 0x03}));
  EXPECT_EQ(FileBytes(store, "elc.txt"), (Bytes{6, 0, 2, 'a', 'b', 0, 1, 'c', 1, 0, 0}));
  EXPECT_EQ(base.list_end(), 8u);
  EXPECT_EQ(base.text_end(), 11u);

  ElcRecord read;
  ASSERT_EQ(KbReadElcRecord(base, 1, read), BaseStatus::kOk);
  EXPECT_EQ(read.index, first.index);
  EXPECT_EQ(read.list, first.list);
  EXPECT_EQ(read.text.lines, (std::vector<std::string>{"ab", "", "c"}));
}

TEST(RecordBase, StdFilesByteForByte) {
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
  const Bytes index = {4, 0, 0, 0, 0, 0, 0, 0, 3, 0, 0, 0, 0, 0, 0, 0, 2};
  blc.insert(blc.end(), index.begin(), index.end());
  EXPECT_EQ(FileBytes(store, "std.blc"), blc);
  EXPECT_EQ(FileBytes(store, "std.tst"), (Bytes{0, 0, 0, 0, 0xE9, 0x03, 5, 0, 0xEA, 0x03, 0, 0}));
  EXPECT_EQ(FileBytes(store, "std.txt"), (Bytes{2, 0, 1, 'x', 3, 0, 2, 'y', 'z'}));
  EXPECT_EQ(base.text_end(), 9u);  // total1 + total2 + 4

  StdRecord read;
  ASSERT_EQ(KbReadStdRecord(base, 1, read), BaseStatus::kOk);
  EXPECT_EQ(read.list, record.list);
  EXPECT_EQ(read.texts[0].lines, std::vector<std::string>{"x"});
  EXPECT_EQ(read.texts[1].lines, std::vector<std::string>{"yz"});
}

TEST(RecordBase, CountScan) {
  // B blank, L live, Z live with list offset 0 (the other bytes say it is not blank).
  struct Case {
    std::string records;
    std::size_t extra_bytes;
    std::uint32_t count;
  };
  const std::vector<Case> cases = {
      {"", 0, 0}, {"", 19, 0}, {"B", 0, 1}, {"L", 0, 1}, {"LBB", 0, 1}, {"BL", 0, 2},
      {"LBLB", 0, 3}, {"BBB", 0, 1}, {"LZ", 0, 2}, {"LL", 7, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.records + " +" + std::to_string(c.extra_bytes));
    Bytes blc = Header(kElcProfile);
    for (char kind : c.records) {
      Bytes index(20, 0);
      if (kind == 'L') index[0] = 9;
      if (kind == 'Z') index[8] = 1;
      blc.insert(blc.end(), index.begin(), index.end());
    }
    blc.insert(blc.end(), c.extra_bytes, 0x55);
    MemoryFileStore store;
    MakeBase(store, kElcProfile, blc);
    RecordBase base(kElcProfile);
    ASSERT_EQ(OpenElcBase(base, store), BaseStatus::kOk);
    ASSERT_EQ(CountElcRecords(base), BaseStatus::kOk);
    EXPECT_EQ(base.count(), c.count);
  }
}

class ElcBaseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    MakeBase(store_, kElcProfile, Header(kElcProfile));
    ASSERT_EQ(OpenElcBase(base_, store_), BaseStatus::kOk);
    ASSERT_EQ(CountElcRecords(base_), BaseStatus::kOk);
  }
  void Append(ElcRecord record) { ASSERT_EQ(WriteElcRecord(base_, base_.count() + 1, record), BaseStatus::kOk); }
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
  ASSERT_EQ(DeleteElcRecord(base_, 2), BaseStatus::kOk);
  EXPECT_EQ(base_.count(), 3u);
  ASSERT_EQ(DeleteElcRecord(base_, 3), BaseStatus::kOk);
  EXPECT_EQ(base_.count(), 2u);  // record 2 is blank too, but only one goes
  ElcRecord read = Elc(9, 9, {9}, {"keep"});
  ASSERT_EQ(KbReadElcRecord(base_, 2, read), BaseStatus::kOk);
  EXPECT_EQ(read.index, ElcIndexRecord{});
  Reopen();
  EXPECT_EQ(base_.count(), 1u);  // blank records at the end are not counted
}

TEST(RecordBase, DeletingTheLastStdRecordKeepsTheCount) {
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
  EXPECT_EQ(base.count(), 2u);

  // An std record with list count 0 reads with its index as stored.
  StdRecord empty;
  empty.index.picture_number = 9;
  ASSERT_EQ(WriteStdRecord(base, 3, empty), BaseStatus::kOk);
  StdRecord read;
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
  EXPECT_EQ(store_.Names(), (std::vector<std::string>{"elc.blc", "elc.tst", "elc.txt"}));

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
  ASSERT_EQ(CompactElcBase(base_, nullptr), BaseStatus::kOk);
  Reopen();
  ASSERT_EQ(base_.count(), 2u);  // record 2 is the first copied and still counts
  ElcRecord two;
  ASSERT_EQ(KbReadElcRecord(base_, 2, two), BaseStatus::kOk);
  EXPECT_NE(two.index.list_offset, 0u);
  Append(Elc(3, 1, {3}, {"three"}));
  ElcRecord again;
  ASSERT_EQ(KbReadElcRecord(base_, 2, again), BaseStatus::kOk);
  EXPECT_EQ(again.text.lines, std::vector<std::string>{"two"});
  EXPECT_EQ(base_.count(), 3u);
}

TEST_F(ElcBaseTest, CompactionProgressAndEmptyBase) {
  std::vector<int> progress;
  ASSERT_EQ(CompactElcBase(base_, [&](int p) { progress.push_back(p); }), BaseStatus::kOk);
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
  EXPECT_EQ(progress, (std::vector<int>{33, 67, 100}));
}

TEST_F(ElcBaseTest, OversizedRecordsAreRefused) {
  ElcRecord long_list = Elc(1, 1, std::vector<std::uint16_t>(256, 5), {});
  EXPECT_EQ(WriteElcRecord(base_, 1, long_list), BaseStatus::kTooLarge);
  ElcRecord long_text = Elc(1, 1, {1}, std::vector<std::string>(52, std::string(39, 'x')));
  EXPECT_EQ(WriteElcRecord(base_, 1, long_text), BaseStatus::kTooLarge);
  EXPECT_EQ(base_.count(), 0u);
  EXPECT_TRUE(FileBytes(store_, "elc.tst").empty());
  ElcRecord full_list = Elc(1, 1, std::vector<std::uint16_t>(255, 5), {});
  EXPECT_EQ(WriteElcRecord(base_, 1, full_list), BaseStatus::kOk);
  EXPECT_EQ(full_list.index.list_count, 255);
}

TEST(RecordBase, AppendBeyondTheRecordLimitIsRefused) {
  BaseProfile small = kElcProfile;
  small.record_limit = 2;
  MemoryFileStore store;
  MakeBase(store, small, Header(small));
  RecordBase base(small);
  ASSERT_EQ(base.Open(store), BaseStatus::kOk);
  ASSERT_EQ(base.CountRecords(), BaseStatus::kOk);
  RawRecord record{Bytes(20, 0), {1, 0}, {1, 0, 0}};
  record.index[19] = 1;
  ASSERT_EQ(base.WriteRecord(1, record), BaseStatus::kOk);
  ASSERT_EQ(base.WriteRecord(2, record), BaseStatus::kOk);
  const auto tst_size = FileBytes(store, "elc.tst").size();
  EXPECT_EQ(base.WriteRecord(3, record), BaseStatus::kFull);
  EXPECT_EQ(base.count(), 2u);
  EXPECT_EQ(FileBytes(store, "elc.tst").size(), tst_size);
  EXPECT_EQ(base.WriteRecord(2, record), BaseStatus::kOk);  // replacing still works
  EXPECT_EQ(RecordLimit(296, 20), 214748349u);
}

// A list file that already reaches the end of 32-bit positions.
class NearlyFullStore : public MemoryFileStore {
 public:
  std::unique_ptr<StoredFile> Open(std::string_view name, OpenMode mode) override {
    auto file = MemoryFileStore::Open(name, mode);
    if (!file || name != "elc.tst") return file;
    struct Huge : StoredFile {
      bool ReadAt(std::uint64_t, std::span<std::uint8_t>) override { return false; }
      bool WriteAt(std::uint64_t, std::span<const std::uint8_t>) override { return true; }
      std::optional<std::uint64_t> Size() override { return 0xFFFFFFFAull; }
      bool Flush() override { return true; }
    };
    return std::make_unique<Huge>();
  }
};

TEST(RecordBase, ListPositionsBeyondThirtyTwoBitsAreRefused) {
  NearlyFullStore store;
  MakeBase(store, kElcProfile, Header(kElcProfile));
  RecordBase base(kElcProfile);
  ASSERT_EQ(OpenElcBase(base, store), BaseStatus::kOk);
  ASSERT_EQ(CountElcRecords(base), BaseStatus::kOk);
  ElcRecord fits = Elc(1, 1, {1, 2}, {});
  EXPECT_EQ(WriteElcRecord(base, 1, fits), BaseStatus::kOk);  // the list ends at 0xFFFFFFFE
  ElcRecord wraps = Elc(1, 1, {1}, {});
  EXPECT_EQ(WriteElcRecord(base, 2, wraps), BaseStatus::kFull);
  EXPECT_EQ(base.count(), 1u);
}

TEST(RecordBase, DamagedBasesAreReportedNotRead) {
  MemoryFileStore store;
  MakeBase(store, kElcProfile, Header(kElcProfile));
  RecordBase base(kElcProfile);
  ASSERT_EQ(OpenElcBase(base, store), BaseStatus::kOk);
  ASSERT_EQ(CountElcRecords(base), BaseStatus::kOk);
  ElcRecord good = Elc(1, 1, {1}, {"ok"});
  ElcRecord other = Elc(2, 1, {2}, {"ok too"});
  ASSERT_EQ(WriteElcRecord(base, 1, good), BaseStatus::kOk);
  ASSERT_EQ(WriteElcRecord(base, 2, other), BaseStatus::kOk);
  CloseElcBase(base);

  Bytes blc = FileBytes(store, "elc.blc");
  blc[296] = 0xF0;  // record 1's list lies past the end of elc.tst
  Bytes txt = FileBytes(store, "elc.txt");
  txt[other.index.text_offset] = 0x01;  // record 2's text total becomes above 2048
  txt[other.index.text_offset + 1] = 0x08;
  ASSERT_TRUE(WriteWholeFile(store, "elc.blc", blc));
  ASSERT_TRUE(WriteWholeFile(store, "elc.txt", txt));
  ASSERT_EQ(OpenElcBase(base, store), BaseStatus::kOk);
  ASSERT_EQ(CountElcRecords(base), BaseStatus::kOk);
  ElcRecord read;
  EXPECT_EQ(KbReadElcRecord(base, 1, read), BaseStatus::kDamaged);
  EXPECT_EQ(KbReadElcRecord(base, 2, read), BaseStatus::kDamaged);
  EXPECT_EQ(CompactElcBase(base, nullptr), BaseStatus::kDamaged);
  EXPECT_EQ(FileBytes(store, "elc.blc"), blc);  // the base is left as it was
  EXPECT_EQ(store.Names(), (std::vector<std::string>{"elc.blc", "elc.tst", "elc.txt"}));
  CloseElcBase(base);

  ASSERT_TRUE(WriteWholeFile(store, "elc.blc", Bytes(295, 0)));  // shorter than the header
  EXPECT_EQ(OpenElcBase(base, store), BaseStatus::kDamaged);
  ASSERT_TRUE(store.Remove("elc.txt"));
  EXPECT_EQ(OpenElcBase(base, store), BaseStatus::kIoError);
  EXPECT_FALSE(base.is_open());
  EXPECT_EQ(KbReadElcRecord(base, 1, read), BaseStatus::kNotOpen);
}

// The base compacted in the tests below: dead space, a blank and an empty
// record, and its records as they must read after any compaction.
struct Fixture {
  MemoryFileStore store;
  std::vector<ElcRecord> expected;  // records 1..count
};

void BuildFixture(Fixture& f) {
  MakeBase(f.store, kElcProfile, Header(kElcProfile));
  RecordBase base(kElcProfile);
  ASSERT_EQ(OpenElcBase(base, f.store), BaseStatus::kOk);
  ASSERT_EQ(CountElcRecords(base), BaseStatus::kOk);
  for (int i = 1; i <= 5; ++i) {
    ElcRecord r = Elc(static_cast<std::uint16_t>(100 + i), 1, {static_cast<std::uint16_t>(i), 7},
                      {"record " + std::to_string(i)}, static_cast<std::uint16_t>(i));
    ASSERT_EQ(WriteElcRecord(base, i, r), BaseStatus::kOk);
  }
  ElcRecord r2 = Elc(202, 2, {2, 8, 9}, {"record 2 again"}, 2);
  ASSERT_EQ(WriteElcRecord(base, 2, r2), BaseStatus::kOk);
  ASSERT_EQ(DeleteElcRecord(base, 3), BaseStatus::kOk);
  ElcRecord r4 = Elc(104, 1, {}, {"now empty"}, 4);
  ASSERT_EQ(WriteElcRecord(base, 4, r4), BaseStatus::kOk);
  for (std::uint32_t n = 1; n <= 5; ++n) {
    ElcRecord r;
    ASSERT_EQ(KbReadElcRecord(base, n, r), BaseStatus::kOk);
    if (r.index.list_count == 0) r = ElcRecord{};
    f.expected.push_back(r);
  }
}

void ExpectFixtureRecords(Fixture& f, FileStore& store) {
  RecordBase base(kElcProfile);
  ASSERT_EQ(OpenElcBase(base, store), BaseStatus::kOk);
  EXPECT_EQ(f.store.Names(), (std::vector<std::string>{"elc.blc", "elc.tst", "elc.txt"}));
  ASSERT_EQ(CountElcRecords(base), BaseStatus::kOk);
  ASSERT_EQ(base.count(), 5u);
  for (std::uint32_t n = 1; n <= 5; ++n) {
    ElcRecord r;
    ASSERT_EQ(KbReadElcRecord(base, n, r), BaseStatus::kOk);
    if (r.index.list_count == 0) r = ElcRecord{};
    ExpectSameRecord(r, f.expected[n - 1]);
  }
  const Bytes blc = FileBytes(f.store, "elc.blc");
  ASSERT_GE(blc.size(), 296u);
  EXPECT_EQ(Bytes(blc.begin(), blc.begin() + 296), Header(kElcProfile));
}

TEST(RecordBase, CompactionCutAtEveryStepLosesNothing) {
  Fixture probe_fixture;
  BuildFixture(probe_fixture);
  testing::FaultyStore probe(probe_fixture.store);
  RecordBase probe_base(kElcProfile);
  ASSERT_EQ(OpenElcBase(probe_base, probe), BaseStatus::kOk);
  ASSERT_EQ(CountElcRecords(probe_base), BaseStatus::kOk);
  probe.Arm(100000, false);
  ASSERT_EQ(CompactElcBase(probe_base, nullptr), BaseStatus::kOk);
  const int steps = probe.operations();
  ASSERT_GT(steps, 20);

  for (int cut = 1; cut <= steps; ++cut) {
    for (bool crash : {true, false}) {
      SCOPED_TRACE(::testing::Message() << "cut at " << cut << (crash ? " crash" : " single fault"));
      Fixture f;
      BuildFixture(f);
      testing::FaultyStore faulty(f.store);
      RecordBase base(kElcProfile);
      ASSERT_EQ(OpenElcBase(base, faulty), BaseStatus::kOk);
      ASSERT_EQ(CountElcRecords(base), BaseStatus::kOk);
      faulty.Arm(cut, crash);
      EXPECT_NE(CompactElcBase(base, nullptr), BaseStatus::kOk);
      faulty.Disarm();
      if (!crash && base.is_open()) {
        // A single failure leaves the base open and whole.
        EXPECT_EQ(base.count(), 5u);
        for (std::uint32_t n = 1; n <= 5; ++n) {
          ElcRecord r;
          ASSERT_EQ(KbReadElcRecord(base, n, r), BaseStatus::kOk);
          if (r.index.list_count == 0) r = ElcRecord{};
          ExpectSameRecord(r, f.expected[n - 1]);
        }
      }
      CloseElcBase(base);
      ExpectFixtureRecords(f, faulty);  // the next open finishes or undoes it
    }
  }
}

TEST(RecordBase, CompactionInAHostFolder) {
  const auto folder = std::filesystem::current_path() / "record_base_host";
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  HostFileStore store(folder.string());
  MakeBase(store, kStdProfile, Header(kStdProfile));
  RecordBase base(kStdProfile);
  ASSERT_EQ(OpenStdBase(base, store), BaseStatus::kOk);
  ASSERT_EQ(CountStdRecords(base), BaseStatus::kOk);
  StdRecord record;
  record.list = {{1001, 2}};
  record.texts = {BaseText{{"Первый"}}, BaseText{{"second"}}};
  ASSERT_EQ(WriteStdRecord(base, 1, record), BaseStatus::kOk);
  ASSERT_EQ(WriteStdRecord(base, 1, record), BaseStatus::kOk);
  ASSERT_EQ(CompactStdBase(base, nullptr), BaseStatus::kOk);
  CloseStdBase(base);
  ASSERT_EQ(OpenStdBase(base, store), BaseStatus::kOk);
  ASSERT_EQ(CountStdRecords(base), BaseStatus::kOk);
  StdRecord read;
  ASSERT_EQ(KbReadStdRecord(base, 1, read), BaseStatus::kOk);
  EXPECT_EQ(read.texts, record.texts);
  EXPECT_EQ(std::filesystem::file_size(folder / "std.tst"), 8u);
  std::size_t files = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder)) ++files;
  EXPECT_EQ(files, 3u);
  CloseStdBase(base);
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace formats
