// The print dialog and strip printing.
#include "piceditor/page_print.h"

#include <array>
#include <cstdint>

#include "pc/dos/dos_file.h"
#include "pc/dos/exec.h"
#include "pictoolkit/activity_lamp.h"
#include "pictoolkit/fonts.h"
#include "pictoolkit/status_line.h"
#include "piceditor/editor_messages.h"
#include "piceditor/editor_services.h"
#include "piceditor/screen_furniture.h"
#include "piceditor/strip_files.h"
#include "piceditor/tall_picture.h"

namespace piceditor {

namespace {

// Turns the chosen area into a folian command line and runs it while the status line says that
// printing is under way. A plain rectangle takes one command; strips take a loop that brings each
// in turn to the top of page 1, prints it and feeds the paper back. The command names a rectangle
// of the visible page, so page 1 is made visible for the hidden-page areas and page 0 is put back
// afterwards.
constexpr int kPrintHelpTopic = 5;

struct Rectangle {
  int x1, y1, x2, y2;
};

// Window settings of 320 by 200 give (29, 29) to (350, 230), frame included. An unlisted area gets
// the drawing area's rectangle.
Rectangle AreaRectangle(Editor& e, int area) {
  switch (area) {
    case kAreaWindow:
      return {29, 29, 30 + e.config.ReadWord(kWindowWidth), 30 + e.config.ReadWord(kWindowHeight)};
    case kAreaPage:
    case kAreaAllStrips:
      return {0, 0, 639, 349};
    case kAreaSixStrips:
      return {0, 0, 500, 349};
    default:
      return {29, 29, 531, 271};
  }
}

void ShowPage(Editor& e, int page) {
  e.graph.SetActivePage(page);
  e.graph.SetVisualPage(page);
}

// The strips from FirstStrip to the end, each as the top slot of the
// hidden page, with bidirectional printing before and a reverse feed of
// 33/216 inch after each, so that the strips' shared row prints once.
void PrintStrips(Editor& e, int area, const std::string& strip_line, const CommandRunner& run) {
  const int remembered = e.state.first_strip;
  // Exclusive end: six strips from strip 4 end at 10, so 9 is the last printed. For all strips, a
  // strip_count of 10 plus the three slots ends at 13, so 12 is the last.
  const int end = area == kAreaAllStrips ? e.state.strip_count + kStripSlots : remembered + 6;
  // The three slots go to their files first: the loop below moves through
  // the picture without saving, and they come back from there.
  for (int slot = 0; slot < kStripSlots; ++slot) {
    if (const int code = SaveStrip(e, remembered + slot, slot * kStripRows); code != 0) {
      ShowEditorError(e, code);
      return;
    }
  }
  ShowPage(e, 1);
  pc::dos::File printer;
  if (printer.Open("lpt1", pc::dos::OpenMode::kWrite) != pc::dos::kOk) {
    pictoolkit::ShortBeep();
    ShowPage(e, 0);
    return;
  }
  constexpr std::array<std::uint8_t, 3> kBidirectional = {27, 'U', 0};
  constexpr std::array<std::uint8_t, 3> kReverseFeed = {27, 'j', 33};
  std::size_t written = 0;
  while (e.state.first_strip < end) {
    printer.Write(kBidirectional.data(), kBidirectional.size(), written);
    run(strip_line);
    printer.Write(kReverseFeed.data(), kReverseFeed.size(), written);
    // The scroll comes before the count moves on; the count is what ends the loop.
    ScrollPageDown(e, false);
    ++e.state.first_strip;
  }
  printer.Close();
  // Printing has scrolled page 1 away from its start, so the number and the three slots return
  // together, read from the files written above.
  e.state.first_strip = static_cast<std::int16_t>(remembered);
  LoadPageStrips(e, remembered);
  ShowPage(e, 0);
}

}  // namespace

// The full page with option 1 on the matrix printer gives "folian 0 0 639 349 0 10 dot".
std::string PrintCommand(int x1, int y1, int x2, int y2, int option, bool laser) {
  return "folian " + std::to_string(x1) + " " + std::to_string(y1) + " " + std::to_string(x2) + " " +
         std::to_string(y2) + " " + std::to_string(option - 1) + " 10" + (laser ? " las" : " dot");
}

void PrintPicture(Editor& e, const CommandRunner& run) {
  pictoolkit::DrawActivityLamp(e.kit, 580, 20, 6);
  const bool laser = AskQuestion(e, kLaserQuestion, kWindowX, kWindowY);
  const int area = ChooseFromList(e, kPrintAreaList);
  // An answer outside the five areas, such as a list left without a choice, ends here with nothing
  // printed.
  if (area < kAreaWindow || area > kAreaSixStrips) return;
  const int option = ChooseFromList(e, kPrintOptionList);
  if (option < 1) return;
  e.state.help_topic = kPrintHelpTopic;
  PrintArea(e, area, option, laser, run);
}

void PrintArea(Editor& e, int area, int option, bool laser, const CommandRunner& runner) {
  const CommandRunner run = runner ? runner : [](const std::string& line) { pc::dos::System(line); };
  const Rectangle r = AreaRectangle(e, area);
  pictoolkit::ClearStatusLine(e.kit);
  ShowStatusMessage(e, kPrintingStatus, 100, 0);
  if (area == kAreaPage) {
    ShowPage(e, 1);
    run(PrintCommand(r.x1, r.y1, r.x2, r.y2, option, laser));
    ShowPage(e, 0);
  } else if (area == kAreaAllStrips || area == kAreaSixStrips) {
    // The rectangle ends on row kStripRows, not one less, so it takes in the first row of the next
    // slot: the row that the reverse feed makes overlap.
    PrintStrips(e, area, PrintCommand(0, 0, r.x2, kStripRows, option, laser), run);
  } else {
    run(PrintCommand(r.x1, r.y1, r.x2, r.y2, option, laser));
  }
  pictoolkit::ClearStatusLine(e.kit);
}

}  // namespace piceditor
