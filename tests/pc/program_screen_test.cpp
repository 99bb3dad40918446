/*
 * Checks that drawing through the graphics library reaches the machine's own adapter memory, and
 * that closing it brings back a cleared text screen.
 */
#include "pc/video/program_screen.h"

#include "pc/dos/console.h"
#include "tests/pc/drive_fixture.h"

#include <gtest/gtest.h>

namespace {

class ProgramScreenTest : public pc_test::DriveTest {};

TEST_F(ProgramScreenTest, DrawsIntoTheMachineAndClosesToAClearedTextScreen) {
  pc::Graph& graph = pc::ThisGraph();
  graph.Init(pc::graph::kDriverVga, pc::graph::kModeHigh);
  ASSERT_EQ(graph.Result(), pc::graph::kOk);
  graph.PutPixel(0, 0, 15);
  // The leftmost pixel is the top bit of its byte, and colour 15 sets bit 3, hence 0x80 in plane
  // 3.
  EXPECT_EQ(pc::ThisMachine().block().ega.planes[3][0], 0x80);
  EXPECT_TRUE(pc::ThisMachine().block().ega.graphics_mode);
  pc::ThisMachine().text().cells[5][5][0] = 'X';
  graph.Close();
  EXPECT_FALSE(pc::ThisMachine().block().ega.graphics_mode);
  EXPECT_EQ(pc::ThisMachine().text().cells[5][5][0], ' ');
}

}  // namespace
