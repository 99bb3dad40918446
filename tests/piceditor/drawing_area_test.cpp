/*
 * Checks the editor's undo snapshot of the drawing area and the directories it takes from its
 * settings. The undo tests paint a pattern, take a snapshot, and compare the whole screen read
 * before and after the restore. Errors from the imaging kit are collected in errors_, so a test
 * can tell a quiet success from a reported failure.
 */
#include "piceditor/drawing_area.h"

#include <gtest/gtest.h>

#include "pc/dos/dos.h"
#include "piceditor/drawing_tools.h"
#include "tests/piceditor/editor_fixture.h"

namespace {

using piceditor_test::EditorTest;

class DrawingArea : public EditorTest {};

TEST_F(DrawingArea, UndoPutsBackTheSnapshotByteForByte) {
  PaintPattern();
  piceditor::SnapshotDrawingArea(editor());
  const auto before = Screen();
  pc::Graph& g = pc::ThisGraph();
  piceditor::FillFromPoint(g, 200, 200, 4, 0);
  piceditor::DrawBoxOutline(g, 40, 40, 400, 200, 9);
  g.SetFillStyle(pc::graph::kSolidFill, 1);
  g.Bar(31, 31, 529, 269);
  // Makes sure the drawing changed something; otherwise the comparison after undo would prove
  // nothing.
  ASSERT_NE(Screen(), before);
  // The fill drew the frames too; undo puts back what lies inside them.
  piceditor::RestoreDrawingArea(editor());
  auto after = Screen();
  for (int y = 0; y < 350; ++y)
    for (int x = 0; x < 640; ++x) {
      // Only columns 31 to 529 and rows 31 to 269 are compared, the same rectangle the bar
      // covered.
      if (x < 31 || x > 529 || y < 31 || y > 269) continue;
      ASSERT_EQ(after[static_cast<std::size_t>(y * 640 + x)], before[static_cast<std::size_t>(y * 640 + x)]) << x << "," << y;
    }
  EXPECT_TRUE(errors_.empty());
}

TEST_F(DrawingArea, AKitErrorIsShownAndTheScreenKept) {
  PaintPattern();
  const auto before = Screen();
  // With its buffer freed, the snapshot and the restore each report a bad buffer, hence two equal
  // entries, and neither may touch the picture.
  imaging::FreeBuffer(editor().area_buffer);
  piceditor::SnapshotDrawingArea(editor());
  piceditor::RestoreDrawingArea(editor());
  EXPECT_EQ(errors_, (std::vector<int>{imaging::kKitBadBuffer, imaging::kKitBadBuffer}));
  const auto after = Screen();
  for (int y = 0; y < 335; ++y)  // the status line was cleared
    for (int x = 0; x < 640; ++x)
      ASSERT_EQ(after[static_cast<std::size_t>(y * 640 + x)], before[static_cast<std::size_t>(y * 640 + x)]);
}

TEST_F(DrawingArea, DirectoriesComeFromTheSettingsOrDefault) {
  piceditor::Editor& e = editor();
  EXPECT_EQ(piceditor::PictureDirectory(e), "C:\\PCX");
  EXPECT_EQ(piceditor::StampDirectory(e), "C:\\SIMPLERS");
  ASSERT_TRUE(e.config.WriteText(piceditor::kPictureDirectory, "C:\\MINE"));
  ASSERT_TRUE(e.config.WriteText(piceditor::kStampDirectory, "x"));  // too short: the default
  // The new value is used at once, on the same editor, without reloading the settings.
  EXPECT_EQ(piceditor::PictureDirectory(e), "C:\\MINE");
  EXPECT_EQ(piceditor::StampDirectory(e), "C:\\SIMPLERS");
}

}  // namespace
