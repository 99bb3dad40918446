/*
 * Runs the viewer's printout with scripted keys on the headless machine and compares what it
 * leaves behind: the printer's bytes, the appended text file and the command log. Keys must be
 * queued before RunPrintout, since the fixture hands them over one at a time while the viewer
 * waits. Smaller tests call the functions that build the text, the screen print command and the
 * file's path directly.
 */
#include "viewer/printout.h"

#include <gtest/gtest.h>

#include "screen_fixture.h"
#include "view_fixture.h"

namespace {

class PrintoutTest : public viewer_test::ViewerScreenTest {
 protected:
  // The base comes first: it makes the viewer that v_ points to and changes to SYSTEM, where the
  // patterns are put.
  void SetUp() override {
    ViewerScreenTest::SetUp();
    Put("SYSTEM/taverlin.pat", ReadHost(QUARTEX_VIEW_PATTERNS));
    v_->results = viewer_test::ViewResults();
    v_->panes[0] = viewer::MakePaneText({"Concept of @the@ solution", "Second line"});
  }
  std::string Golden(const std::string& name) { return ReadHost(std::string(QUARTEX_SOURCE_DIR) + "/tests/viewer/golden/" + name); }
};

// The choice list starts on its first line: Down moves to the file.
TEST_F(PrintoutTest, TheSummaryIsAppendedToQuartex300InTheParentDirectory) {
  // One pair of keys for each run; the second run must add to the file, not replace it.
  Keys({"Down", "Enter", "Down", "Enter"});
  viewer::RunPrintout(*v_, viewer::kPrincipalView);
  viewer::RunPrintout(*v_, viewer::kConcreteView);
  EXPECT_EQ(Get("quartex.300"), Golden("printout_twice.300"));
  EXPECT_EQ(Get("printer.out"), "");
  EXPECT_EQ(overruns(), 0);
}

TEST_F(PrintoutTest, InTheStandardViewTheLeftPaneIsPrintedWithoutThePicture) {
  Keys({"Down", "Down", "Enter"});
  viewer::RunPrintout(*v_, viewer::kStandardView);
  EXPECT_EQ(Get("printer.out"), Golden("printout_standard.prn"));
  EXPECT_FALSE(Exists("command.log"));  // no screen print
  // The field marks are blanks on paper only.
  EXPECT_EQ(v_->panes[0].Line(0), "Concept of @the@ solution");
}

TEST_F(PrintoutTest, TheThirdChoicePrintsThePictureBetweenTheTextAndTheEnd) {
  std::string record(1000, '\0');
  record[908] = 2;  // 1 : 2
  record[910] = 2;  // laser
  // OpenViewer builds a new Viewer, so the results and the pane set by SetUp have to be given
  // again.
  OpenViewer(record);
  v_->results = viewer_test::ViewResults();
  v_->panes[0] = viewer::MakePaneText({"Concept of @the@ solution", "Second line"});
  Keys({"Down", "Down", "Enter"});
  viewer::RunPrintout(*v_, viewer::kPrincipalView);
  // The scale goes into the command less one: 2 gives the 1 before 15.
  EXPECT_EQ(Get("command.log"), "folian 280 60 520 200 1 15 las\n");
  const std::string text = Golden("printout_standard.prn");
  // The NUL is added as a string of its own because it would end a literal, and the literal is
  // split before E because E would be read as a hex digit of the escape.
  const std::string tail = "\n\r\x1BW" + std::string(1, '\0') + "\n\r\x1B" "E-end.\r\n";
  const std::string printed = Get("printer.out");
  // The offsets below rely on this size, so a short printout stops the test here.
  ASSERT_GT(printed.size(), text.size() + 100);
  const std::size_t lines_end = text.size() - tail.size();
  EXPECT_EQ(printed.substr(0, lines_end), text.substr(0, lines_end));
  // The last line is ended before the picture, which would print over it.
  EXPECT_EQ(printed.substr(lines_end, 2), "\r\n");
  EXPECT_NE(printed.substr(lines_end + 2, 2), "\r\n");
  EXPECT_EQ(printed.substr(printed.size() - tail.size()), tail);
}

TEST_F(PrintoutTest, EscInTheChoiceOrAViewWithoutSolutionsPrintsNothing) {
  // One key serves three runs: only the first may ask, or the other two would show up as overruns.
  Keys({"Esc"});
  viewer::RunPrintout(*v_, viewer::kPrincipalView);
  viewer::RunPrintout(*v_, viewer::kSummaryView);
  viewer::RunPrintout(*v_, viewer::kOptimalView);
  EXPECT_EQ(Get("printer.out"), "");
  EXPECT_FALSE(Exists("quartex.300"));
  EXPECT_EQ(pressed(), 1u);
  EXPECT_EQ(overruns(), 0);
}

// A key stops the lines; the end is written all the same.
TEST_F(PrintoutTest, AKeyStopsTheLinesButNotTheEnd) {
  const viewer::PaneText text = viewer::MakePaneText({"one", "two", "three"});
  for (const int lines : {0, 2}) {
    // The file lands in the current directory, SYSTEM, and is read back from there.
    pc::dos::File out;
    ASSERT_EQ(out.Create("stopped.txt"), pc::dos::kOk);
    int asked = 0;
    // The callback is asked before each line: with lines = 2 it answers false, false, true, so
    // "one" and "two" are written and "three" is not.
    EXPECT_TRUE(viewer::WritePrintout(out, viewer::PrintTarget::kPrinter, text, [&] { return asked++ >= lines; }, {}));
    out.Close();
    std::string expected = viewer::PrintoutHead(viewer::PrintTarget::kPrinter);
    for (int i = 0; i < lines; ++i) expected += viewer::PrintoutLine(viewer::PrintTarget::kPrinter, text.Line(i));
    EXPECT_EQ(Get("SYSTEM/stopped.txt"), expected + viewer::PrintoutTail(viewer::PrintTarget::kPrinter)) << lines;
  }
}

TEST_F(PrintoutTest, ScaleAndPrinterOutsideTheirRangesReadAsOne) {
  const struct {
    int scale, printer;
    const char* command;
  } cases[] = {
      {1, 1, "folian 280 60 520 200 0 15 dot"}, {2, 2, "folian 280 60 520 200 1 15 las"},
      {3, 1, "folian 280 60 520 200 2 15 dot"}, {0, 0, "folian 280 60 520 200 0 15 dot"},
      {4, 3, "folian 280 60 520 200 0 15 dot"}, {-1, -2, "folian 280 60 520 200 0 15 dot"},
  };
  for (const auto& c : cases) EXPECT_EQ(viewer::ScreenPrintCommand(c.scale, c.printer), c.command) << c.scale;
}

TEST_F(PrintoutTest, TheFileIsInTheSolutionsDirectoryWhenOneIsSet) {
  EXPECT_EQ(viewer::PrintoutFilePath(*v_), "C:\\quartex.300");
  std::string record(1000, '\0');
  // Thirteen characters replace thirteen, so the record keeps its length.
  record.replace(100, 13, "C:\\SYSTEM\\RES");
  OpenViewer(record);
  EXPECT_EQ(viewer::PrintoutFilePath(*v_), "C:\\SYSTEM\\RES\\quartex.300");
}

class OffLinePrintoutTest : public PrintoutTest {
 protected:
  // Set in the constructor because ConfigureMachine reads it during set-up, before a test's body
  // runs.
  OffLinePrintoutTest() { with_printer_ = false; }
};

// A printer that takes nothing ends the printout with the error window
// (closed by the key after the choice), not a wait.
TEST_F(OffLinePrintoutTest, APrinterOffLineEndsThePrintoutWithAMessage) {
  Keys({"Enter", "Esc"});
  viewer::RunPrintout(*v_, viewer::kPrincipalView);
  EXPECT_EQ(pressed(), 2u);
  EXPECT_EQ(overruns(), 0);
  EXPECT_FALSE(Exists("command.log"));
}

}  // namespace
