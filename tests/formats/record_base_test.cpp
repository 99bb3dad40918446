/*
 * Tests the record base, which keeps fixed-size index records in one file and their lists and
 * texts in two others. A base is opened on a store and its records are counted before any are
 * read, written or compacted. The tests cover the count, the size limits and damaged files. For
 * compaction they fail each file operation in turn, then reopen the base and expect every record
 * to be intact.
 */
#include "formats/record_base.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "base_fixtures.h"
#include "faulty_store.h"
#include "formats/kb_bases.h"
#include "tools/common/host_file_store.h"

namespace formats {
namespace {

using namespace formats::testing;  // NOLINT: the fixtures of these tests

TEST(RecordBase, CountScan) {
  // B blank, L live, Z live with list offset 0 (the other bytes say it is not blank).
  struct Case {
    // One letter per index record, in file order.
    std::string records;
    std::size_t extra_bytes;
    std::uint32_t count;
  };
  // The count runs to the last record that is not blank, so blanks before it count and blanks
  // after it do not: LBLB gives 3. A file with nothing but blanks still counts 1, and a trailing
  // part of a record is ignored.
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
    // The extra bytes are not zero, so a partial record mistaken for a live one would raise the
    // count.
    blc.insert(blc.end(), c.extra_bytes, 0x55);
    MemoryFileStore store;
    MakeBase(store, kElcProfile, blc);
    RecordBase base(kElcProfile);
    ASSERT_EQ(OpenElcBase(base, store), BaseStatus::kOk);
    ASSERT_EQ(CountElcRecords(base), BaseStatus::kOk);
    EXPECT_EQ(base.count(), c.count);
  }
}

TEST(RecordBase, AppendBeyondTheRecordLimitIsRefused) {
  BaseProfile small = kElcProfile;
  small.record_limit = 2;
  MemoryFileStore store;
  MakeBase(store, small, Header(small));
  RecordBase base(small);
  ASSERT_EQ(base.Open(store), BaseStatus::kOk);
  ASSERT_EQ(base.CountRecords(), BaseStatus::kOk);
  // The index is left zero except for its last byte, the list count, which must not be 0 for a
  // live list. The list holds one 16-bit item.
  RawRecord record{Bytes(20, 0), {1, 0}, {1, 0, 0}};
  record.index[19] = 1;
  ASSERT_EQ(base.WriteRecord(1, record), BaseStatus::kOk);
  ASSERT_EQ(base.WriteRecord(2, record), BaseStatus::kOk);
  // Taken before the refused append, to show that the limit is checked before any list bytes are
  // written.
  const auto tst_size = FileBytes(store, "elc.tst").size();
  EXPECT_EQ(base.WriteRecord(3, record), BaseStatus::kFull);
  EXPECT_EQ(base.count(), 2u);
  EXPECT_EQ(FileBytes(store, "elc.tst").size(), tst_size);
  EXPECT_EQ(base.WriteRecord(2, record), BaseStatus::kOk);  // replacing still works
  // Index positions must fit in 32 bits: (0xFFFFFFFF - 296) / 20 rounds down to 214748349. One
  // more record would end at exactly 2^32.
  EXPECT_EQ(RecordLimit(296, 20), 214748349u);
}

TEST(RecordBase, BaseWithoutTextsKeepsTheBytesAfterTheListOffset) {
  MemoryFileStore store;
  MakeBase(store, kCncProfile, Header(kCncProfile));
  RecordBase base(kCncProfile);
  ASSERT_EQ(base.Open(store), BaseStatus::kOk);
  ASSERT_EQ(base.CountRecords(), BaseStatus::kOk);
  // The list offset given here is not kept: writing assigns the real one, which is read back as 1.
  // The eight unused bytes sit where other bases keep their text offset and more, so they must not
  // be overwritten.
  CncIndexRecord index{.list_offset = 0, .unused = {1, 2, 3, 4, 5, 6, 7, 8}, .type = 'P', .item_count = 2};
  ByteWriter w;
  EncodeCncIndexRecord(index, w);
  RawRecord record{w.Take(), {1, 2}, {}};
  ASSERT_EQ(base.WriteRecord(1, record), BaseStatus::kOk);
  RawRecord read;
  ASSERT_EQ(base.ReadRecord(1, read), BaseStatus::kOk);
  EXPECT_EQ(read.index, (Bytes{1, 0, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8, 'P', 2}));
  EXPECT_EQ(read.list, (Bytes{1, 2}));
  EXPECT_TRUE(read.texts.empty());
  EXPECT_TRUE(FileBytes(store, "cnc.txt").empty());
}

// A list file that already reaches the end of 32-bit positions.
class NearlyFullStore : public MemoryFileStore {
 public:
  std::unique_ptr<StoredFile> Open(std::string_view name, OpenMode mode) override {
    auto file = MemoryFileStore::Open(name, mode);
    // Only the list file is replaced. Index and text files work as usual, and a failed open is
    // passed on.
    if (!file || name != "elc.tst") return file;
    // Writes succeed but are dropped, and the size never changes, so no large file is needed.
    // Records written through it cannot be read back.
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
  // Two 16-bit items take 4 bytes from 0xFFFFFFFA.
  ElcRecord fits = Elc(1, 1, {1, 2}, {});
  EXPECT_EQ(WriteElcRecord(base, 1, fits), BaseStatus::kOk);  // the list ends at 0xFFFFFFFE
  // This list is shorter than the first but would end at 2^32. Since Size() still reports the old
  // value, the base has to count the bytes it has just written by itself.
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
  // The base is closed before its files are changed underneath it, and counted again after
  // reopening.
  CloseElcBase(base);

  Bytes blc = FileBytes(store, "elc.blc");
  // Changes the low byte of the first index record's list offset, as the records start right after
  // the 296-byte header.
  blc[296] = 0xF0;  // record 1's list lies past the end of elc.tst
  Bytes txt = FileBytes(store, "elc.txt");
  // The offset is known without a read because writing filled it into the record passed in. The
  // two bytes make a total of 0x0801 = 2049.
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
  // The refused compaction must also leave no temporary file behind.
  EXPECT_EQ(store.Names(), (std::vector<std::string>{"elc.blc", "elc.tst", "elc.txt"}));
  CloseElcBase(base);

  ASSERT_TRUE(WriteWholeFile(store, "elc.blc", Bytes(295, 0)));  // shorter than the header
  EXPECT_EQ(OpenElcBase(base, store), BaseStatus::kDamaged);
  // A missing file is an I/O error, not damage. After a failed open the base stays closed, and
  // reads report kNotOpen.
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
  // Replaces record 2 with a longer list and text, which leaves the old ones as dead space.
  ElcRecord r2 = Elc(202, 2, {2, 8, 9}, {"record 2 again"}, 2);
  ASSERT_EQ(WriteElcRecord(base, 2, r2), BaseStatus::kOk);
  ASSERT_EQ(DeleteElcRecord(base, 3), BaseStatus::kOk);
  ElcRecord r4 = Elc(104, 1, {}, {"now empty"}, 4);
  ASSERT_EQ(WriteElcRecord(base, 4, r4), BaseStatus::kOk);
  for (std::uint32_t n = 1; n <= 5; ++n) {
    ElcRecord r;
    ASSERT_EQ(KbReadElcRecord(base, n, r), BaseStatus::kOk);
    // Records with an empty list are compared as default records, so their leftover fields are not
    // required to survive. Every place that compares with expected must do the same reduction.
    if (r.index.list_count == 0) r = ElcRecord{};
    f.expected.push_back(r);
  }
}

// The store may be a wrapper around f.store, so the base is opened through it while the files are
// inspected directly.
void ExpectFixtureRecords(Fixture& f, FileStore& store) {
  RecordBase base(kElcProfile);
  ASSERT_EQ(OpenElcBase(base, store), BaseStatus::kOk);
  // Checked only after the open, because that is when an interrupted compaction is finished or
  // undone and its extra files go away.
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
  // The cut lies far beyond the last operation, so this run succeeds and only counts the
  // operations of a whole compaction.
  probe.Arm(100000, false);
  ASSERT_EQ(CompactElcBase(probe_base, nullptr), BaseStatus::kOk);
  const int steps = probe.operations();
  // Guards against a loop below that would pass because it has hardly any steps to cut.
  ASSERT_GT(steps, 20);

  for (int cut = 1; cut <= steps; ++cut) {
    for (bool crash : {true, false}) {
      SCOPED_TRACE(::testing::Message() << "cut at " << cut << (crash ? " crash" : " single fault"));
      Fixture f;
      // Each cut needs a fresh base, since the one before may have been compacted by recovery.
      BuildFixture(f);
      testing::FaultyStore faulty(f.store);
      RecordBase base(kElcProfile);
      ASSERT_EQ(OpenElcBase(base, faulty), BaseStatus::kOk);
      ASSERT_EQ(CountElcRecords(base), BaseStatus::kOk);
      // Armed only after opening and counting, so that the cuts fall within the compaction itself.
      faulty.Arm(cut, crash);
      // No failure may be swallowed: whichever operation is cut, the caller must be told.
      EXPECT_NE(CompactElcBase(base, nullptr), BaseStatus::kOk);
      // The fault is lifted before the reopen, which has to be able to write in order to recover.
      faulty.Disarm();
      // After a single fault the base may also have ended up closed; then only the reopen below is
      // checked.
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
  // Clears what an aborted earlier run may have left, which would spoil the file count at the end.
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  tools::HostFileStore store(folder.string());
  MakeBase(store, kStdProfile, Header(kStdProfile));
  RecordBase base(kStdProfile);
  ASSERT_EQ(OpenStdBase(base, store), BaseStatus::kOk);
  ASSERT_EQ(CountStdRecords(base), BaseStatus::kOk);
  StdRecord record;
  record.list = {{1001, 2}};
  // One text is Cyrillic, so the round trip also covers characters outside ASCII.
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
  // Three files means that no temporary file of the compaction is left in the folder.
  EXPECT_EQ(files, 3u);
  // Closed before the folder is removed, since Windows does not delete files that are open.
  CloseStdBase(base);
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace formats
