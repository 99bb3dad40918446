/*
 * Tests the file store that the format code uses, here placed on the emulated DOS drive. A store
 * is bound to one folder, given as a DOS path, and refuses names that would lead out of it;
 * results are cross-checked through the fixture's direct view of the host files.
 */
#include "pc/dos/dos_file_store.h"

#include <gtest/gtest.h>

#include <vector>

#include "pc/dos/dos.h"
#include "tests/pc/drive_fixture.h"

namespace {

using pc::dos::DosFileStore;
using formats::OpenMode;
using Bytes = std::vector<std::uint8_t>;

class DosStore : public pc_test::DriveTest {
 protected:
  void SetUp() override {
    DriveTest::SetUp();
    // Each digit equals its offset, so the bytes read show where the reading began.
    Put("DATA/prm.blc", "0123456789");
    MakeDir("SYSTEM");
    ASSERT_EQ(pc::dos::ChangeDirectory("C:\\SYSTEM"), pc::dos::kOk);
  }
};

TEST_F(DosStore, ReadsAndWritesFilesOfItsFolder) {
  DosFileStore data("..\\DATA");
  ASSERT_TRUE(data.Exists("PRM.BLC"));
  auto file = data.Open("prm.blc", OpenMode::kRead);
  ASSERT_TRUE(file);
  EXPECT_EQ(file->Size(), 10u);
  Bytes four(4);
  ASSERT_TRUE(file->ReadAt(3, four));
  EXPECT_EQ(four, (Bytes{'3', '4', '5', '6'}));
  // Only two bytes remain from offset 8, and a partial read counts as a failure.
  EXPECT_FALSE(file->ReadAt(8, four));  // short read
  EXPECT_FALSE(file->WriteAt(0, four));  // opened for reading only
  file.reset();

  auto update = data.Open("prm.blc", OpenMode::kReadWrite);
  ASSERT_TRUE(update);
  // Writing starts two bytes past the end of the 10-byte file; the gap at offsets 10 and 11 must
  // read as zeros.
  ASSERT_TRUE(update->WriteAt(12, Bytes{'x', 'y'}));
  ASSERT_TRUE(update->Flush());
  update.reset();
  EXPECT_EQ(Get("DATA/prm.blc"), std::string("0123456789") + std::string(2, '\0') + "xy");
}

TEST_F(DosStore, CurrentDirectoryCreatesRenamesAndRemoves) {
  DosFileStore work("");
  ASSERT_TRUE(formats::WriteWholeFile(work, "b2(dskr).tmp", Bytes{1, 2, 3}));
  EXPECT_TRUE(work.Exists("b2(dskr).tmp"));
  EXPECT_EQ(formats::ReadWholeFile(work, "B2(DSKR).TMP"), (Bytes{1, 2, 3}));
  // An empty file is a valid one, and it serves as the obstacle for the rename that follows.
  ASSERT_TRUE(formats::WriteWholeFile(work, "b2.tmp", Bytes{}));
  EXPECT_FALSE(work.Rename("b2(dskr).tmp", "b2.tmp"));  // the target exists
  EXPECT_TRUE(work.Remove("b2.tmp"));
  // The same rename succeeds once the target has been removed, so the existing file was the only
  // reason for the refusal.
  EXPECT_TRUE(work.Rename("b2(dskr).tmp", "b2.tmp"));
  EXPECT_FALSE(work.Exists("b2(dskr).tmp"));
  EXPECT_EQ(formats::ReadWholeFile(work, "b2.tmp"), (Bytes{1, 2, 3}));
  EXPECT_FALSE(work.Remove("b2(dskr).tmp"));
  // Opening for reading does not create the file.
  EXPECT_FALSE(work.Open("missing.tmp", OpenMode::kRead));
}

TEST_F(DosStore, RefusesNamesThatLeaveTheFolder) {
  DosFileStore work("");
  // Both kinds of separator, a drive letter, the empty name and the parent folder are covered, for
  // every operation that takes a single name.
  for (const char* name : {"..\\DATA\\prm.blc", "../DATA/prm.blc", "C:prm.blc", "", ".."}) {
    EXPECT_FALSE(work.Open(name, OpenMode::kRead)) << name;
    EXPECT_FALSE(work.Exists(name)) << name;
    EXPECT_FALSE(work.Remove(name)) << name;
  }
  EXPECT_FALSE(DosFileStore("").Exists(".."));
  // The folder of a store may itself be the parent; DATA does exist there, but only files count.
  EXPECT_FALSE(DosFileStore("..").Exists("DATA"));  // a directory is no file
  // This asks the fixture, not the store: the refused Remove calls must have left the file in
  // place.
  EXPECT_TRUE(Exists("DATA/prm.blc"));
}

}  // namespace
