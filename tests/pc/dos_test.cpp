/*
 * Exercises the DOS file calls against a temporary host folder that plays drive C:. A drive test
 * acts through DOS paths and compares error codes, then looks at the host side with Get and
 * Exists, so both the answer and the effect on disk are checked. The current directory is state
 * shared by the calls, so a test that uses relative names depends on the ChangeDirectory before
 * them. Path splitting is tested without a drive, and the heap budget through the same machine
 * fixture.
 */
#include "pc/dos/dos.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include "drive_fixture.h"
#include "pc/dos/heap.h"

namespace {

using namespace pc::dos;
using pc_test::DriveTest;

// Makes a single read of at most 4096 bytes, so a longer file would come back cut. A failed open
// gives the same empty string as an empty file; pass error to tell the two apart.
std::string ReadAll(std::string_view path, Error* error = nullptr) {
  File f;
  Error e = f.Open(path, OpenMode::kRead);
  if (error) *error = e;
  if (e != kOk) return {};
  std::string out(4096, '\0');
  std::size_t got = 0;
  f.Read(out.data(), out.size(), got);
  out.resize(got);
  return out;
}

// Walks the search until a call returns anything but kOk. Only the code of FindFirst is handed
// out, which lets a caller tell an empty match (kNoMoreFiles) from a missing folder
// (kPathNotFound).
std::vector<std::string> Find(std::string_view mask, std::uint8_t attributes, Error* first = nullptr) {
  std::vector<std::string> names;
  SearchRec r;
  Error e = FindFirst(mask, attributes, r);
  if (first) *first = e;
  for (; e == kOk; e = FindNext(r)) names.push_back(r.name);
  return names;
}

class Dos : public DriveTest {
 protected:
  void SetUp() override {
    // Must come first: it creates root_, below which Put writes.
    DriveTest::SetUp();
    Put("SYSTEM/t2.txt", "messages");
    Put("SYSTEM/task/a1.id", "task a1");
    Put("SYSTEM/task/B2.ID", "task b2");
    Put("SYSTEM/res/old.qtx", "archive");
    Put("DATA/elc.blc", "base");
    Put("SYSTEM/b2(dskr).tmp", "index");
    // The name has twelve characters before the dot, over the limit of eight. The later lookup of
    // longfile.txt checks that it is not found under its first eight either.
    Put("SYSTEM/LongFileName.txt", "invisible");
  }
};

// Relative paths here start from C:\SYSTEM. A missing last name gives kFileNotFound, while a
// missing folder, a file used as a folder and a climb above the root give kPathNotFound.
TEST_F(Dos, LooksUpNamesCaseInsensitivelyAndRefusesEscapes) {
  ASSERT_EQ(ChangeDirectory("C:\\SYSTEM"), kOk);
  struct Case {
    std::string path;
    Error error;
    std::string content;
  };
  const Case cases[] = {
      {"t2.txt", kOk, "messages"},
      {"T2.TXT", kOk, "messages"},
      {"c:\\system\\TASK\\b2.id", kOk, "task b2"},
      {"task\\..\\task\\A1.ID", kOk, "task a1"},
      {"..\\data\\ELC.blc", kOk, "base"},
      {"/system/b2(DSKR).tmp", kOk, "index"},
      {"t2.txt   ", kOk, "messages"},
      {"missing.txt", kFileNotFound, ""},
      {"nodir\\t2.txt", kPathNotFound, ""},
      {"t2.txt\\x", kPathNotFound, ""},
      {"..\\..\\etc\\passwd", kPathNotFound, ""},
      {"longfile.txt", kFileNotFound, ""},  // host names beyond 8.3 are not on the drive
      {"task", kAccessDenied, ""},          // a directory is no file
      {"D:\\t2.txt", kInvalidDrive, ""},
  };
  for (const auto& c : cases) {
    Error e = kOk;
    const std::string content = ReadAll(c.path, &e);
    EXPECT_EQ(e, c.error) << c.path;
    EXPECT_EQ(content, c.content) << c.path;
  }
}

// The links lead to a folder outside the drive root. A link as the last name also gives
// kPathNotFound, not the kFileNotFound of a name that is simply absent.
TEST_F(Dos, NeverFollowsSymbolicLinks) {
  char outside[] = "/tmp/quartex-outside-XXXXXX";
  // mkdtemp replaces the X's in the array itself, so the path may be built only after this call.
  ASSERT_NE(mkdtemp(outside), nullptr);
  pc_test::fs::path out(outside);
  std::ofstream(out / "secret.txt") << "secret";
  pc_test::fs::create_directory_symlink(out, root_ / "SYSTEM" / "link");
  pc_test::fs::create_symlink(out / "secret.txt", root_ / "SYSTEM" / "s.txt");
  ASSERT_EQ(ChangeDirectory("\\SYSTEM"), kOk);

  Error e = kOk;
  EXPECT_EQ(ReadAll("link\\secret.txt", &e), "");
  EXPECT_EQ(e, kPathNotFound);
  EXPECT_EQ(ReadAll("s.txt", &e), "");
  EXPECT_EQ(e, kPathNotFound);
  File f;
  EXPECT_EQ(f.Create("s.txt"), kPathNotFound);
  EXPECT_EQ(f.Create("link\\new.txt"), kPathNotFound);
  EXPECT_EQ(ChangeDirectory("link"), kPathNotFound);
  EXPECT_EQ(Delete("s.txt"), kPathNotFound);
  // The source is an ordinary file, so the refusal can only come from the link in the target path.
  EXPECT_EQ(Rename("t2.txt", "link\\t2.txt"), kPathNotFound);
  const auto names = Find("*.*", kAnyFile);
  // Listings return names in upper case, so the links are looked for in that form.
  EXPECT_EQ(std::count(names.begin(), names.end(), "LINK"), 0);
  EXPECT_EQ(std::count(names.begin(), names.end(), "S.TXT"), 0);
  EXPECT_TRUE(pc_test::fs::exists(out / "secret.txt"));
  // This folder is not below root_, so TearDown would leave it behind.
  pc_test::fs::remove_all(out);
}

TEST_F(Dos, CreateWriteSeekTruncateAndModes) {
  File f;
  ASSERT_EQ(f.Create("SYSTEM\\New.Dat"), kOk);
  std::size_t n = 0;
  ASSERT_EQ(f.Write("hello world", 11, n), kOk);
  EXPECT_EQ(n, 11u);
  // Truncate cuts at the current position: seeking to 5 in "hello world" leaves "hello", 5 bytes.
  ASSERT_EQ(f.Seek(5), kOk);
  ASSERT_EQ(f.Truncate(), kOk);
  std::uint32_t size = 0;
  ASSERT_EQ(f.Size(size), kOk);
  EXPECT_EQ(size, 5u);
  ASSERT_EQ(f.Seek(8), kOk);  // past the end: writing there fills with zeros
  ASSERT_EQ(f.Write("!", 1, n), kOk);
  ASSERT_EQ(f.Close(), kOk);
  // The length is given because the text holds zero bytes: 5 letters, 3 zeros for positions 5 to
  // 7, and the "!" at 8 make 9.
  EXPECT_EQ(Get("SYSTEM/new.dat"), std::string("hello\0\0\0!", 9));  // new names are lower case on the host

  ASSERT_EQ(f.Open("system\\new.dat", OpenMode::kRead), kOk);
  // The open mode binds the handle: a read handle refuses writes, and below a write handle refuses
  // reads.
  EXPECT_EQ(f.Write("x", 1, n), kAccessDenied);
  f.Close();
  ASSERT_EQ(f.Open("system\\new.dat", OpenMode::kWrite), kOk);
  char c;
  EXPECT_EQ(f.Read(&c, 1, n), kAccessDenied);
  f.Close();
  // The handle was closed just above, so a second Close reports kInvalidHandle.
  EXPECT_EQ(f.Close(), kInvalidHandle);
  EXPECT_EQ(f.Create("SYSTEM\\task"), kAccessDenied);
  EXPECT_EQ(f.Create("SYSTEM\\*.dat"), kFileNotFound);

  // Create over an existing file cuts it and keeps its host name.
  ASSERT_EQ(f.Create("system\\T2.TXT"), kOk);
  f.Close();
  EXPECT_EQ(Get("SYSTEM/t2.txt"), "");

  // Each Append starts at the end of what is there: the file was just emptied, so "ab" and then
  // "cd" give "abcd".
  ASSERT_EQ(f.Append("system\\t2.txt"), kOk);
  ASSERT_EQ(f.Write("ab", 2, n), kOk);
  f.Close();
  ASSERT_EQ(f.Append("system\\t2.txt"), kOk);
  ASSERT_EQ(f.Write("cd", 2, n), kOk);
  f.Close();
  EXPECT_EQ(Get("SYSTEM/t2.txt"), "abcd");
}

TEST_F(Dos, TooManyOpenFilesGivesError4) {
  // The limit counts open files over all File objects together. Once these fill it, one more open
  // fails until any of them is closed.
  std::vector<File> files(kMaxOpenFiles);
  for (auto& f : files) ASSERT_EQ(f.Open("system\\t2.txt", OpenMode::kRead), kOk);
  File extra;
  EXPECT_EQ(extra.Open("system\\t2.txt", OpenMode::kRead), kTooManyOpenFiles);
  files[0].Close();
  EXPECT_EQ(extra.Open("system\\t2.txt", OpenMode::kRead), kOk);
}

TEST_F(Dos, RenameOntoAnExistingFileGives5AndChangesNothing) {
  ASSERT_EQ(ChangeDirectory("system"), kOk);
  EXPECT_EQ(Rename("t2.txt", "b2(dskr).tmp"), kAccessDenied);
  // The same target in another case must be recognised as the existing file, although the host may
  // tell the two spellings apart.
  EXPECT_EQ(Rename("t2.txt", "B2(DSKR).TMP"), kAccessDenied);
  EXPECT_EQ(Get("SYSTEM/t2.txt"), "messages");
  EXPECT_EQ(Get("SYSTEM/b2(dskr).tmp"), "index");
  EXPECT_EQ(Rename("missing", "x"), kFileNotFound);
  EXPECT_EQ(Rename("t2.txt", "nodir\\x"), kPathNotFound);
  EXPECT_EQ(Rename("t2.txt", "..\\..\\x"), kPathNotFound);

  // Across folders of the drive, as the compaction moves its temporaries into DATA.
  ASSERT_EQ(Rename("t2.txt", "..\\DATA\\moved.txt"), kOk);
  EXPECT_FALSE(Exists("SYSTEM/t2.txt"));
  EXPECT_EQ(Get("DATA/moved.txt"), "messages");
  // A directory is renamed in place but not moved.
  EXPECT_EQ(Rename("task", "tasks"), kOk);
  EXPECT_EQ(Rename("tasks", "..\\DATA\\tasks"), kAccessDenied);
  EXPECT_TRUE(Exists("SYSTEM/tasks/a1.id"));
}

// The old file gives way only to a whole new one; the temporary never takes
// the name of the file itself or of another file.
TEST_F(Dos, WriteFileReplacingKeepsOldFilesAndOtherNames) {
  // Turns text into the byte vector that WriteFileReplacing takes.
  const auto bytes = [](const std::string& text) { return std::vector<std::uint8_t>(text.begin(), text.end()); };
  Put("A.TXT", "old");
  Put("A.$$$", "someone else's");
  ASSERT_EQ(pc::dos::WriteFileReplacing("A.TXT", bytes("new")), pc::dos::kOk);
  // The lower-case host name shows that the old A.TXT was removed and a new file took its place,
  // whereas Create over an existing file keeps the host name.
  EXPECT_EQ(Get("a.txt"), "new");
  EXPECT_EQ(Get("A.$$$"), "someone else's");
  // With A.$$$ taken by another file, the temporary needs a different name; none may be left over
  // afterwards.
  EXPECT_FALSE(Exists("a.$$0"));
  // A file whose own extension is the first temporary's.
  ASSERT_EQ(pc::dos::WriteFileReplacing("A.$$$", bytes("mine")), pc::dos::kOk);
  EXPECT_EQ(Get("a.$$$"), "mine");
  // A target that cannot be deleted stays, and so does nothing else.
  MakeDir("D.TXT");
  EXPECT_EQ(pc::dos::WriteFileReplacing("D.TXT", bytes("x")), pc::dos::kAccessDenied);
  EXPECT_TRUE(std::filesystem::is_directory(root_ / "D.TXT"));
  // The failed replacement must also clean up its temporary.
  EXPECT_FALSE(Exists("d.$$$"));
  ASSERT_EQ(pc::dos::WriteFileReplacing("SUB.X/B", bytes("in a folder")), pc::dos::kPathNotFound);
  MakeDir("SUB.X");
  ASSERT_EQ(pc::dos::WriteFileReplacing("SUB.X/B", bytes("in a folder")), pc::dos::kOk);
  EXPECT_EQ(Get("SUB.X/b"), "in a folder");
  // The dot in the folder name must not be taken for the start of the extension, or the temporary
  // would land beside the folder as SUB.$$$.
  EXPECT_FALSE(Exists("SUB.$$$"));
}

// The result keeps its closing backslash, slash or colon, so a file name can be appended directly.
// A bare name gives an empty string.
TEST(DosPaths, FolderOf) {
  EXPECT_EQ(pc::dos::FolderOf("PICS\\A.PCX"), "PICS\\");
  EXPECT_EQ(pc::dos::FolderOf("PICS/SUB/A"), "PICS/SUB/");
  EXPECT_EQ(pc::dos::FolderOf("C:A.PCX"), "C:");
  EXPECT_EQ(pc::dos::FolderOf("A.PCX"), "");
}

TEST_F(Dos, DeleteAndAttributes) {
  ASSERT_EQ(ChangeDirectory("system"), kOk);
  std::uint8_t a = 0;
  ASSERT_EQ(GetAttributes("t2.txt", a), kOk);
  EXPECT_EQ(a, kArchive);
  ASSERT_EQ(GetAttributes("task", a), kOk);
  EXPECT_EQ(a, kDirectory);
  ASSERT_EQ(SetAttributes("t2.txt", kReadOnly), kOk);
  ASSERT_EQ(GetAttributes("t2.txt", a), kOk);
  // Only kReadOnly was set, yet kArchive is still reported with it.
  EXPECT_EQ(a, kReadOnly | kArchive);
  File f;
  EXPECT_EQ(f.Open("t2.txt", OpenMode::kReadWrite), kAccessDenied);
  EXPECT_EQ(f.Create("t2.txt"), kAccessDenied);
  EXPECT_EQ(Delete("t2.txt"), kAccessDenied);
  // Dropping kReadOnly is what lets the following Delete succeed.
  ASSERT_EQ(SetAttributes("t2.txt", kArchive), kOk);
  EXPECT_EQ(Delete("t2.txt"), kOk);
  EXPECT_EQ(Delete("t2.txt"), kFileNotFound);
  EXPECT_EQ(Delete("task"), kAccessDenied);
  EXPECT_EQ(Delete("nodir\\x"), kPathNotFound);
  EXPECT_EQ(GetAttributes("nothing", a), kFileNotFound);
}

TEST_F(Dos, MakeAndRemoveDirectory) {
  ASSERT_EQ(ChangeDirectory("system"), kOk);
  ASSERT_EQ(MakeDirectory("new.$$$"), kOk);
  std::uint8_t a = 0;
  ASSERT_EQ(GetAttributes("NEW.$$$", a), kOk);
  EXPECT_EQ(a, kDirectory);
  // A name already in use is refused alike, whether a directory or a file holds it.
  EXPECT_EQ(MakeDirectory("new.$$$"), kAccessDenied);
  EXPECT_EQ(MakeDirectory("t2.txt"), kAccessDenied);
  EXPECT_EQ(MakeDirectory("nodir\\x"), kPathNotFound);
  File f;
  ASSERT_EQ(f.Create("new.$$$\\a.tmp"), kOk);
  f.Close();
  EXPECT_EQ(RemoveDirectory("new.$$$"), kAccessDenied);  // not empty
  ASSERT_EQ(Delete("new.$$$\\a.tmp"), kOk);
  EXPECT_EQ(RemoveDirectory("t2.txt"), kAccessDenied);
  EXPECT_EQ(RemoveDirectory("\\system"), kAccessDenied);  // the current directory
  EXPECT_EQ(RemoveDirectory("new.$$$"), kOk);
  // A missing directory is kPathNotFound here, while Delete answers kFileNotFound for a missing
  // name.
  EXPECT_EQ(RemoveDirectory("new.$$$"), kPathNotFound);
  EXPECT_FALSE(Exists("SYSTEM/new.$$$"));
}

TEST_F(Dos, FindFirstListsInNameOrderWithAttributeMasks) {
  // The longer extension checks that *.id does not also match .IDX.
  Put("SYSTEM/task/c3.idx", "");
  Put("SYSTEM/task/readme", "");
  MakeDir("SYSTEM/task/sub.id");
  ASSERT_EQ(ChangeDirectory("system"), kOk);
  struct Case {
    std::string mask;
    std::uint8_t attributes;
    std::vector<std::string> names;
  };
  // Plain files appear even with attributes 0, but directories, "." and ".." need kDirectory in
  // the mask. The names are compared as ordered lists, so the sorting is tested too.
  const Case cases[] = {
      {"task\\*.id", kAnyFile & ~kVolumeId, {"A1.ID", "B2.ID", "SUB.ID"}},
      {"task\\*.id", 0, {"A1.ID", "B2.ID"}},
      {"task\\*.*", 0x37, {".", "..", "A1.ID", "B2.ID", "C3.IDX", "README", "SUB.ID"}},
      {"task\\*.*", kArchive, {"A1.ID", "B2.ID", "C3.IDX", "README"}},
      {"task\\*", kAnyFile, {".", "..", "README"}},  // no extension, as "." and ".." have none
      {"task\\*", 0, {"README"}},
      {"task\\readme", 0, {"README"}},
      {"TASK\\?1.*", 0, {"A1.ID"}},
      {"res\\*.qtx", 0x37, {"OLD.QTX"}},
      {"\\*.*", kDirectory, {"DATA", "SYSTEM"}},  // the root has no "." and ".."
      {"*.tmp", 0, {"B2(DSKR).TMP"}},
  };
  for (const auto& c : cases) EXPECT_EQ(Find(c.mask, c.attributes), c.names) << c.mask;

  Error first = kOk;
  EXPECT_TRUE(Find("*.zzz", kAnyFile, &first).empty());
  EXPECT_EQ(first, kNoMoreFiles);
  Find("nodir\\*.*", kAnyFile, &first);
  EXPECT_EQ(first, kPathNotFound);
  // Asking for the volume label alone yields no files or directories.
  Find("task\\*.*", kVolumeId, &first);
  EXPECT_EQ(first, kNoMoreFiles);

  SearchRec r;
  ASSERT_EQ(FindFirst("task\\b2.id", 0, r), kOk);
  // "task b2" is 7 bytes long.
  EXPECT_EQ(r.size, 7u);
  EXPECT_EQ(r.attributes, kArchive);
  EXPECT_NE(r.time, 0u);
  EXPECT_EQ(FindNext(r), kNoMoreFiles);
}

TEST_F(Dos, CurrentDirectoryChangesAndRefusesMissingOnes) {
  EXPECT_EQ(CurrentDirectory(), "C:\\");
  ASSERT_EQ(ChangeDirectory("system\\task"), kOk);
  // The directory is reported in upper case whatever was typed, and without a closing backslash
  // except at the root.
  EXPECT_EQ(CurrentDirectory(), "C:\\SYSTEM\\TASK");
  EXPECT_EQ(ReadAll("a1.id"), "task a1");
  ASSERT_EQ(ChangeDirectory(".."), kOk);
  EXPECT_EQ(CurrentDirectory(), "C:\\SYSTEM");
  EXPECT_EQ(ChangeDirectory("nodir"), kPathNotFound);
  EXPECT_EQ(ChangeDirectory("t2.txt"), kPathNotFound);
  EXPECT_EQ(ChangeDirectory("..\\.."), kPathNotFound);
  EXPECT_EQ(ChangeDirectory("E:\\"), kInvalidDrive);
  // The four refused changes above must leave the current directory as it was.
  EXPECT_EQ(CurrentDirectory(), "C:\\SYSTEM");
  ASSERT_EQ(ChangeDirectory("\\"), kOk);
  EXPECT_EQ(CurrentDirectory(), "C:\\");
}

// A claim lowers both queries by its size: 100000 - 60000 = 40000. One byte more than that is
// refused and takes nothing, and the release restores the full budget.
TEST_F(Dos, HeapBudgetFeedsTheFreeMemoryQueries) {
  pc::SetHeapBudget(100000);
  EXPECT_EQ(pc::MemAvail(), 100000u);
  EXPECT_TRUE(pc::HeapClaim(60000));
  EXPECT_EQ(pc::MemAvail(), 40000u);
  EXPECT_EQ(pc::MaxAvail(), 40000u);
  EXPECT_FALSE(pc::HeapClaim(40001));
  EXPECT_EQ(pc::MemAvail(), 40000u);
  pc::HeapRelease(60000);
  EXPECT_EQ(pc::MemAvail(), 100000u);
}

// SetUp calls ConfigureMachine before it creates the machine, so the budget is already in force
// when the test body runs.
class SmallHeap : public DriveTest {
  void ConfigureMachine(pc::MachineOptions& o) override { o.heap_budget = 5000; }
};

TEST_F(SmallHeap, TheRunSetsTheBudget) { EXPECT_EQ(pc::MemAvail(), 5000u); }

}  // namespace
