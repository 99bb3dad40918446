#include "formats/file_set.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "faulty_store.h"

namespace formats {
namespace {

using Bytes = std::vector<std::uint8_t>;

const FileSetNames kNames = {{"x.blc", "x.tst", "x.txt"}, {"blc.tmp", "tst.tmp", "txt.tmp"},
                             {"blc.old", "tst.old", "txt.old"}};

void Put(FileStore& store, std::string_view name, std::string_view text) {
  ASSERT_TRUE(WriteWholeFile(store, name, Bytes(text.begin(), text.end())));
}

std::string Get(FileStore& store, std::string_view name) {
  const auto bytes = ReadWholeFile(store, name);
  return bytes ? std::string(bytes->begin(), bytes->end()) : "<missing>";
}

void MakeOldAndNew(FileStore& store) {
  for (int i = 0; i < 3; ++i) {
    Put(store, kNames.files[i], "old" + std::to_string(i));
    Put(store, kNames.temporaries[i], "new" + std::to_string(i));
  }
}

// The set is whole: all three files of one version, nothing else left.
void ExpectWhole(MemoryFileStore& store, std::string_view version) {
  for (int i = 0; i < 3; ++i) EXPECT_EQ(Get(store, kNames.files[i]), std::string(version) + std::to_string(i));
  EXPECT_EQ(store.Names().size(), 3u);
}

TEST(FileSet, CommitReplacesAllThree) {
  MemoryFileStore store;
  MakeOldAndNew(store);
  ASSERT_TRUE(CommitFileSet(store, kNames));
  ExpectWhole(store, "new");
}

TEST(FileSet, CommitIntoAnEmptyFolder) {
  MemoryFileStore store;
  for (int i = 0; i < 3; ++i) Put(store, kNames.temporaries[i], "new" + std::to_string(i));
  ASSERT_TRUE(CommitFileSet(store, kNames));
  ExpectWhole(store, "new");
}

TEST(FileSet, CommitRefusesIncompleteOrStaleState) {
  MemoryFileStore store;
  MakeOldAndNew(store);
  ASSERT_TRUE(store.Remove("tst.tmp"));
  EXPECT_FALSE(CommitFileSet(store, kNames));
  Put(store, "tst.tmp", "new1");
  Put(store, "txt.old", "stale");
  EXPECT_FALSE(CommitFileSet(store, kNames));
  EXPECT_EQ(Get(store, "x.blc"), "old0");  // nothing was touched
}

TEST(FileSet, RecoveryWithoutTemporariesChangesNothing) {
  MemoryFileStore store;
  for (int i = 0; i < 3; ++i) Put(store, kNames.files[i], "old" + std::to_string(i));
  EXPECT_TRUE(RecoverFileSet(store, kNames));
  ExpectWhole(store, "old");
}

// A commit cut at each of its steps, then the recovery of the next open: the
// set is whole again, old before the first rename, new after it.
TEST(FileSet, InterruptedCommitIsFinishedOrUndone) {
  MemoryFileStore probe_store;
  MakeOldAndNew(probe_store);
  testing::FaultyStore probe(probe_store);
  probe.Arm(1000, false);
  ASSERT_TRUE(CommitFileSet(probe, kNames));
  const int steps = probe.operations();
  ASSERT_EQ(steps, 9);  // three renames aside, three in, three removals

  for (int cut = 1; cut <= steps; ++cut) {
    for (bool crash : {true, false}) {
      SCOPED_TRACE(::testing::Message() << "cut at " << cut << (crash ? " crash" : " single fault"));
      MemoryFileStore store;
      MakeOldAndNew(store);
      testing::FaultyStore faulty(store);
      faulty.Arm(cut, crash);
      EXPECT_FALSE(CommitFileSet(faulty, kNames));
      faulty.Disarm();
      ASSERT_TRUE(RecoverFileSet(faulty, kNames));
      ExpectWhole(store, cut == 1 ? "old" : "new");
    }
  }
}

TEST(FileSet, RecoveryReportsASetNoReplacementLeaves) {
  MemoryFileStore store;
  Put(store, "blc.old", "old0");  // aside, but neither the file nor a temporary
  EXPECT_FALSE(RecoverFileSet(store, kNames));
  EXPECT_TRUE(store.Exists("blc.old"));  // the only copy is kept
}

}  // namespace
}  // namespace formats
