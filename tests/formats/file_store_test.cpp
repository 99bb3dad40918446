/*
 * Puts every store through one scripted run, so that the memory store and the host folder store
 * have to agree on open modes, gaps, short reads, renames and removals. The run expects a store
 * without a.bin, b.bin or c.bin and leaves only b.bin behind, which both callers then check in
 * their own way. The name check is tested apart from it, and the host test adds that a name cannot
 * reach into a subfolder.
 */
#include "formats/file_store.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "tools/common/host_file_store.h"

namespace formats {
namespace {

using Bytes = std::vector<std::uint8_t>;

TEST(FileStore, PlainFileNames) {
  for (const char* good : {"elc.blc", "b2(dskr).tmp", "x", "blcs.tmp"}) EXPECT_TRUE(IsPlainFileName(good)) << good;
  for (const char* bad : {"", ".", "..", "../elc.blc", "data/elc.blc", "DATA\\ELC.BLC", "c:elc", "a\nb"})
    EXPECT_FALSE(IsPlainFileName(bad)) << bad;
}

// The same behaviour from every store.
void ExerciseStore(FileStore& store) {
  // Neither kRead nor kReadWrite creates a missing file, and even kCreate fails for a name that is
  // not plain.
  EXPECT_EQ(store.Open("a.bin", OpenMode::kRead), nullptr);
  EXPECT_EQ(store.Open("a.bin", OpenMode::kReadWrite), nullptr);
  EXPECT_EQ(store.Open("../a.bin", OpenMode::kCreate), nullptr);

  const Bytes abc = {'a', 'b', 'c'};
  ASSERT_TRUE(WriteWholeFile(store, "a.bin", abc));
  EXPECT_TRUE(store.Exists("a.bin"));
  {
    // The inner scopes close each handle before the renames and removals below, which some hosts
    // refuse for an open file.
    auto f = store.Open("a.bin", OpenMode::kReadWrite);
    ASSERT_NE(f, nullptr);
    const Bytes tail = {'z'};
    EXPECT_TRUE(f->WriteAt(5, tail));  // the gap reads as zeros
    EXPECT_EQ(f->Size(), 6u);
    Bytes out(6);
    EXPECT_TRUE(f->ReadAt(0, out));
    EXPECT_EQ(out, (Bytes{'a', 'b', 'c', 0, 0, 'z'}));
    Bytes past(2);
    // Two bytes from offset 5 would end at 7, but the file has only 6.
    EXPECT_FALSE(f->ReadAt(5, past));  // a short read fails
    EXPECT_TRUE(f->Flush());
  }
  {
    auto ro = store.Open("a.bin", OpenMode::kRead);
    ASSERT_NE(ro, nullptr);
    EXPECT_FALSE(ro->WriteAt(0, abc));
  }
  ASSERT_TRUE(WriteWholeFile(store, "b.bin", abc));
  EXPECT_FALSE(store.Rename("a.bin", "b.bin"));  // an existing target is kept
  EXPECT_FALSE(store.Rename("c.bin", "d.bin"));
  EXPECT_TRUE(store.Rename("a.bin", "c.bin"));
  EXPECT_FALSE(store.Exists("a.bin"));
  EXPECT_EQ(ReadWholeFile(store, "c.bin"), (Bytes{'a', 'b', 'c', 0, 0, 'z'}));
  {
    auto created = store.Open("c.bin", OpenMode::kCreate);  // empties the file
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(created->Size(), 0u);
  }
  EXPECT_TRUE(store.Remove("c.bin"));
  EXPECT_FALSE(store.Remove("c.bin"));
  EXPECT_FALSE(ReadWholeFile(store, "c.bin").has_value());
}

TEST(FileStore, MemoryStore) {
  MemoryFileStore store;
  ExerciseStore(store);
  EXPECT_EQ(store.Names(), std::vector<std::string>{"b.bin"});
}

TEST(FileStore, HostStore) {
  const auto folder = std::filesystem::current_path() / "host_store_test";
  std::filesystem::remove_all(folder);
  // With "inner" present, the refusal of "inner/x" below cannot be put down to a missing folder.
  std::filesystem::create_directories(folder / "inner");
  tools::HostFileStore store(folder.string());
  ExerciseStore(store);
  EXPECT_TRUE(std::filesystem::exists(folder / "b.bin"));
  EXPECT_FALSE(store.Exists("inner/x"));
  EXPECT_EQ(store.Open("inner/x", OpenMode::kCreate), nullptr);  // no way out of the folder
  EXPECT_FALSE(std::filesystem::exists(folder / "inner" / "x"));
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace formats
