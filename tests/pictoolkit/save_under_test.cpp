/*
 * Checks that the screen under a window is saved before the window is drawn and comes back when it
 * closes. Saves nest: SaveUnder raises kit().save_level, RestoreUnder lowers it again, and the
 * level helps to decide whether the pixels go to a buffer or to a store file named after the
 * level. A buffer is asked for before its save, and windows are restored in the reverse order of
 * their saves. Failures are read from calls_, where the kit's error reports and wait hints are
 * collected.
 */
#include "pictoolkit/save_under.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/pictoolkit/toolkit_fixture.h"

namespace {

using pictoolkit_test::ToolkitTest;
namespace pt = pictoolkit;

// The fixture has the same name as the function under test, so the tests must write pt::SaveUnder;
// the bare name would mean this class.
class SaveUnder : public ToolkitTest {
 protected:
  void Scribble(int x, int y, int w, int h, int colour) {
    pc::Graph& g = pc::ThisGraph();
    g.SetFillStyle(pc::graph::kSolidFill, colour);
    // Bar includes both corners, so w + 1 by h + 1 pixels are painted.
    g.Bar(x, y, x + w, y + h);
  }
};

TEST_F(SaveUnder, AWideLevelOneWindowGoesToItsStoreFileAndComesBackWhole) {
  PaintPattern();
  const auto before = Screen();
  imaging::KitBuffer b = pt::AllocSaveUnder(kit(), 600, 250);
  pt::SaveUnder(kit(), 20, 40, 600, 250, b);
  EXPECT_EQ(kit().save_level, 1);
  EXPECT_TRUE(Exists("store_1.tmp"));
  const auto stored = GetPicture("store_1.tmp");
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->width, 601);
  EXPECT_EQ(stored->height, 271);  // h + 20 rows below the top, bounds included
  Scribble(20, 40, 600, 270, 9);
  EXPECT_TRUE(pt::RestoreUnder(kit(), 20, 40, b));
  EXPECT_EQ(Screen(), before);
  EXPECT_EQ(kit().save_level, 0);
  // One hint for a save and a restore together; the store file does not cause a second one.
  EXPECT_EQ(calls_, std::vector<std::string>{"wait hint"});
  pt::FreeScreenBuffer(b);
  EXPECT_EQ(b, imaging::kNullBuffer);
}

TEST_F(SaveUnder, TheTextWindowsPairKeepsTheStatusLineInABufferAndTheWindowInStoreTwo) {
  PaintPattern();
  const auto before = Screen();
  imaging::KitBuffer status = pt::AllocSaveUnder(kit(), 640, 20);
  pt::SaveUnder(kit(), 0, 335, 639, 15, status);
  imaging::KitBuffer window = pt::AllocSaveUnder(kit(), 455, 185);
  pt::SaveUnder(kit(), 120, 110, 445, 185, window);
  EXPECT_EQ(kit().save_level, 2);
  EXPECT_FALSE(Exists("store_1.tmp"));
  EXPECT_TRUE(Exists("store_2.tmp"));
  // A third level gets no buffer and goes to store_3.tmp.
  EXPECT_EQ(pt::AllocSaveUnder(kit(), 100, 100), imaging::kNullBuffer);
  // Saved at level 3 without a buffer, which is no error here: the store file takes the pixels.
  pt::SaveUnder(kit(), 150, 150, 100, 100, imaging::kNullBuffer);
  EXPECT_TRUE(Exists("store_3.tmp"));
  Scribble(120, 110, 445, 205, 12);
  Scribble(0, 335, 639, 14, 13);
  // The innermost window goes first, because the level picks the store file to read. Out of order,
  // a window would get the pixels of another.
  EXPECT_TRUE(pt::RestoreUnder(kit(), 150, 150, imaging::kNullBuffer));
  EXPECT_TRUE(pt::RestoreUnder(kit(), 120, 110, window));
  EXPECT_TRUE(pt::RestoreUnder(kit(), 0, 335, status));
  EXPECT_EQ(Screen(), before);
  EXPECT_EQ(calls_, (std::vector<std::string>{"wait hint", "wait hint"}));
  pt::FreeScreenBuffer(status);
  pt::FreeScreenBuffer(window);
}

TEST_F(SaveUnder, AFailedRestoreStillLowersTheLevelAndRepaintsNothing) {
  PaintPattern();
  const auto before = Screen();
  imaging::KitBuffer status = pt::AllocSaveUnder(kit(), 640, 20);
  pt::SaveUnder(kit(), 0, 335, 639, 15, status);
  pt::SaveUnder(kit(), 120, 110, 445, 185, imaging::kNullBuffer);
  // The window's file is damaged while it is open.
  const std::string stored = Get("store_2.tmp");
  // Half of the file is still there, so the read can start but not finish. The screen must stay as
  // it was, and the level must fall, or the status line would next be looked for at the wrong
  // level.
  Put("store_2.tmp", stored.substr(0, stored.size() / 2));
  Scribble(0, 100, 639, 249, 12);
  const auto scribbled = Screen();
  EXPECT_FALSE(pt::RestoreUnder(kit(), 120, 110, imaging::kNullBuffer));
  EXPECT_EQ(calls_.back(), "error -12");
  EXPECT_EQ(Screen(), scribbled);  // no half of a picture
  EXPECT_EQ(kit().save_level, 1);
  // The status line still comes back from its own save.
  EXPECT_TRUE(pt::RestoreUnder(kit(), 0, 335, status));
  EXPECT_EQ(kit().save_level, 0);
  for (int x = 0; x < 640; ++x)
    for (int y = 335; y < 350; ++y) ASSERT_EQ(Pixel(x, y), before[static_cast<std::size_t>(y * 640 + x)]);
  // A restore without a save changes nothing.
  EXPECT_FALSE(pt::RestoreUnder(kit(), 0, 335, status));
  // The level stays at 0 and does not go below it.
  EXPECT_EQ(kit().save_level, 0);
  pt::FreeScreenBuffer(status);
}

TEST_F(SaveUnder, AFailedBufferPutIsReportedAndTheLevelFalls) {
  imaging::KitBuffer b = pt::AllocSaveUnder(kit(), 100, 100);
  pt::SaveUnder(kit(), 10, 10, 100, 100, b);
  imaging::FreeBuffer(b);  // gone before the restore
  EXPECT_FALSE(pt::RestoreUnder(kit(), 10, 10, b));
  EXPECT_EQ(calls_, std::vector<std::string>{"error -18"});
  EXPECT_EQ(kit().save_level, 0);
}

TEST_F(SaveUnder, ASaveThatFailedLeavesTheStaleFileOfItsLevelUnused) {
  PaintPattern();
  pt::SaveUnder(kit(), 0, 0, 100, 100, imaging::kNullBuffer);  // level 1 into no buffer
  // A level 1 save of this size needs a buffer, so the null buffer is reported at once. The level
  // has gone up all the same, and the restore that follows has to bring it down.
  EXPECT_EQ(calls_, std::vector<std::string>{"error -18"});
  const auto before = Screen();
  EXPECT_FALSE(pt::RestoreUnder(kit(), 0, 0, imaging::kNullBuffer));
  EXPECT_EQ(calls_.size(), 1u);  // reported once, at the save
  EXPECT_EQ(Screen(), before);
  EXPECT_EQ(kit().save_level, 0);
}

TEST_F(SaveUnder, EveryStoreFileMadeIsDeletedAtTheEnd) {
  Put("store_14.tmp", "not ours");
  std::vector<imaging::KitBuffer> buffers;
  for (int level = 1; level <= 12; ++level) {
    buffers.push_back(pt::AllocSaveUnder(kit(), 30, 30));
    pt::SaveUnder(kit(), level * 10, level * 10, 30, 30, buffers.back());
  }
  for (int level = 12; level >= 1; --level) {
    EXPECT_TRUE(pt::RestoreUnder(kit(), level * 10, level * 10, buffers[static_cast<std::size_t>(level - 1)]));
  }
  // Restoring leaves the files in place. The check starts at 2 because a window of 30 by 30 at
  // level 1 is kept in its buffer.
  for (int level = 2; level <= 12; ++level) EXPECT_TRUE(Exists(pt::StoreFileName(level))) << level;
  pt::DeleteStoreFiles(kit());
  for (int level = 1; level <= 12; ++level) EXPECT_FALSE(Exists(pt::StoreFileName(level))) << level;
  // This file was put there by the test and belongs to no level that was saved, so it must
  // survive.
  EXPECT_TRUE(Exists("store_14.tmp"));
  for (auto& b : buffers) pt::FreeScreenBuffer(b);
}

}  // namespace
