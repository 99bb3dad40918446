/*
 * Prints areas of the picture through a runner that records instead of printing, then compares the
 * command lines, the page shown, the printer bytes and the hidden page. PrintCommand is checked
 * alone first; the other tests go through PrintArea, which calls the runner once for each expected
 * line. What the runner sees at that moment is the only view of the state in the middle of a
 * printing, so it copies the top slot each time.
 */
#include "piceditor/page_print.h"

#include <gtest/gtest.h>

#include "pc/dos/dos_file.h"
#include "piceditor/tall_picture.h"
#include "tests/piceditor/page_fixture.h"

namespace {

using Rows = std::vector<std::vector<std::uint8_t>>;

TEST(PrintCommand, FolianTakesTheRectangleTheOptionLessOneTheWidthAndThePrinter) {
  struct Case {
    int x1, y1, x2, y2, option;
    bool laser;
    const char* line;
  };
  // The option goes out less one, so 1 is printed as 0 and 4 as 3; the flag alone chooses between
  // las and dot.
  const Case cases[] = {
      {29, 29, 531, 271, 1, true, "folian 29 29 531 271 0 10 las"},
      {0, 0, 639, 349, 4, false, "folian 0 0 639 349 3 10 dot"},
      {0, 0, 500, 117, 2, false, "folian 0 0 500 117 1 10 dot"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(piceditor::PrintCommand(c.x1, c.y1, c.x2, c.y2, c.option, c.laser), c.line);
}

class PagePrintTest : public piceditor_test::PageTest {
 protected:
  // A stand-in for folian: records the line, whether the hidden page is
  // the one shown, what the top slot holds, and marks the printer stream.
  piceditor::CommandRunner Recorder() {
    // The lines pile up over calls, so a test that prints twice clears lines_ in between. A failed
    // ASSERT here leaves only this lambda, and the printing under test goes on.
    return [this](const std::string& line) {
      lines_.push_back(line);
      hidden_page_shown_.push_back(pc::ThisEga().VisiblePage() == 1);
      // A slot is read with 118 rows: 117 of its own and the one it shares with the next slot.
      top_slots_.push_back(PageRows(0, 118));
      pc::dos::File printer;
      std::size_t written = 0;
      ASSERT_EQ(printer.Open("LPT1", pc::dos::OpenMode::kWrite), pc::dos::kOk);
      printer.Write("<strip>", 7, written);
    };
  }
  std::vector<std::string> lines_;
  std::vector<bool> hidden_page_shown_;
  std::vector<Rows> top_slots_;
};

TEST_F(PagePrintTest, AllStripsWithoutAMovePrintTheThreeSlotsAndLeaveThePictureAsItWas) {
  PaintHiddenPage();
  const Rows picture = PageRows(0, 352);
  piceditor::PrintArea(e(), piceditor::kAreaAllStrips, 1, false, Recorder());
  const std::string strip_line = "folian 0 0 639 117 0 10 dot";
  EXPECT_EQ(lines_, std::vector<std::string>(3, strip_line));
  EXPECT_EQ(hidden_page_shown_, std::vector<bool>(3, true));
  ASSERT_EQ(top_slots_.size(), 3u);
  // Slot n starts at row 117 * n, so the strips are rows 0..117, 117..234 and 234..351, and the
  // three together cover 3 * 117 + 1 = 352 rows.
  for (int n = 0; n < 3; ++n)
    EXPECT_EQ(top_slots_[n], Rows(picture.begin() + 117 * n, picture.begin() + 117 * n + 118)) << "strip " << n;
  // The length 3 keeps the zero byte in the string; without it the text would end after the U.
  const std::string strip = std::string("\x1bU\x00", 3) + "<strip>" + "\x1bj!";
  EXPECT_EQ(Get("printer.out"), strip + strip + strip);
  // The slots were saved first and came back from their files.
  EXPECT_EQ(PageRows(0, 352), picture);
  EXPECT_EQ(e().state.first_strip, 0);
  EXPECT_EQ(pc::ThisEga().VisiblePage(), 0);
  for (const char* f : {"scr_0.ems", "scr_1.ems", "scr_2.ems"}) EXPECT_TRUE(Exists(f)) << f;
}

TEST_F(PagePrintTest, StripPrintingGoesFromTheTopSlotToTheLastStripReached) {
  PaintHiddenPage();
  e().state.view = {0, 110};
  piceditor::ShowPageView(e(), 0, 110, 0, 11);
  // Two pages down bring strips 2 to 4 into the slots; after the page up the printing starts at
  // strip 1 but still runs to strip 4, which makes four lines.
  for (int k = 0; k < 2; ++k) piceditor::MoveView(e(), piceditor::ViewMove::kPageDown);
  piceditor::MoveView(e(), piceditor::ViewMove::kPageUp);  // first strip 1, reached 2
  const Rows page = PageRows(0, 352);
  piceditor::PrintArea(e(), piceditor::kAreaAllStrips, 2, true, Recorder());
  EXPECT_EQ(lines_, std::vector<std::string>(4, "folian 0 0 639 117 1 10 las"));  // strips 1 .. 4
  EXPECT_EQ(PageRows(0, 352), page);
  EXPECT_EQ(e().state.first_strip, 1);
  // Six strips 501 pixels wide from the top slot.
  lines_.clear();
  // Six lines come although the view has reached only strip 4.
  piceditor::PrintArea(e(), piceditor::kAreaSixStrips, 1, false, Recorder());
  EXPECT_EQ(lines_, std::vector<std::string>(6, "folian 0 0 500 117 0 10 dot"));
  EXPECT_EQ(PageRows(0, 352), page);
}

TEST_F(PagePrintTest, StripsThatCannotBeSavedPrintNothing) {
  PaintHiddenPage();
  // A directory under the strip's name makes its save fail. Strip 0 is not printed either, so the
  // saves are settled before the first command runs.
  MakeDir("scr_1.ems");
  const Rows picture = PageRows(0, 352);
  piceditor::PrintArea(e(), piceditor::kAreaAllStrips, 1, false, Recorder());
  EXPECT_TRUE(lines_.empty());
  EXPECT_EQ(windows_, std::vector<std::string>{"2:-14"});
  EXPECT_EQ(Get("printer.out"), "");
  EXPECT_EQ(PageRows(0, 352), picture);
}

TEST_F(PagePrintTest, RectanglesOfTheScreenAndOfTheHiddenPage) {
  // The window's far corner is 29 + 200 + 1 = 230 across and 29 + 100 + 1 = 130 down.
  ASSERT_TRUE(e().config.WriteWord(piceditor::kWindowWidth, 200));
  ASSERT_TRUE(e().config.WriteWord(piceditor::kWindowHeight, 100));
  piceditor::PrintArea(e(), piceditor::kAreaWindow, 1, false, Recorder());
  piceditor::PrintArea(e(), piceditor::kAreaDrawing, 1, true, Recorder());
  piceditor::PrintArea(e(), piceditor::kAreaPage, 3, false, Recorder());
  EXPECT_EQ(lines_, (std::vector<std::string>{"folian 29 29 230 130 0 10 dot", "folian 29 29 531 271 0 10 las",
                                              "folian 0 0 639 349 2 10 dot"}));
  // Only the page area switches the display to the hidden page; the other two are printed from the
  // page already shown.
  EXPECT_EQ(hidden_page_shown_, (std::vector<bool>{false, false, true}));
  EXPECT_EQ(pc::ThisEga().VisiblePage(), 0);
}

}  // namespace
