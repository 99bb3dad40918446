/*
 * Checks that the viewer's three work files are opened as a group or not at all, and that the
 * right files are deleted when the program ends. The opening tests lay out a set of files, call
 * OpenWorkFiles and look at its result, at what is still open and at the files' contents. The
 * deletion test sets the doomed files beside near neighbours that must survive.
 */
#include "viewer/work_files.h"

#include <gtest/gtest.h>

#include "tests/pc/drive_fixture.h"
#include "viewer/viewer_state.h"

namespace {

namespace fs = std::filesystem;

class WorkFilesTest : public pc_test::DriveTest {
 protected:
  // False as soon as one of the three is open, so after a failure it proves that all were closed
  // again.
  static bool NoneOpen(const viewer::WorkFiles& f) {
    return !f.descriptions.is_open() && !f.index.is_open() && !f.results.is_open();
  }
};

TEST_F(WorkFilesTest, APartialFailureLeavesNothingOpen) {
  struct Case {
    const char* what;
    std::vector<const char*> present;
    int mode;
    int result;
  };
  // Mode 1 stands for fresh results, where a missing index is made; with YES_CODE the same two
  // files are an archive and the missing index is a failure. Missing results or offsets fail in
  // mode 1.
  const Case cases[] = {
      {"all three", {"b2(des).tmp", "b2(dskr).tmp", "b2.tmp"}, 1, viewer::YES_CODE},
      {"the index made", {"b2(dskr).tmp", "b2.tmp"}, 1, viewer::YES_CODE},
      {"no results", {"b2(des).tmp", "b2(dskr).tmp"}, 1, -1},
      {"no offsets", {"b2(des).tmp", "b2.tmp"}, 1, -1},
      {"an archive without its index", {"b2(dskr).tmp", "b2.tmp"}, viewer::YES_CODE, -1},
      {"nothing", {}, 1, -1},
  };
  for (const Case& c : cases) {
    // All three are removed first, since an index made by an earlier case would otherwise count as
    // present.
    for (const char* name : {"b2(des).tmp", "b2(dskr).tmp", "b2.tmp"}) fs::remove(root_ / name);
    for (const char* name : c.present) Put(name, "x");
    viewer::WorkFiles files;
    // Repeated attempts hold nothing open between them.
    for (int attempt = 0; attempt < 3; ++attempt) {
      EXPECT_EQ(viewer::OpenWorkFiles(files, c.mode), c.result) << c.what;
      EXPECT_EQ(NoneOpen(files), c.result != viewer::YES_CODE) << c.what;
    }
    viewer::CloseWorkFiles(files);
    EXPECT_TRUE(NoneOpen(files));
    // An index is made only for fresh results, and an existing one is never
    // cut.
    if (c.mode == viewer::YES_CODE) {
      EXPECT_FALSE(Exists("b2(des).tmp")) << c.what;
    }
    for (const char* name : c.present) EXPECT_EQ(Get(name), "x") << c.what << " " << name;
  }
}

TEST_F(WorkFilesTest, AReadOnlyIndexIsNotReplaced) {
  Put("b2(dskr).tmp", "x");
  Put("b2.tmp", "x");
  Put("b2(des).tmp", "kept");
  // The index exists but cannot be written, which must count as a failure and not lead to a new
  // one as a missing index does.
  fs::permissions(root_ / "b2(des).tmp", fs::perms::owner_read);
  viewer::WorkFiles files;
  EXPECT_EQ(viewer::OpenWorkFiles(files, 1), -1);
  EXPECT_EQ(Get("b2(des).tmp"), "kept");
}

TEST_F(WorkFilesTest, TheEndDeletesTheWorkFilesAndEveryPageGivenOut) {
  const std::vector<std::string> deleted = {"b2.tmp", "b2(des).tmp", "b2(dskr).tmp", "std.des", "store_2.tmp",
                                            "1.des",  "1.ds",        "50.des",       "50.ds",   "60.des"};
  // 61.des lies just above the counter of 60, and DATA/1.des has a deleted name but stands in a
  // subfolder.
  const std::vector<std::string> kept = {"61.des", "tempo.tmp", "store_3.tmp", "taverlin.cfg", "1.txt", "DATA/1.des"};
  for (const auto& n : deleted) Put(n, "x");
  for (const auto& n : kept) Put(n, "x");
  viewer::DeleteWorkFiles(60);
  for (const auto& n : deleted) EXPECT_FALSE(Exists(n)) << n;
  for (const auto& n : kept) EXPECT_TRUE(Exists(n)) << n;
  // With a counter under 50, pages up to 50 all the same.
  const auto names = viewer::FilesDeletedAtEnd(3);
  // Five fixed names and two for each page: 5 + 2 * 50 for a counter of 3, and 5 + 2 * 70 for 70.
  EXPECT_EQ(names.size(), 5u + 100u);
  EXPECT_EQ(names.back(), "50.ds");
  EXPECT_EQ(viewer::FilesDeletedAtEnd(70).size(), 5u + 140u);
}

}  // namespace
